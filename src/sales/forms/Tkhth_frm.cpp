/*
 * Takes back goods from one member and saves the return. Lines come from a barcode scan or from
 * the goods picker and are kept in m_lines; the grid is only a picture of that list and is rebuilt
 * from it after a change, followed by the totals. The amount and points boxes hold calculated
 * proposals that the operator may overtype, and the save reads the boxes. save() gathers
 * everything into one record, and the form closes only when that record was written.
 */
#include "sales/forms/Tkhth_frm.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "goods/Categories.h"
#include "goods/forms/GoodsEntry.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/Clock.h"
#include "kit/Messenger.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "sales/CustomerReturn.h"
#include "sales/MemberSaleDraft.h"
#include "sales/NumberText.h"
#include "sales/SaleLineRow.h"
#include "sales/WriteContext.h"
#include "sales/forms/AmountBox.h"
#include "sales/forms/SaleBoxes.h"
#include "sales/forms/Tkhth_xz_frm.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString formName = QStringLiteral("khth_frm");

// The text of a box as a non-negative number, or the refusal to show.
std::optional<double> entered(QLineEdit* box, const QString& message)
{
    // Text that is no number and a negative number are refused alike, while 0 passes. The focus
    // goes back to the box so the operator can correct it at once.
    const auto number = kit::parseNumber(box->text());
    if (number && *number >= 0)
        return number;
    kit::messenger().show(kit::numberRefusal(box->text(), message));
    box->setFocus();
    return std::nullopt;
}
} // namespace

// The member is loaded before any widget is built, because buildCustomer() and buildHidden() copy
// its values into their boxes just once.
Tkhth_frm::Tkhth_frm(Tdm& dm, int memberId, QWidget* parent) : EnterDialog(parent), m_dm(dm)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("客户退货"));
    try {
        // When no member is found, m_member keeps its defaults and the terms are looked up for
        // that default customer. A database error is shown, and the form still opens with whatever
        // was loaded before it.
        if (const auto member = sales::loadSaleMember(dm, memberId))
            m_member = *member;
        m_terms = sales::loadCardKindTerms(dm, m_member.customer());
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    m_rounding = sales::readRounding(dm.settings());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildCustomer());
    layout->addWidget(buildLines(), 1);
    layout->addWidget(buildReturn());
    layout->addWidget(buildHidden());
    // Must follow the build methods: the refreshes write to the grid and to the amount and points
    // boxes made there.
    refreshLines();
    refreshTotals();
    // The first scan lands in the barcode box without a click.
    m_barcode->setFocus();
}

QWidget* Tkhth_frm::buildCustomer()
{
    auto* box = new QGroupBox(QStringLiteral("会员信息"), this);
    auto* grid = new QGridLayout(box);
    const struct {
        const char* name;
        const char* label;
        QString value;
    } fields[] = {
        {"edthycardno", "会员卡号：", m_member.cardno},
        {"edthymingcheng", "会员姓名：", m_member.mingcheng},
        {"edthybkriqi", "办卡日期：", m_member.bkriqi},
        {"edtarea", "描述：", m_member.area},
        {"edtdizhi", "地址：", m_member.dizhi},
        {"edtdianhua", "电话：", m_member.dianhua},
        {"edtye", "可用余额：", sales::plainNumber(m_member.ye)},
    };
    int i = 0;
    for (const auto& f : fields) {
        QLineEdit* field = sales::forms::readOnlyBox(box, f.name, f.value);
        // Four pairs of label and box go in a row, each pair taking two grid columns: index 5
        // lands in row 1, label in column 2 and box in column 3.
        grid->addWidget(new QLabel(QString::fromUtf8(f.label), box), i / 4, (i % 4) * 2);
        grid->addWidget(field, i / 4, (i % 4) * 2 + 1);
        // The member id and card kind ride beside the name and the card number.
        if (i == 0)
            field->setToolTip(QString::number(m_member.cardkindno));
        if (i == 1)
            field->setToolTip(QString::number(m_member.id));
        ++i;
    }
    return box;
}

