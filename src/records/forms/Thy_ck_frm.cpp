/*
 * Lists the members whose cards were issued in a range of days, for one consultant or for all. The
 * inherited search box is hidden, so the two dates and the combo box are the only conditions.
 * searchQuery() turns the combo's position into a consultant id, which makes the order of its
 * entries part of the logic.
 */
#include "records/forms/Thy_ck_frm.h"

#include "core/SqlError.h"
#include "core/forms/SharedForms.h"
#include "grid/ListGrid.h"
#include "kit/Messenger.h"
#include "members/forms/CardStateDelegate.h"
#include "records/MemberRecords.h"
#include "records/forms/RecordButtons.h"
#include "records/forms/RecordCaptions.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using records::forms::iniCaption;

Thy_ck_frm::Thy_ck_frm(QWidget* parent) : LookupForm(parent)
{
    setObjectName(QStringLiteral("hy_ck_frm"));
    setWindowTitle(QStringLiteral("会员办卡日期查询信息"));
    setSizesItself(false);
    // Hidden, not removed: the base still owns both widgets, and searchQuery() does not read the
    // box.
    searchBox()->hide();
    searchLabel()->hide();
    grid()->setColumns({
        grid::text(QStringLiteral("cardno"), iniCaption("hy", "cardno", QStringLiteral("会员卡号")))
            .footerLabel(QStringLiteral("合计：")),
        grid::text(QStringLiteral("mingcheng"),
                   iniCaption("hy", "mingcheng", QStringLiteral("会员姓名")))
            .count(),
        grid::text(QStringLiteral("cardkind"),
                   iniCaption("hy", "cardkind", QStringLiteral("卡类型"))),
        grid::number(QStringLiteral("jifen"), iniCaption("hy", "jifen", QStringLiteral("积分")))
            .sum(),
        grid::date(QStringLiteral("bkriqi"),
                   iniCaption("hy", "bkriqi", QStringLiteral("办卡日期"))),
        grid::text(QStringLiteral("dianhua"), iniCaption("hy", "dianhua", QStringLiteral("电话"))),
        grid::text(QStringLiteral("dizhi"), iniCaption("hy", "dizhi", QStringLiteral("地址"))),
        grid::text(QStringLiteral("area"), iniCaption("hy", "area", QStringLiteral("描述"))),
        grid::text(QStringLiteral("buyfirst"),
                   iniCaption("hy", "buyfirst", QStringLiteral("会员生日"))),
        grid::money(QStringLiteral("ye"), iniCaption("hy", "ye", QStringLiteral("会员卡初始金额"))),
    });
    grid()->setMenuItems(grid::MenuItem::SaveLayout);
    // A Qt view does not take ownership of its delegate, so the delegate's lifetime does not
    // follow from this call.
    grid()->view()->setItemDelegate(new members::forms::CardStateDelegate(grid()));

    m_consultant = new QComboBox(this);
    m_consultant->setObjectName(QStringLiteral("cbb_jbr"));
    // searchQuery() takes index 0 to mean everyone, so this entry must stay first. Its data "%" is
    // not read there.
    m_consultant->addItem(QStringLiteral("所有"), QStringLiteral("%"));
    // If the consultants cannot be read, the error is shown and the form still opens.
    try {
        Shared::FillComboFromQuery(dm(), m_consultant,
                                   QStringLiteral("select id, mingcheng from zy order by id"),
                                   QStringLiteral("mingcheng"), QStringLiteral("id"));
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    // Starts on "所有" whatever filling the box did to the selection.
    m_consultant->setCurrentIndex(0);
    buttonBar()->addWidget(new QLabel(QStringLiteral("经办人："), this));
    buttonBar()->addWidget(m_consultant);
    records::forms::addRecordButtons(*this, {QStringLiteral("report\\12_会员办卡日期查询信息.fr3"),
                                             QStringLiteral("12_会员办卡日期查询信息")});
}

grid::Statement Thy_ck_frm::searchQuery() const
{
    // Index 0 and index -1, no selection, both give 0. An entry at index 2 whose data is 7 gives
    // 7.
    const int consultant =
        m_consultant->currentIndex() > 0 ? m_consultant->currentData().toInt() : 0;
    return records::issuedMembersQuery(fromDate()->date(), toDate()->date(), consultant);
}
