/*
 * Shows one member's count records in three dialogs that share a header, a grid and the handling
 * of database errors. The base class opens and refreshes the grid; each derived class supplies the
 * statement through query and the columns in its constructor. Deletion runs from the pop-up menu
 * through deleteCurrent to a function in counts, after which the grid is read again. The stored
 * goods view also prints, running its statement anew for the report.
 */
#include "counts/forms/CountViewForms.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "counts/CountViews.h"
#include "counts/forms/CountReceipts.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"
#include "members/CountStore.h"
#include "report/Dataset.h"
#include "report/Report.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

// Builds the frame only and reads no rows: query is pure virtual here, and the derived part does
// not exist yet. Each derived constructor therefore ends with its own reload, once its columns are
// set.
CountView::CountView(Tdm& dm, const counts::forms::CountMember& member, const QString& caption,
                     QWidget* parent)
    : QDialog(parent), m_dm(dm), m_member(member)
{
    setWindowTitle(caption);
    resize(760, 460);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    header->addWidget(
        new QLabel(counts::forms::memberCaption(dm, "cardno", "会员卡号") + member.cardNo, this));
    header->addWidget(
        new QLabel(counts::forms::memberCaption(dm, "mingcheng", "会员姓名") + member.name, this));
    header->addStretch();
    layout->addLayout(header);
    m_grid = new grid::ListGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    layout->addWidget(m_grid, 1);
}

void CountView::reload()
{
    // The first call opens the grid with the statement from query; later calls refresh what is
    // open and do not ask query again. A view whose statement could change while it is shown would
    // need more than reload.
    try {
        if (m_grid->isOpen()) {
            m_grid->refresh();
            return;
        }
        const grid::Statement q = query();
        m_grid->open(m_dm.database(), q.sql, q.binds);
    } catch (const core::SqlError& e) {
        // The error ends here as a message, so a constructor calling reload still completes and
        // the dialog opens, with no rows loaded.
        kit::messenger().error(e.text());
    }
}

void CountView::deleteCurrent(const std::function<core::Outcome(Tdm&, qint64)>& remove)
{
    // A negative row means that no row is current, as in an empty grid, so there is nothing to
    // delete.
    if (m_grid->currentSourceRow() < 0)
        return;
    // The row is named by its id alone, so the statement of a view that deletes must return an id
    // column, even though the grid does not show it.
    const core::Outcome deleted =
        remove(m_dm, m_grid->currentValue(QStringLiteral("id")).toLongLong());
    // Success shows no message; the vanished row tells it. The reload runs after a failure too,
    // since the row may have been changed or removed elsewhere in the meantime.
    if (!deleted)
        core::showOutcome(deleted);
    reload();
}

// The settings are read while the columns are being built, so a changed title appears when the
// view is next opened.
QString CountView::goodsTitle(const char* key, const char* fallback) const
{
    return m_dm.settings().readString(QStringLiteral("sp"), QString::fromLatin1(key),
                                      QString::fromUtf8(fallback));
}