QWidget* Tkhth_frm::buildLines()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);

    m_grid = new grid::ListGrid(panel);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    // The names are the keys of the row maps that refreshLines() appends, so both sides must
    // change together. refreshLines() works out jine itself.
    m_grid->setColumns({
        grid::text(QStringLiteral("mingcheng"), QStringLiteral("商品名称")),
        grid::text(QStringLiteral("danwei"), QStringLiteral("单位")),
        grid::text(QStringLiteral("guige"), QStringLiteral("规格")),
        grid::money(QStringLiteral("danjia"), QStringLiteral("单价")),
        grid::number(QStringLiteral("shuliang"), QStringLiteral("数量")),
        grid::number(QStringLiteral("zhekou"), QStringLiteral("折扣"), 2),
        grid::money(QStringLiteral("jine"), QStringLiteral("金额")).sum(),
        grid::number(QStringLiteral("zytc"), QStringLiteral("职员提成")).sum().hidden(),
    });
    m_grid->model()->clearRows();
    DM_pas::SetupGrid(m_grid, formName);
    m_grid->setFilterMenuVisible(false);
    connect(m_grid->addMenuAction(QStringLiteral("添加")), &QAction::triggered, this,
            &Tkhth_frm::btnAddClick);
    connect(m_grid->addMenuAction(QStringLiteral("修改")), &QAction::triggered, this,
            &Tkhth_frm::btnEditClick);
    connect(m_grid->addMenuAction(QStringLiteral("删除")), &QAction::triggered, this,
            &Tkhth_frm::btnDeleteClick);
    row->addWidget(m_grid, 1);

    auto* actions = new QGroupBox(QStringLiteral("商品操作"), panel);
    auto* column = new QVBoxLayout(actions);
    // The member pointers let one loop connect the buttons to the same slots as the grid menu, so
    // both ways behave alike.
    const struct {
        const char* name;
        const char* caption;
        void (Tkhth_frm::*handler)();
    } buttons[] = {{"btnAdd", "添加", &Tkhth_frm::btnAddClick},
                   {"btnDelete", "删除", &Tkhth_frm::btnDeleteClick},
                   {"btnEdit", "修改", &Tkhth_frm::btnEditClick}};
    for (const auto& b : buttons) {
        QPushButton* button = kit::plainButton(actions, {.objectName = QString::fromLatin1(b.name),
                                                         .caption = QString::fromUtf8(b.caption)});
        connect(button, &QPushButton::clicked, this, b.handler);
        column->addWidget(button);
    }
    column->addStretch();
    row->addWidget(actions);
    return panel;
}

QWidget* Tkhth_frm::buildReturn()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // One logical column is two grid columns: column 1 puts its label in grid column 2 and its
    // field in 3.
    const auto labelled = [&](int row, int column, const QString& text, QWidget* field) {
        grid->addWidget(new QLabel(text, panel), row, column * 2);
        grid->addWidget(field, row, column * 2 + 1);
    };
    m_bought = sales::forms::datePicker(panel, "dtpbuyriqi");
    m_barcode = new QLineEdit(panel);
    m_barcode->setObjectName(QStringLiteral("sEdit1"));
    // Lets eventFilter() see Enter in this box before the box and the dialog do.
    m_barcode->installEventFilter(this);
    labelled(0, 0, QStringLiteral("购买日期："), m_bought);
    labelled(0, 1, QStringLiteral("请输入条码："), m_barcode);

    m_points = forms::amountBox(panel, "edtjifen");
    m_amount = forms::amountBox(panel, "edtjine");
    m_amount->installEventFilter(this);
    labelled(1, 0, QStringLiteral("减去积分："), m_points);
    labelled(1, 1, QStringLiteral("金额："), m_amount);

    m_description = sales::forms::descriptionBox(panel, 0);
    grid->addWidget(new QLabel(QStringLiteral("退货描述："), panel), 2, 0);
    grid->addWidget(m_description, 2, 1, 1, 3);

    auto* buttons = new QHBoxLayout;
    const auto [confirm, cancel] =
        confirmAndCancel([this] { btnConfirmClick(); }, [this] { reject(); });
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 4);
    return panel;
}

QWidget* Tkhth_frm::buildHidden()
{
    // Fields the return still writes though the form does not show them.
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    m_spec = new QLineEdit(panel);
    m_spec->setObjectName(QStringLiteral("edtcpguige"));
    m_model = new QLineEdit(panel);
    m_model->setObjectName(QStringLiteral("edtcpxinghao"));
    m_installed = sales::forms::datePicker(panel, "dtpinstalriqi");
    row->addWidget(m_spec);
    row->addWidget(m_model);
    row->addWidget(m_installed);
    for (int i = 0; i < 3; ++i) {
        m_others[size_t(i)] = new QLineEdit(panel);
        // The object names start at 2: index 0 is edtother2 and index 2 is edtother4. save()
        // copies them to the record by index.
        m_others[size_t(i)]->setObjectName(QStringLiteral("edtother%1").arg(i + 2));
        row->addWidget(m_others[size_t(i)]);
    }
    row->addWidget(sales::forms::readOnlyBox(panel, "edtSex", m_member.personsex));
    // Hiding the panel hides its children too, yet their text and dates can still be read by
    // save().
    panel->setVisible(false);
    return panel;
}

