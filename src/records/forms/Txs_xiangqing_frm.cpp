/*
 * Shows the sales detail statement in a lookup form with a day range. searchQuery() builds the
 * statement from the two date boxes, and afterSearch() then narrows the loaded rows by the search
 * text. Export, print and design work on that same grid.
 */
#include "records/forms/Txs_xiangqing_frm.h"

#include "core/Tdm.h"
#include "grid/ListExport.h"
#include "grid/ListGrid.h"
#include "grid/ListPrinting.h"
#include "grid/SetupGrid.h"
#include "kit/Clock.h"
#include "kit/forms/PlainButton.h"
#include "records/SalesDetailQuery.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
const grid::ListReport kDetailReport{QStringLiteral("report\\1_会员消费详情.fr3"),
                                     QStringLiteral("1_会员消费详情")};
} // namespace

Txs_xiangqing_frm::Txs_xiangqing_frm(QWidget* parent) : LookupForm(parent)
{
    setObjectName(QStringLiteral("xs_xiangqing_frm"));
    setWindowTitle(QStringLiteral("销售详情"));
    // Sets the start of the range alone; the end keeps the day the base form gave it.
    fromDate()->setDate(records::salesDetailStart(kit::clock().today()));
    searchLabel()->setText(QStringLiteral("全文检索："));
    grid()->setObjectName(QStringLiteral("DBGridEh3"));
    // The captions are read once, while the form is built, so a caption renamed later does not
    // reach a form that is already open.
    grid()->setColumns(records::salesDetailColumns(records::salesDetailCaptions(dm().settings())));

    // The captions hold Chinese text and are decoded as UTF-8; the object names are plain ASCII,
    // for which Latin-1 is enough.
    auto button = [this](const char* name, const char* caption) {
        return kit::plainButton(
            this, {.objectName = QString::fromLatin1(name), .caption = QString::fromUtf8(caption)});
    };
    QPushButton* exportButton = button("btnExport", "导出");
    QPushButton* print = button("btnPrint", "打印");
    QPushButton* design = button("btnDesign", "设计");
    buttonBar()->addWidget(exportButton);
    buttonBar()->addWidget(print);
    buttonBar()->addWidget(design);
    connect(exportButton, &QPushButton::clicked, this, &Txs_xiangqing_frm::btnExportClick);
    connect(print, &QPushButton::clicked, this, &Txs_xiangqing_frm::btnPrintClick);
    connect(design, &QPushButton::clicked, this, &Txs_xiangqing_frm::btnDesignClick);
}

grid::Statement Txs_xiangqing_frm::searchQuery() const
{
    return records::salesDetail(fromDate()->date(), toDate()->date());
}

void Txs_xiangqing_frm::afterSearch()
{
    // The search text is no part of searchQuery(), so it has to be applied again after a load.
    DM_pas::FilterAllStringFields(grid(), searchBox()->text());
}

void Txs_xiangqing_frm::btnExportClick()
{
    grid::exportList(*grid(), this);
}

void Txs_xiangqing_frm::btnPrintClick()
{
    grid::printList(*grid(), kDetailReport, this);
}

void Txs_xiangqing_frm::btnDesignClick()
{
    grid::designList(*grid(), kDetailReport, this);
}
