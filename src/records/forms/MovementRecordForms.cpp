/*
 * Sets up three search windows on LookupForm, for transfers between members, count consumption and
 * count purchases. Each constructor names its window, fills the grid's columns and adds the record
 * buttons with its report; searchQuery then turns the date boxes and the search text into the
 * statement for that list. The two count lists share their leading columns through countColumns
 * and append their own.
 */
#include "records/forms/MovementRecordForms.h"

#include "grid/ListGrid.h"
#include "records/MovementRecords.h"
#include "records/forms/RecordButtons.h"
#include "records/forms/RecordCaptions.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using records::forms::iniCaption;

namespace
{

// The member and goods columns both count lists begin with.
QList<grid::Column> countColumns(const QString& cardCaption)
{
    // Captions are looked up by section and key, with the last argument as the default. The card
    // number's default comes from the caller because the two lists word it differently: 卡编号 for
    // consumption, 会员卡号 for purchases.
    return {
        grid::text(QStringLiteral("czhymc"),
                   iniCaption("hy", "mingcheng", QStringLiteral("会员姓名"))),
        grid::text(QStringLiteral("cardno"), iniCaption("hy", "cardno", cardCaption)),
        grid::text(QStringLiteral("cardkind"),
                   iniCaption("hy", "cardkind", QStringLiteral("卡类型"))),
        grid::text(QStringLiteral("czspmc"),
                   iniCaption("sp", "mingcheng", QStringLiteral("商品名称"))),
        grid::text(QStringLiteral("danwei"), iniCaption("sp", "danwei", QStringLiteral("单位"))),
        grid::text(QStringLiteral("guige"), iniCaption("sp", "guige", QStringLiteral("规格"))),
        grid::text(QStringLiteral("xinghao"),
                   iniCaption("sp", "xinghao", QStringLiteral("条形码"))),
    };
}

} // namespace

Tck_cardoperate_frm::Tck_cardoperate_frm(QWidget* parent) : LookupForm(parent)
{
    setObjectName(QStringLiteral("ck_cardoperate_frm"));
    setWindowTitle(QStringLiteral("会员卡操作"));
    auto* heading = new QLabel(QStringLiteral("----会员转账查看----"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    buttonBar()->addWidget(heading);
    // The fields come in two groups of three, czfhymc, fcardno and czfkind for the giving member
    // and czthymc, tcardno and cztkind for the receiving one. Their captions repeat the group's
    // name before the bar, since the part after it is the same in both. Only jine is summed; the
    // vouchers moved have no total.
    grid()->setColumns({
        grid::text(QStringLiteral("czfhymc"), QStringLiteral("转出会员|会员姓名"))
            .footerLabel(QStringLiteral("合计")),
        grid::text(QStringLiteral("fcardno"), QStringLiteral("转出会员|会员卡号")),
        grid::text(QStringLiteral("czfkind"), QStringLiteral("转出会员|卡号类型")),
        grid::text(QStringLiteral("czthymc"), QStringLiteral("转入会员|会员姓名")),
        grid::text(QStringLiteral("tcardno"), QStringLiteral("转入会员|会员卡号")),
        grid::text(QStringLiteral("cztkind"), QStringLiteral("转入会员|卡号类型")),
        grid::date(QStringLiteral("riqi"), QStringLiteral("转账日期")),
        grid::money(QStringLiteral("jine"), QStringLiteral("转账金额")).sum(),
        grid::money(QStringLiteral("DaiJQ"), QStringLiteral("代金券转账")),
        grid::text(QStringLiteral("bz"), QStringLiteral("说明")),
    });
    // AfterBar is given because this list has captions with a bar; the two count lists have none
    // and leave that setting at its default.
    records::forms::addRecordButtons(*this, {QStringLiteral("report\\9_会员转账查看.fr3"),
                                             QStringLiteral("9_会员转账查看"),
                                             grid::TitleLevels::AfterBar});
}

grid::Statement Tck_cardoperate_frm::searchQuery() const
{
    // The boxes are read at the moment of the call and nothing is kept, so a changed date or text
    // takes effect with the next statement built.
    return records::transferRecordsQuery(fromDate()->date(), toDate()->date(), searchBox()->text());
}

Tchongsp_xsck_frm::Tchongsp_xsck_frm(QWidget* parent) : LookupForm(parent)
{
    setObjectName(QStringLiteral("chongsp_xsck_frm"));
    setWindowTitle(QStringLiteral("会员计次消费查看"));
    // Of the three forms only this one changes these two settings; the others keep what LookupForm
    // starts with.
    setSizesItself(false);
    setEnterIgnored(true);
    QList<grid::Column> columns = countColumns(QStringLiteral("卡编号"));
    // The quantity's key is czsl here but shuliang in the purchase list, so this column cannot
    // simply move into countColumns although the caption is the same.
    columns << grid::number(QStringLiteral("czsl"), QStringLiteral("数量"))
            << grid::money(QStringLiteral("danjia"), QStringLiteral("单价"))
            << grid::money(QStringLiteral("jine"), QStringLiteral("合价")).sum()
            << grid::date(QStringLiteral("riqi"), QStringLiteral("日期"))
            << grid::text(QStringLiteral("bz"), QStringLiteral("备注"));
    grid()->setColumns(columns);
    grid()->setMenuItems(grid::MenuItem::SaveLayout);
    records::forms::addRecordButtons(*this, {QStringLiteral("report\\11_会员计次消费查看.fr3"),
                                             QStringLiteral("11_会员计次消费查看")});
}

grid::Statement Tchongsp_xsck_frm::searchQuery() const
{
    return records::countConsumptionQuery(fromDate()->date(), toDate()->date(),
                                          searchBox()->text());
}

Tchongsp_xxck_frm::Tchongsp_xxck_frm(QWidget* parent) : LookupForm(parent)
{
    setObjectName(QStringLiteral("chongsp_xxck_frm"));
    setWindowTitle(QStringLiteral("会员充次查看"));
    QList<grid::Column> columns = countColumns(QStringLiteral("会员卡号"));
    // Neither figure is summed here, unlike the consumption list with its total of jine. JBR is
    // the handler, whom the consumption list does not show.
    columns << grid::number(QStringLiteral("shuliang"), QStringLiteral("数量"))
            << grid::money(QStringLiteral("jine"), QStringLiteral("金额"))
            << grid::text(QStringLiteral("JBR"), QStringLiteral("经办人"))
            << grid::date(QStringLiteral("riqi"), QStringLiteral("日期"));
    grid()->setColumns(columns);
    grid()->setMenuItems(grid::MenuItem::SaveLayout);
    records::forms::addRecordButtons(
        *this, {QStringLiteral("report\\10_会员充次查看.fr3"), QStringLiteral("10_会员充次查看")});
}

grid::Statement Tchongsp_xxck_frm::searchQuery() const
{
    return records::countPurchaseQuery(fromDate()->date(), toDate()->date(), searchBox()->text());
}
