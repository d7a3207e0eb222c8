/*
 * Lists the card refunds of a range of days and opens the detail of one. The dates go into the
 * statement, while the search text is applied afterwards in afterSearch(). showRefund() passes the
 * current row's values on as options, so the detail form shows the refund as this list holds it.
 */
#include "records/forms/Thytk_frm.h"

#include "grid/ListExport.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "records/MemberRecords.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Thytk_frm::Thytk_frm(QWidget* parent) : LookupForm(parent)
{
    setObjectName(QStringLiteral("hytk_frm"));
    setWindowTitle(QStringLiteral("会员退卡记录"));
    setSizesItself(false);
    // The base's widgets get new object names here, so a lookup by name in this form must use
    // these.
    fromDate()->setObjectName(QStringLiteral("dtBegin"));
    toDate()->setObjectName(QStringLiteral("dtEnd"));
    searchBox()->setObjectName(QStringLiteral("sEdit1"));
    searchLabel()->setText(QStringLiteral("查找条件："));
    // showRefund() reads these fields by name, and also hyid, which has no column; the query has
    // to return that one too.
    grid()->setColumns({
        grid::text(QStringLiteral("cardno"), QStringLiteral("会员卡号")),
        grid::text(QStringLiteral("hymc"), QStringLiteral("会员名称")),
        grid::money(QStringLiteral("SFKaNYE"), QStringLiteral("退充值金额")),
        grid::money(QStringLiteral("SFCongCYE"), QStringLiteral("退充次金额")),
        grid::money(QStringLiteral("SFZongJE"), QStringLiteral("总金额")),
        grid::dateTime(QStringLiteral("TuiKRQ"), QStringLiteral("退卡日期")),
        grid::text(QStringLiteral("JingBRMC"), QStringLiteral("经办人")),
        grid::text(QStringLiteral("BZ"), QStringLiteral("备注")),
    });
    grid()->setMenuItems(grid::MenuItem::SaveLayout);
    connect(grid(), &grid::ListGrid::rowActivated, this, [this] { showRefund(); });
    // Made directly, since addRecordButtons() would also add the print and design buttons.
    QPushButton* exportButton = kit::plainButton(
        this, {.objectName = QStringLiteral("btnExport"), .caption = QStringLiteral("导出")});
    buttonBar()->addWidget(exportButton);
    connect(exportButton, &QPushButton::clicked, this, [this] { grid::exportList(*grid(), this); });
}

grid::Statement Thytk_frm::searchQuery() const
{
    return records::refundRecordsQuery(fromDate()->date(), toDate()->date());
}

void Thytk_frm::afterSearch()
{
    // The text is not part of searchQuery(), so it can only narrow the rows that the dates let
    // through.
    DM_pas::FilterAllStringFields(grid(), searchBox()->text());
}

void Thytk_frm::showRefund()
{
    if (grid()->currentSourceRow() < 0)
        return;
    const auto value = [this](const char* field) {
        return grid()->currentValue(QString::fromLatin1(field));
    };
    // The option names must match those THyTKInfo_Frm reads. The member's key is called hyid in
    // the row but memberId there; the others keep their field names.
    kit::openForm(QStringLiteral("THyTKInfo_Frm"), window(),
                  {{QStringLiteral("memberId"), value("hyid")},
                   {QStringLiteral("TuiKRQ"), value("TuiKRQ")},
                   {QStringLiteral("SFKaNYE"), value("SFKaNYE")},
                   {QStringLiteral("SFZongJE"), value("SFZongJE")},
                   {QStringLiteral("BZ"), value("BZ")},
                   {QStringLiteral("JingBRMC"), value("JingBRMC")}});
}
