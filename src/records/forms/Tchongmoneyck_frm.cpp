/*
 * Lists the recharges of a range of days and takes single ones back. searchQuery() and cardQuery()
 * read the same two dates and the same box and differ only in the statement they build. The menu
 * entry and the button share deleteRecharge(), which checks the row and the operator, deletes,
 * reports the result and refreshes.
 */
#include "records/forms/Tchongmoneyck_frm.h"

#include "core/forms/OperatorChecks.h"
#include "core/forms/ShowOutcome.h"
#include "grid/ListGrid.h"
#include "grid/ListPrinting.h"
#include "kit/Messenger.h"
#include "records/RechargeRecords.h"
#include "records/forms/RecordButtons.h"
#include "records/forms/RecordCaptions.h"
#include "sales/WriteContext.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>

using records::forms::iniCaption;

Tchongmoneyck_frm::Tchongmoneyck_frm(QWidget* parent) : LookupForm(parent)
{
    setObjectName(QStringLiteral("chongmoneyck_frm"));
    setWindowTitle(QStringLiteral("会员充值查询"));
    setEnterMatchesCard(true);
    // The first two columns bring the total label and the row count; of the money columns, sfmoney
    // and czmoney have a sum in the footer and DaiJQ has none.
    grid()->setColumns(records::forms::memberColumns(QStringLiteral("mingcheng")) +
                       QList<grid::Column>{
                           grid::text(QStringLiteral("kaleixing"),
                                      iniCaption("hy", "cardkind", QStringLiteral("卡类型"))),
                           grid::money(QStringLiteral("sfmoney"), QStringLiteral("实付金额")).sum(),
                           grid::money(QStringLiteral("czmoney"), QStringLiteral("充值金额")).sum(),
                           grid::money(QStringLiteral("DaiJQ"), QStringLiteral("充入代金券")),
                           grid::text(QStringLiteral("shuoming"), QStringLiteral("充值说明")),
                           grid::date(QStringLiteral("riqi"), QStringLiteral("兑换日期")),
                           grid::text(QStringLiteral("JBR"), QStringLiteral("经办人")),
                           grid::text(QStringLiteral("bz"), QStringLiteral("备注")),
                       });
    grid()->setShortFilterCaptions(true);
    connect(grid()->addMenuAction(QStringLiteral("删除")), &QAction::triggered, this,
            &Tchongmoneyck_frm::deleteRecharge);
    // The button's lambda calls the same method as the menu entry, so the checks belong in that
    // method and not in either caller.
    records::forms::addRecordButtons(
        *this, {QStringLiteral("report\\7_会员充值查询.fr3"), QStringLiteral("7_会员充值查询")},
        {{QStringLiteral("btnDelete"), QStringLiteral("删除"), [this] { deleteRecharge(); }}});
}

grid::Statement Tchongmoneyck_frm::searchQuery() const
{
    return records::rechargeRecordsQuery(fromDate()->date(), toDate()->date(), searchBox()->text());
}

grid::Statement Tchongmoneyck_frm::cardQuery() const
{
    return records::rechargeCardQuery(fromDate()->date(), toDate()->date(), searchBox()->text());
}

void Tchongmoneyck_frm::deleteRecharge()
{
    // Without a current row the method ends before the operator check.
    if (grid()->currentSourceRow() < 0 || !checkDelete())
        return;
    const auto deleted = records::deleteRecharge(
        sales::writeContext(dm()), grid()->currentValue(QStringLiteral("id")).toInt());
    // Unlike the points lists, a success is also announced here. The outcome is read only when the
    // deletion failed.
    if (deleted)
        kit::messenger().show(records::rechargeDeleted);
    else
        core::showOutcome(deleted.outcome());
    // Runs after a failure as well as after a success.
    grid()->refresh();
}