Tchongsp_ck_frm::Tchongsp_ck_frm(Tdm& dm, const counts::forms::CountMember& member, QWidget* parent)
    : CountView(dm, member, QStringLiteral("会员存储商品"), parent)
{
    setObjectName(QStringLiteral("chongsp_ck_frm"));
    m_grid->setColumns({
        grid::text(QStringLiteral("mingcheng"), QStringLiteral("商品名称")),
        grid::text(QStringLiteral("danwei"), QStringLiteral("单位")),
        grid::text(QStringLiteral("guige"), QStringLiteral("规格")),
        grid::text(QStringLiteral("xinghao"), QStringLiteral("型号")),
        grid::number(QStringLiteral("tempsl"), QStringLiteral("剩余数量")),
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* print = kit::plainButton(
        this, {.objectName = QStringLiteral("btnPrint"), .caption = QStringLiteral("打印")});
    QPushButton* design = kit::plainButton(
        this, {.objectName = QStringLiteral("btnDesign"), .caption = QStringLiteral("打印设计")});
    connect(print, &QPushButton::clicked, this, &Tchongsp_ck_frm::printClick);
    connect(design, &QPushButton::clicked, this, &Tchongsp_ck_frm::designClick);
    buttons->addWidget(print);
    buttons->addWidget(design);
    // The cast relies on the base constructor installing a QVBoxLayout; with another layout class
    // there it would yield null and this call would crash.
    qobject_cast<QVBoxLayout*>(layout())->addLayout(buttons);
    // SetupGrid works on the columns just defined, so it follows setColumns; it comes before the
    // first rows are loaded.
    DM_pas::SetupGrid(m_grid, QStringLiteral("chongsp_ck_frm"));
    reload();
}

grid::Statement Tchongsp_ck_frm::query() const
{
    return counts::storedGoodsByItem(m_member.id);
}

void Tchongsp_ck_frm::printClick()
{
    // The template is loaded first, so without it no query is run.
    report::Report printout;
    if (!printout.load(counts::forms::storedGoodsReport))
        return;
    try {
        const grid::Statement q = query();
        // The rows are read again rather than taken from the grid, so the printout has the data as
        // of the click and may differ from a grid opened earlier.
        QSqlQuery rows = m_dm.OpenTempQuery(q.sql, q.binds);
        // The data set must bear the name the template binds to; receiptDataset is also the name
        // used for the consumption receipt.
        printout.setDataset(report::Dataset::fromQuery(counts::forms::receiptDataset, rows));
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return;
    }
    printout.variables().set(QStringLiteral("会员姓名"), m_member.name);
    printout.variables().set(QStringLiteral("会员卡号"), m_member.cardNo);
    printout.preview(this);
}

void Tchongsp_ck_frm::designClick()
{
    counts::forms::designReceipt(counts::forms::storedGoodsReport, this);
}

Tchongsp_xx_frm::Tchongsp_xx_frm(Tdm& dm, const counts::forms::CountMember& member, QWidget* parent)
    : CountView(dm, member, QStringLiteral("会员冲次记录"), parent)
{
    // m_dm is already set by the base class, which is why goodsTitle can be called while this
    // constructor runs.
    setObjectName(QStringLiteral("chongsp_xx_frm"));
    m_grid->setColumns({
        grid::text(QStringLiteral("mingcheng"), goodsTitle("mingcheng", "商品名称")),
        grid::text(QStringLiteral("danwei"), goodsTitle("danwei", "单位")),
        grid::text(QStringLiteral("guige"), goodsTitle("guige", "规格")),
        grid::text(QStringLiteral("xinghao"), goodsTitle("xinghao", "条形码")),
        grid::text(QStringLiteral("splx"), QStringLiteral("商品类型")),
        grid::number(QStringLiteral("shuliang"), QStringLiteral("充次数量")),
        grid::money(QStringLiteral("danjia"), QStringLiteral("单价")),
        grid::money(QStringLiteral("jine"), QStringLiteral("金额")),
        grid::date(QStringLiteral("riqi"), QStringLiteral("充次日期")),
        grid::date(QStringLiteral("spyxq"), QStringLiteral("使用期限")),
    });
    connect(m_grid->addMenuAction(QStringLiteral("删除")), &QAction::triggered, this,
            &Tchongsp_xx_frm::N1Click);
    DM_pas::SetupGrid(m_grid, QStringLiteral("chongsp_xx_frm"));
    reload();
}

grid::Statement Tchongsp_xx_frm::query() const
{
    return counts::purchaseRows(m_member.id);
}

// The rules for taking a purchase back, the operator's right among them, lie in deletePurchase;
// this view only passes the row's id.
void Tchongsp_xx_frm::N1Click()
{
    deleteCurrent(&counts::deletePurchase);
}

Tchongsp_xsxx_frm::Tchongsp_xsxx_frm(Tdm& dm, const counts::forms::CountMember& member,
                                     QWidget* parent)
    : CountView(dm, member, QStringLiteral("会员冲次消费"), parent)
{
    setObjectName(QStringLiteral("chongsp_xsxx_frm"));
    // Each first argument must match a column of consumptionRows. czsl is the count made positive,
    // so the user sees 2 and not -2 for two units consumed.
    m_grid->setColumns({
        grid::text(QStringLiteral("mingcheng"), goodsTitle("mingcheng", "商品名称")),
        grid::text(QStringLiteral("danwei"), goodsTitle("danwei", "单位")),
        grid::text(QStringLiteral("guige"), goodsTitle("guige", "规格")),
        grid::text(QStringLiteral("xinghao"), goodsTitle("xinghao", "条形码")),
        grid::number(QStringLiteral("czsl"), QStringLiteral("消费数量")),
        grid::date(QStringLiteral("riqi"), QStringLiteral("消费日期")),
        grid::integer(QStringLiteral("pid"), QStringLiteral("单号")),
        grid::text(QStringLiteral("bz"), QStringLiteral("备注")),
    });
    connect(m_grid->addMenuAction(QStringLiteral("删除商品")), &QAction::triggered, this,
            &Tchongsp_xsxx_frm::N1Click);
    DM_pas::SetupGrid(m_grid, QStringLiteral("chongsp_xsxx_frm"));
    reload();
}

grid::Statement Tchongsp_xsxx_frm::query() const
{
    return counts::consumptionRows(m_member.id);
}

// Removes one line, not the whole receipt: other rows with the same header stay in the grid after
// the reload.
void Tchongsp_xsxx_frm::N1Click()
{
    deleteCurrent(&counts::deleteConsumptionRow);
}
