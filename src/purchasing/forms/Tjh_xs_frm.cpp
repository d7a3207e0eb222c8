/*
 * Builds one stock document in memory and stores it in one go. The constructor lays out the form
 * and loads staff and goods, then newDocument starts an empty document. Lines are added from the
 * goods list and removed through the lines grid's menu; both change m_document.lines first and
 * then call showLines, so the grid is only a picture of that list. Staff, date and kind stay in
 * their boxes until entered() joins them with m_document on confirming. A successful save starts
 * the next document, while a failed one leaves everything in place.
 */
#include "purchasing/forms/Tjh_xs_frm.h"

#include "core/Shared.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "grid/FormSizing.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/Clock.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "purchasing/forms/LineColumns.h"
#include "purchasing/forms/Tjh_xz_frm.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// Also the key under which SetupGrid is given the goods grid; the lines grid gets the same name
// with "_lines" added, which keeps the two apart.
const QString formName = QStringLiteral("jh_xs_frm");
} // namespace

// The widgets must all exist before newDocument runs at the end, because it writes to the number
// box, the date box and the lines grid.
Tjh_xs_frm::Tjh_xs_frm(Tdm& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("进退货"));
    auto* layout = new QVBoxLayout(this);
    auto* split = new QSplitter(this);

    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(new QLabel(QStringLiteral("双击表格中的商品，进行进货明细的添加"), left));
    auto* findRow = new QHBoxLayout;
    m_find = new QLineEdit(left);
    m_find->setObjectName(QStringLiteral("sEdit1"));
    findRow->addWidget(new QLabel(QStringLiteral("查找："), left));
    findRow->addWidget(m_find, 1);
    leftLayout->addLayout(findRow);
    m_goods = new grid::ListGrid(left);
    m_goods->setObjectName(QStringLiteral("DBGridEh1"));
    m_goods->setColumns({
        grid::text(QStringLiteral("mingcheng"), QStringLiteral("商品名称")),
        grid::text(QStringLiteral("danwei"), QStringLiteral("单位")),
        grid::text(QStringLiteral("guige"), QStringLiteral("规格")),
        grid::text(QStringLiteral("xinghao"), QStringLiteral("条形码")),
        grid::money(QStringLiteral("danjia"), QStringLiteral("成本价")),
    });
    leftLayout->addWidget(m_goods, 1);
    // The signal carries the clicked index, which the slot doesn't take; it works from the grid's
    // current row instead.
    connect(m_goods->view(), &QTableView::doubleClicked, this, &Tjh_xs_frm::addLineFromGoods);
    // The list narrows as the operator types (every key release).
    connect(m_find, &QLineEdit::textEdited, this,
            [this](const QString& text) { DM_pas::FilterAllStringFields(m_goods, text); });

    m_lines = new grid::ListGrid(split);
    m_lines->setObjectName(QStringLiteral("DBGridEh2"));
    QList<grid::Column> columns = purchasing::forms::lineColumns();
    // This hidden column holds the line's position in m_document.lines. deleteLine reads it back,
    // so it need not rely on the row's place on the screen.
    columns << grid::integer(QStringLiteral("line"), QStringLiteral("行")).hidden();
    m_lines->setColumns(columns);
    m_lines->setKeyField(QStringLiteral("line"));
    m_lines->setFilterMenuVisible(false);
    connect(m_lines->addMenuAction(QStringLiteral("删除")), &QAction::triggered, this,
            &Tjh_xs_frm::deleteLine);
    split->addWidget(left);
    split->addWidget(m_lines);
    layout->addWidget(split, 1);

    auto* bottom = new QGridLayout;
    m_staff = new QComboBox(this);
    m_staff->setObjectName(QStringLiteral("cmbzy"));
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("dtpriqi"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("edtbianhao"));
    m_number->setReadOnly(true);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cmbjth"));
    m_kind->addItems({purchasing::purchaseKind, purchasing::returnKind});
    bottom->addWidget(new QLabel(QStringLiteral("经办职员："), this), 0, 0);
    bottom->addWidget(m_staff, 0, 1);
    bottom->addWidget(new QLabel(QStringLiteral("录入日期："), this), 0, 2);
    bottom->addWidget(m_date, 0, 3);
    bottom->addWidget(new QLabel(QStringLiteral("入库单号："), this), 1, 0);
    bottom->addWidget(m_number, 1, 1);
    bottom->addWidget(new QLabel(QStringLiteral("进退货选择："), this), 1, 2);
    bottom->addWidget(m_kind, 1, 3);
    const auto [confirm, cancel] = kit::confirmAndCancel(this);
    connect(confirm, &QPushButton::clicked, this, &Tjh_xs_frm::btnConfirmClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(confirm, 0, 4);
    bottom->addWidget(cancel, 1, 4);
    layout->addLayout(bottom);

    // A database error is shown and the form still opens. Staff are read first, so if that fails
    // the goods list is not opened either.
    try {
        QStringList names;
        Shared::LoadStaffLists(dm, m_staffIds, names);
        m_staff->addItems(names);
        m_goods->open(dm.database(), QStringLiteral("select * from sp where splx = ? order by id"),
                      {QStringLiteral("计库存商品")});
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    // Filling an empty combo box selects its first item. Clearing the choice keeps the first
    // employee from being recorded just because nobody picked one.
    m_staff->setCurrentIndex(-1);
    DM_pas::SetupGrid(m_goods, formName);
    DM_pas::SetupGrid(m_lines, formName + QStringLiteral("_lines"));
    grid::sizeToWorkArea(this);
    newDocument();
}

// Only the number, the lines and the date start afresh. The staff and kind boxes are not touched,
// so their choice carries over to the next document.
void Tjh_xs_frm::newDocument()
{
    try {
        m_document.bianhao = purchasing::nextDocumentNo(m_dm);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    m_document.lines.clear();
    m_number->setText(m_document.bianhao);
    m_date->setDate(kit::clock().today());
    showLines();
}

void Tjh_xs_frm::showLines()
{
    m_lines->model()->clearRows();
    int index = 0;
    for (const purchasing::DocumentLine& l : m_document.lines)
        m_lines->model()->appendRow({{QStringLiteral("line"), index++},
                                     {QStringLiteral("spmingcheng"), l.spmingcheng},
                                     {QStringLiteral("danwei"), l.danwei},
                                     {QStringLiteral("guige"), l.guige},
                                     {QStringLiteral("danjia"), l.danjia},
                                     {QStringLiteral("shuliang"), l.shuliang},
                                     {QStringLiteral("jine"), l.danjia * l.shuliang}});
}

// Without a current goods row there is nothing to add, and a cancelled dialog leaves the document
// as it was. The same goods picked twice give two separate lines, since nothing is merged.
void Tjh_xs_frm::addLineFromGoods()
{
    if (m_goods->currentSourceRow() < 0)
        return;
    // The list's cost price is only the starting value; the line takes whatever price the dialog
    // holds when it is accepted.
    Tjh_xz_frm dialog(m_goods->currentValue(QStringLiteral("danjia")).toDouble(), this);
    if (kit::runModal(dialog) != QDialog::Accepted)
        return;
    // Name, specification and unit are copied into the line beside the goods id, so showLines
    // needs no further look at the goods list.
    purchasing::DocumentLine line;
    line.spbianhao = m_goods->currentValue(QStringLiteral("id")).toInt();
    line.spmingcheng = m_goods->currentValue(QStringLiteral("mingcheng")).toString();
    line.guige = m_goods->currentValue(QStringLiteral("guige")).toString();
    line.danwei = m_goods->currentValue(QStringLiteral("danwei")).toString();
    line.danjia = dialog.price();
    line.shuliang = dialog.quantity();
    m_document.lines << line;
    showLines();
}

void Tjh_xs_frm::deleteLine()
{
    const int row = m_lines->currentSourceRow();
    if (row < 0)
        return;
    // The position comes from the row's own value, and the range check below keeps removeAt from
    // being called with an index outside the list.
    const int index = m_lines->currentValue(QStringLiteral("line")).toInt();
    if (index >= 0 && index < m_document.lines.size())
        m_document.lines.removeAt(index);
    showLines();
}

// Works on a copy, so m_document keeps only its number and lines, and a failed save leaves no
// half-filled header fields behind.
purchasing::StockDocument Tjh_xs_frm::entered() const
{
    purchasing::StockDocument d = m_document;
    const int staff = m_staff->currentIndex();
    // The box and m_staffIds were filled by the same call and share their order, so the box index
    // finds the id. With no choice the index is -1, which gives id 0 and an empty name.
    d.zyid = staff < 0 ? 0 : m_staffIds.value(staff).toInt();
    d.zyxm = staff < 0 ? QString() : m_staff->currentText();
    d.riqi = m_date->date();
    d.jth = m_kind->currentText();
    return d;
}

// newDocument clears the lines, so it may run only after the save has succeeded. The success
// message comes last, when the form already shows the new document.
void Tjh_xs_frm::btnConfirmClick()
{
    const core::Outcome saved = purchasing::saveDocument(m_dm, entered());
    if (!saved) {
        // The document stays as entered and can be saved again.
        core::showOutcome(saved);
        return;
    }
    newDocument();
    kit::messenger().show(QStringLiteral("添加成功"));
}