goods::PickerCaller Tkhth_frm::caller() const
{
    return goods::PickerCaller::CustomerReturn;
}

// Called by the goods picker for each pick. Goods already on the list are opened for editing
// instead of getting a second line. The dialog works on a copy, so m_lines changes only after it
// was accepted.
void Tkhth_frm::goodsPicked(const goods::GoodsRow& goods)
{
    try {
        // -1 stands for goods not yet on the list; the loop stops at the first line with the same
        // goods id.
        int existing = -1;
        for (int i = 0; i < m_lines.size() && existing < 0; ++i)
            if (m_lines[i].spbianhao == goods.id)
                existing = i;
        const double category = goods::categoryDiscount(m_dm, goods.spfl);
        Tkhth_xz_frm dialog(m_rounding, this);
        if (existing >= 0) {
            dialog.setNote(Tkhth_xz_frm::Note::ExistingLine);
            sales::SaleLine line = m_lines[existing];
            // The line gets the category discount as it is now, not the one from when it was
            // added. Once accepted it stays in the line, since the dialog hands back the whole
            // copy.
            line.flzhekou = category;
            dialog.setLine(line);
        } else {
            dialog.setNote(Tkhth_xz_frm::Note::NewLine);
            dialog.setLine(sales::newReturnLine(goods, category, m_terms));
        }
        if (kit::runModal(dialog) != QDialog::Accepted)
            return;
        if (existing >= 0)
            m_lines[existing] = dialog.line();
        else
            m_lines.append(dialog.line());
        // Selects the line just touched; a new one is the last, so its index is the size less one.
        refreshLines(existing >= 0 ? existing : int(m_lines.size()) - 1);
        refreshTotals();
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
}

QList<QVariantMap> Tkhth_frm::lines() const
{
    QList<QVariantMap> rows;
    for (const sales::SaleLine& line : m_lines)
        rows << sales::lineFields(line);
    return rows;
}

// Keeps the first `count` lines: 3 out of 5 removes the last two. A negative count, or one not
// below the size, removes nothing, but grid and totals are refreshed all the same.
void Tkhth_frm::dropLinesFrom(int count)
{
    if (count >= 0 && count < m_lines.size())
        m_lines.resize(count);
    refreshLines();
    refreshTotals();
}

void Tkhth_frm::sEdit1Enter()
{
    try {
        // The scan works on m_lines itself and reports in scan.line which line to select.
        const sales::ScanResult scan =
            sales::scanReturnBarcode(m_dm, m_lines, m_barcode->text(), m_terms);
        if (!scan.ok) {
            kit::messenger().show(scan.message);
            // A refused code is cleared, while an accepted one is selected further down; either
            // way the next scan does not get appended to the old text.
            m_barcode->clear();
            return;
        }
        refreshLines(scan.line);
        refreshTotals();
        m_barcode->selectAll();
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
}

void Tkhth_frm::btnAddClick()
{
    // The form is passed twice, as the parent widget and as the client whose goodsPicked()
    // receives the goods.
    goods::openGoodsPicker(this, *this);
}

void Tkhth_frm::btnEditClick()
{
    const int index = currentLine();
    if (index < 0)
        return;
    Tkhth_xz_frm dialog(m_rounding, this);
    dialog.setNote(Tkhth_xz_frm::Note::EditLine);
    // With false the category box keeps its starting 1, so the total shown leaves the category
    // discount out. The discount stored in the line is not lost, because setLine() copies the
    // whole line.
    dialog.setLine(m_lines[index], false);
    if (kit::runModal(dialog) != QDialog::Accepted)
        return;
    m_lines[index] = dialog.line();
    refreshLines(index);
    refreshTotals();
}

void Tkhth_frm::btnDeleteClick()
{
    const int index = currentLine();
    if (index < 0)
        return;
    m_lines.removeAt(index);
    // The line that moves up into the gap is selected. Deleting index 2 of three lines gives
    // min(2, 1) = 1, the new last line; deleting the only line gives -1, which selects nothing.
    refreshLines(std::min(index, int(m_lines.size()) - 1));
    refreshTotals();
}

bool Tkhth_frm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_barcode && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The barcode box keeps the focus for the next scan.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            sEdit1Enter();
            // Consumes the key. If it went on, Enter could reach the dialog's own handling and act
            // on the form in the middle of scanning.
            return true;
        }
    }
    // Leaving the amount box takes back the points of the amount typed.
    if (watched == m_amount && event->type() == QEvent::FocusOut)
        if (const auto typed = kit::parseNumber(m_amount->text()))
            showPointsOf(*typed);
    // Leaving the amount box is only observed, so the event still goes on to the box. Text that is
    // no number leaves the points as they were.
    return EnterDialog::eventFilter(watched, event);
}

