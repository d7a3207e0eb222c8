/*
 * Shows the records of exchanged and of given points in two forms that share one base. The base
 * keeps a PointsRecords value, set at construction, which selects the statements of both searches
 * and the deletion that runs. The derived constructors add only names, columns and buttons. The
 * menu entry and the button both end in deleteRecord(), which works on the current grid row and
 * then refreshes the grid.
 */
#include "records/forms/PointsRecordsForm.h"

#include "core/forms/OperatorChecks.h"
#include "core/forms/ShowOutcome.h"
#include "grid/ListGrid.h"
#include "records/forms/RecordButtons.h"
#include "records/forms/RecordCaptions.h"
#include "sales/WriteContext.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>

using records::forms::iniCaption;

PointsRecordsForm::PointsRecordsForm(records::PointsRecords list, QWidget* parent)
    : LookupForm(parent), m_list(list)
{
    setEnterMatchesCard(true);
    grid()->setShortFilterCaptions(true);
    // Connected in the base, so both lists get the menu entry; the button is added by the derived
    // constructors, because addRecordButtons() also needs the list's own template.
    connect(grid()->addMenuAction(QStringLiteral("删除")), &QAction::triggered, this,
            &PointsRecordsForm::deleteRecord);
}

grid::Statement PointsRecordsForm::searchQuery() const
{
    return records::pointsRecordsQuery(m_list, fromDate()->date(), toDate()->date(),
                                       searchBox()->text());
}

grid::Statement PointsRecordsForm::cardQuery() const
{
    return records::pointsCardQuery(m_list, fromDate()->date(), toDate()->date(),
                                    searchBox()->text());
}

void PointsRecordsForm::deleteRecord()
{
    // A negative source row means there is no current record. It is tested first, so checkDelete()
    // runs only when there is something to delete.
    if (grid()->currentSourceRow() < 0 || !checkDelete())
        return;
    const int rowId = grid()->currentValue(QStringLiteral("id")).toInt();
    const auto context = sales::writeContext(dm());
    // Whatever is not Exchanges goes to deleteGift(), so a further PointsRecords value would need
    // its own branch here. The id is only meaningful together with m_list.
    const auto undone = m_list == records::PointsRecords::Exchanges
                            ? records::deleteExchange(context, rowId)
                            : records::deleteGift(context, rowId);
    // Only a failure gives a message; the refresh below follows in both cases.
    if (!undone)
        core::showOutcome(undone.outcome());
    grid()->refresh();
}

Tdhsp_ck_frm::Tdhsp_ck_frm(QWidget* parent)
    : PointsRecordsForm(records::PointsRecords::Exchanges, parent)
{
    setObjectName(QStringLiteral("dhsp_ck_frm"));
    setWindowTitle(QStringLiteral("兑换积分查看"));
    // The member's name arrives in the field czhymc here but in mingcheng in the gifts list, which
    // is why memberColumns() takes the field name. It must match the field the query returns.
    grid()->setColumns(
        records::forms::memberColumns(QStringLiteral("czhymc")) +
        QList<grid::Column>{
            grid::text(QStringLiteral("czspmc"),
                       iniCaption("sp", "mingcheng", QStringLiteral("商品名称"))),
            grid::text(QStringLiteral("danwei"),
                       iniCaption("sp", "danwei", QStringLiteral("单位"))),
            grid::text(QStringLiteral("guige"), iniCaption("sp", "guige", QStringLiteral("规格"))),
            grid::text(QStringLiteral("xinghao"),
                       iniCaption("sp", "xinghao", QStringLiteral("条形码"))),
            grid::money(QStringLiteral("danjia"), QStringLiteral("单价")).sum(),
            grid::number(QStringLiteral("xhjifen"), QStringLiteral("消耗积分")).sum(),
            grid::date(QStringLiteral("riqi"), QStringLiteral("兑换日期")),
            grid::text(QStringLiteral("bz"), QStringLiteral("兑换说明")),
        });
    records::forms::addRecordButtons(
        *this, {QStringLiteral("report\\4_兑换积分查看.fr3"), QStringLiteral("4_兑换积分查看")},
        {{QStringLiteral("btnDelete"), QStringLiteral("删除"), [this] { deleteRecord(); }}});
}

Taddjf_ck_frm::Taddjf_ck_frm(QWidget* parent)
    : PointsRecordsForm(records::PointsRecords::Gifts, parent)
{
    setObjectName(QStringLiteral("addjf_ck_frm"));
    setWindowTitle(QStringLiteral("赠送积分查看"));
    grid()->setColumns(
        records::forms::memberColumns(QStringLiteral("mingcheng")) +
        QList<grid::Column>{
            grid::text(QStringLiteral("dianhua"),
                       iniCaption("hy", "dianhua", QStringLiteral("电话"))),
            grid::text(QStringLiteral("dizhi"), iniCaption("hy", "dizhi", QStringLiteral("地址"))),
            grid::number(QStringLiteral("jifen"), QStringLiteral("赠送积分")).sum(),
            grid::text(QStringLiteral("bz"), QStringLiteral("赠送事由")),
            grid::date(QStringLiteral("riqi"), QStringLiteral("日期")),
        });
    records::forms::addRecordButtons(
        *this, {QStringLiteral("report\\2_赠送积分详情.fr3"), QStringLiteral("2_赠送积分查询")},
        {{QStringLiteral("btnDelete"), QStringLiteral("删除"), [this] { deleteRecord(); }}});
}