// Gives the index in m_lines of the selected row, or -1 when there is none. It takes the source
// row, not the view row, which relies on refreshLines() appending one row per line in list order.
int Tkhth_frm::currentLine() const
{
    const int row = m_grid->currentSourceRow();
    return row >= 0 && row < m_lines.size() ? row : -1;
}

// Rebuilds all rows from m_lines. `current` is an index in that list; the default -1 restores no
// selection.
void Tkhth_frm::refreshLines(int current)
{
    grid::ListModel* model = m_grid->model();
    model->clearRows();
    for (const sales::SaleLine& line : m_lines) {
        QVariantMap row = sales::lineFields(line);
        // The amount comes from sales::storedLine() of the line, not from the line's raw figures.
        row.insert(QStringLiteral("jine"), sales::returnLineAmount(sales::storedLine(line)));
        model->appendRow(row);
    }
    // The position on screen can differ from the one in the list, so the index is translated
    // before it is selected.
    if (current >= 0)
        m_grid->setCurrentViewRow(model->viewRow(current));
}

// Overwrites whatever was typed into the amount and points boxes. A correction by hand therefore
// has to come after the last change to the lines.
void Tkhth_frm::refreshTotals()
{
    const double total = sales::returnLinesTotal(m_lines);
    m_amount->setText(sales::plainNumber(total));
    showPointsOf(total);
}

// Shared by the line total and by an amount typed by hand, so both turn into points by the same
// card terms.
void Tkhth_frm::showPointsOf(double amount)
{
    m_points->setText(
        sales::plainNumber(sales::returnPoints(amount, m_terms.rate, m_terms.remainderRule)));
}

void Tkhth_frm::btnConfirmClick()
{
    // A second press while a save runs does nothing; a saved return leaves
    // the button inert while the form closes.
    if (m_busy)
        return;
    m_busy = true;
    // The result becomes the flag: false after a refusal or failure frees the button again, true
    // keeps it blocked.
    m_busy = save();
}

// Checks the lines, then the amount, then the points, and stops at the first refusal so that only
// one message appears. No record is built before all three have passed.
bool Tkhth_frm::save()
{
    if (m_lines.isEmpty()) {
        kit::messenger().show(sales::emptyReturnRefused);
        return false;
    }
    const auto amount = entered(m_amount, sales::badReturnAmount);
    if (!amount)
        return false;
    const auto points = entered(m_points, sales::badReturnPoints);
    if (!points)
        return false;

    sales::CustomerReturnRecord record;
    record.member = m_member;
    record.pointsRule = sales::pointsRuleText(m_terms);
    record.description = m_description->toPlainText();
    record.spec = m_spec->text();
    record.model = m_model->text();
    for (int i = 0; i < 3; ++i)
        record.others[size_t(i)] = m_others[size_t(i)]->text();
    // Taken from the boxes, not worked out again from the lines, so a figure corrected by the
    // operator is the one saved.
    record.amount = *amount;
    record.points = *points;
    record.bought = m_bought->dateTime();
    record.installed = m_installed->dateTime();
    record.lines = m_lines;

    const core::Result<sales::SavedReturn> saved =
        sales::saveCustomerReturn(sales::writeContext(m_dm), record);
    if (!saved) {
        // Refused or failed, nothing was written: the lines stay for another try.
        if (saved.outcome().isFailed())
            kit::messenger().error(saved.message());
        else
            kit::messenger().show(saved.message());
        return false;
    }
    // Emptied before the form closes, so returnLines() gives an empty list after a saved return.
    m_lines.clear();
    refreshLines();
    refreshTotals();
    accept();
    return true;
}
