/*
 * Sells goods and services to one member. The lines live in m_draft: scans, the goods picker and
 * the edit and delete actions change the draft first, then refreshLines() rebuilds the grid from
 * it and refreshTotals() sets the amount and points. The grid only displays the draft, while the
 * amount and points boxes are read again when the sale is confirmed. Confirming checks the
 * entries, takes the payment, saves the sale and closes the form.
 */
#include "sales/forms/Txs_xs_frm.h"

#include "core/Operator.h"
#include "core/Shared.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/SharedForms.h"
#include "goods/forms/GoodsEntry.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/Clock.h"
#include "kit/Messenger.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "kit/forms/FileDialogs.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "report/Report.h"
#include "sales/MemberSaleSave.h"
#include "sales/NumberText.h"
#include "sales/Payment.h"
#include "sales/SaleLineRow.h"
#include "sales/WriteContext.h"
#include "sales/forms/AmountBox.h"
#include "sales/forms/MemberSaleReceipt.h"
#include "sales/forms/PasswordStep.h"
#include "sales/forms/PickedLine.h"
#include "sales/forms/PictureBox.h"
#include "sales/forms/SaleBoxes.h"
#include "sales/forms/SaleOutputs.h"
#include "sales/forms/TakePayment.h"
#include "sales/forms/Txs_xz_frm.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
constexpr int descriptionLength = 600;
const QString settingsNotSaved = QStringLiteral("设置保存失败");
// One name serves as the dialog's object name and as the name handed to SetupGrid() for the line
// grid, so a change here affects both.
const QString formName = QStringLiteral("xs_xs_frm");

// Reads a label's text from the settings, with the built-in wording as the fallback. The sections
// and keys passed in this code are plain ASCII, but the fallbacks are Chinese and must be decoded
// as UTF-8; read as Latin-1 they would come out garbled.
QString caption(Tdm& dm, const char* section, const char* key, const char* fallback)
{
    return dm.settings().readString(QString::fromLatin1(section), QString::fromLatin1(key),
                                    QString::fromUtf8(fallback));
}

// Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are tested.
bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}
} // namespace

Txs_xs_frm::Txs_xs_frm(Tdm& dm, int memberId, QWidget* parent) : EnterDialog(parent), m_dm(dm)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("会员消费"));
    try {
        if (const auto member = sales::loadSaleMember(dm, memberId))
            m_member = *member;
        // The card terms are looked up through m_member.customer(), so the member has to be loaded
        // first. If either load throws, the error is shown and the form is still built with what
        // was set up to that point.
        m_draft = sales::MemberSaleDraft(sales::loadCardKindTerms(dm, m_member.customer()),
                                         sales::readRounding(dm.settings()), DM_pas::PointsMode);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildCustomer());
    layout->addWidget(buildLines(), 1);
    layout->addWidget(buildSale());
    layout->addWidget(buildHidden());
    layout->addWidget(buildPicture());
    // This has to come after the builders because it fills the widgets they create. refreshLines()
    // writes to m_grid and also to m_commission, which exists only once buildHidden() has run.
    FormShow();
}

QWidget* Txs_xs_frm::buildCustomer()
{
    auto* box = new QGroupBox(QStringLiteral("会员信息"), this);
    auto* grid = new QGridLayout(box);
    // The names, captions and values run in parallel: entry i of each belongs to the same box. A
    // new field needs the same position in all three arrays, and the loop count and the size of
    // m_customer must grow with them.
    const char* names[] = {"edthycardno", "edthymingcheng", "edthybkriqi", "edtdianhua",
                           "edtdizhi",    "edtarea",        "edtye",       "edtdaijq"};
    const QString captions[] = {caption(m_dm, "hy", "cardno", "会员卡号"),
                                caption(m_dm, "hy", "mingcheng", "会员姓名"),
                                caption(m_dm, "hy", "bkriqi", "办卡日期"),
                                caption(m_dm, "hy", "dianhua", "电话"),
                                caption(m_dm, "hy", "dizhi", "地址"),
                                caption(m_dm, "hy", "area", "描述"),
                                QStringLiteral("可用余额"),
                                QStringLiteral("代金券余额")};
    const QString values[] = {m_member.cardno,
                              m_member.mingcheng,
                              m_member.bkriqi,
                              m_member.dianhua,
                              m_member.dizhi,
                              m_member.area,
                              sales::plainNumber(m_member.ye),
                              sales::plainNumber(m_member.DaiJQ)};
    for (int i = 0; i < 8; ++i) {
        m_customer[size_t(i)] = sales::forms::readOnlyBox(box, names[i]);
        m_customer[size_t(i)]->setText(values[i]);
        // Four label and box pairs fill a row. For i = 5 the row is 5 / 4 = 1, the label goes to
        // column (5 % 4) * 2 = 2 and the box to column 3.
        grid->addWidget(new QLabel(captions[i] + QStringLiteral("："), box), i / 4, (i % 4) * 2);
        grid->addWidget(m_customer[size_t(i)], i / 4, (i % 4) * 2 + 1);
    }
    // The member id and card kind ride beside the name and the card number.
    m_customer[0]->setToolTip(QString::number(m_member.cardkindno));
    m_customer[1]->setToolTip(QString::number(m_member.id));
    return box;
}

QWidget* Txs_xs_frm::buildLines()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);

    m_grid = new grid::ListGrid(panel);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    // The column keys have to match the field names in the rows that refreshLines() appends. Those
    // come from sales::lineFields(), except that refreshLines() sets jine and spjf itself. The
    // commission and points columns are summed although they are hidden.
    m_grid->setColumns({
        grid::text(QStringLiteral("mingcheng"), caption(m_dm, "sp", "mingcheng", "商品名称")),
        grid::text(QStringLiteral("danwei"), caption(m_dm, "sp", "danwei", "单位")),
        grid::text(QStringLiteral("guige"), caption(m_dm, "sp", "guige", "规格")),
        grid::money(QStringLiteral("danjia"), QStringLiteral("单价")),
        grid::number(QStringLiteral("shuliang"), QStringLiteral("数量")),
        grid::number(QStringLiteral("zhekou"), QStringLiteral("会员折扣"), 2),
        grid::number(QStringLiteral("flzhekou"), QStringLiteral("商品分类折扣"), 2),
        grid::money(QStringLiteral("jine"), QStringLiteral("金额")).sum(),
        grid::number(QStringLiteral("zytc"), QStringLiteral("职员提成")).sum().hidden(),
        grid::boolean(QStringLiteral("DoubleZK"), QStringLiteral("折上折")),
        grid::number(QStringLiteral("spjf"), QStringLiteral("商品积分")).sum().hidden(),
    });
    m_grid->model()->clearRows();
    DM_pas::SetupGrid(m_grid, formName);
    m_grid->setFilterMenuVisible(false);
    // The menu entries and the buttons beside the grid use the same slots, so a change to a slot
    // affects both.
    connect(m_grid->addMenuAction(QStringLiteral("添加")), &QAction::triggered, this,
            &Txs_xs_frm::btnAddClick);
    connect(m_grid->addMenuAction(QStringLiteral("修改")), &QAction::triggered, this,
            &Txs_xs_frm::btnEditClick);
    connect(m_grid->addMenuAction(QStringLiteral("删除")), &QAction::triggered, this,
            &Txs_xs_frm::btnDeleteClick);
    // The filter sits on the inner view, not on m_grid, because eventFilter() compares the watched
    // object with that view to notice when it loses the focus.
    m_grid->view()->installEventFilter(this);
    row->addWidget(m_grid, 1);

    auto* actions = new QGroupBox(QStringLiteral("商品操作"), panel);
    auto* column = new QVBoxLayout(actions);
    QPushButton* add = kit::plainButton(
        actions, {.objectName = QStringLiteral("btnAdd"), .caption = QStringLiteral("添加")});
    QPushButton* remove = kit::plainButton(
        actions, {.objectName = QStringLiteral("btnDelete"), .caption = QStringLiteral("删除")});
    QPushButton* edit = kit::plainButton(
        actions, {.objectName = QStringLiteral("btnEdit"), .caption = QStringLiteral("修改")});
    for (QPushButton* b : {add, remove, edit})
        column->addWidget(b);
    column->addStretch();
    connect(add, &QPushButton::clicked, this, &Txs_xs_frm::btnAddClick);
    connect(remove, &QPushButton::clicked, this, &Txs_xs_frm::btnDeleteClick);
    connect(edit, &QPushButton::clicked, this, &Txs_xs_frm::btnEditClick);
    row->addWidget(actions);
    return panel;
}

QWidget* Txs_xs_frm::buildSale()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each logical column takes two grid columns: column 2 puts its label in grid column 4 and its
    // field in 5. That is why the description can span grid columns 1 to 3 and still share its row
    // with the bill number.
    const auto labelled = [&](int row, int column, const QString& text, QWidget* field) {
        grid->addWidget(new QLabel(text, panel), row, column * 2);
        grid->addWidget(field, row, column * 2 + 1);
    };

    m_bought = sales::forms::datePicker(panel, "dtpbuyriqi");
    m_barcode = new QLineEdit(panel);
    m_barcode->setObjectName(QStringLiteral("sEdit1"));
    // Without the filter, Enter and F5 in this box would never reach the scan and cash-drawer
    // handling in eventFilter().
    m_barcode->installEventFilter(this);
    m_handler = new QComboBox(panel);
    m_handler->setObjectName(QStringLiteral("cbbzyxm"));
    labelled(0, 0, QStringLiteral("购买日期："), m_bought);
    labelled(0, 1, QStringLiteral("请输入条码："), m_barcode);
    labelled(0, 2, QStringLiteral("经办职员："), m_handler);

    m_amount = forms::amountBox(panel, "edtjine");
    m_amount->installEventFilter(this);
    m_points = forms::amountBox(panel, "edtjifen");
    m_rating = new QComboBox(panel);
    m_rating->setObjectName(QStringLiteral("cmbKeHPJ"));
    m_rating->addItems({QStringLiteral("满意"), QStringLiteral("一般"), QStringLiteral("不满意")});
    m_billNo = forms::amountBox(panel, "edtKeHDH");
    m_billNo->setMaxLength(50);
    labelled(1, 0, QStringLiteral("金额："), m_amount);
    labelled(1, 1, QStringLiteral("积分："), m_points);
    labelled(1, 2, QStringLiteral("客户评价："), m_rating);
    labelled(2, 2, QStringLiteral("单号："), m_billNo);

    m_description = sales::forms::descriptionBox(panel, descriptionLength);
    grid->addWidget(new QLabel(QStringLiteral("消费描述："), panel), 2, 0);
    grid->addWidget(m_description, 2, 1, 1, 3);

    QGroupBox* kinds = sales::forms::paymentKindBox(panel, m_paymentKinds);
    // m_paymentKinds is null until paymentKindBox() has set it, so the connection can only be made
    // after that call.
    connect(m_paymentKinds, &QButtonGroup::idClicked, this, &Txs_xs_frm::paymentKindChanged);
    grid->addWidget(kinds, 3, 0, 1, 4);

    m_copies = new QLineEdit(panel);
    m_copies->setObjectName(QStringLiteral("edt1"));
    // The pattern admits digits but also an empty box, so save() cannot count on a number being
    // there and supplies its own default.
    m_copies->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d*$")), m_copies));
    labelled(3, 2, QStringLiteral("打印份数："), m_copies);

    auto* buttons = new QHBoxLayout;
    QPushButton* design = kit::plainButton(
        panel, {.objectName = QStringLiteral("btnDesign"), .caption = QStringLiteral("打印设计")});
    const auto [confirm, cancel] =
        confirmAndCancel([this] { btnConfirmClick(); }, [this] { btnCancelClick(); });
    buttons->addWidget(design);
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    connect(design, &QPushButton::clicked, this, &Txs_xs_frm::btnDesignClick);
    grid->addLayout(buttons, 4, 0, 1, 6);
    return panel;
}

QWidget* Txs_xs_frm::buildHidden()
{
    // Fields the save still writes though the form no longer shows them.
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    int column = 0;
    const auto add = [&](const QString& text, QWidget* field) {
        grid->addWidget(new QLabel(text, panel), 0, column++);
        grid->addWidget(field, 0, column++);
    };
    m_spec = new QLineEdit(panel);
    m_spec->setObjectName(QStringLiteral("edtcpguige"));
    m_model = new QLineEdit(panel);
    m_model->setObjectName(QStringLiteral("edtcpxinghao"));
    m_installed = sales::forms::datePicker(panel, "dtpinstalriqi");
    add(QStringLiteral("规格："), m_spec);
    add(QStringLiteral("型号："), m_model);
    add(QStringLiteral("安装日期："), m_installed);
    // The settings keys, default labels and object names count from 1 while the array counts from
    // 0: i = 0 reads other1, falls back to 自定义项1 and names its box edtother1.
    for (int i = 0; i < 4; ++i) {
        m_others[size_t(i)] = new QLineEdit(panel);
        m_others[size_t(i)]->setObjectName(QStringLiteral("edtother%1").arg(i + 1));
        const QString label = m_dm.settings().readString(QStringLiteral("spother"),
                                                         QStringLiteral("other%1").arg(i + 1),
                                                         QStringLiteral("自定义项%1").arg(i + 1));
        add(label + QStringLiteral(":"), m_others[size_t(i)]);
    }
    // The grade and its spending rule are shown nowhere and applied to nothing.
    QLineEdit* grade = sales::forms::readOnlyBox(panel, "edtHYDJ");
    grade->setText(m_member.CardDJ);
    QLineEdit* rule = sales::forms::readOnlyBox(panel, "edtXFGZ");
    rule->setText(m_member.gradeRule);
    QLineEdit* carType = sales::forms::readOnlyBox(panel, "edtSex");
    carType->setText(m_member.personsex);
    m_commission = sales::forms::readOnlyBox(panel, "edtygtc");
    add(QStringLiteral("会员卡等级："), grade);
    add(QStringLiteral("消费规则："), rule);
    add(QStringLiteral("车型："), carType);
    add(QStringLiteral("职员提成："), m_commission);
    // Hiding the panel hides its children, but they keep their values. input() still reads the
    // specification, the model, the installation date and the four extra fields from here.
    panel->setVisible(false);
    return panel;
}

// The box starts hidden and is filled through loadPicture(); save() later asks it for the JPEG
// data.
QWidget* Txs_xs_frm::buildPicture()
{
    m_pictureBox = new sales::forms::PictureBox(QStringLiteral("Image1"), this);
    m_pictureBox->setVisible(false);
    return m_pictureBox;
}

// Runs once, from the constructor, not each time the form is shown. The copy count comes from the
// same settings key that save() writes, so the last count used is offered again.
void Txs_xs_frm::FormShow()
{
    m_copies->setText(m_dm.settings().readString(QStringLiteral("打印"), QStringLiteral("打印份数"),
                                                 QStringLiteral("1")));
    fillHandlerPicker();
    refreshLines();
    refreshTotals();
    // The first scan lands in the barcode box without a click.
    m_barcode->setFocus();
}

// The combo box and m_staffIds must stay in the same order, because input() finds the staff id by
// the picker's current index.
void Txs_xs_frm::fillHandlerPicker()
{
    Shared::FillHandlerPicker(m_dm, m_handler, m_staffIds);
}

goods::PickerCaller Txs_xs_frm::caller() const
{
    return goods::PickerCaller::MemberConsumption;
}

void Txs_xs_frm::goodsPicked(const goods::GoodsRow& goods)
{
    try {
        Txs_xz_frm dialog(m_dm, this);
        dialog.setReduction(m_draft.reduction());
        const auto choice =
            forms::choosePickedLine(m_dm, dialog, goods, m_draft.lines(), m_draft.terms());
        // No choice means the draft keeps its lines as they were, and nothing needs refreshing.
        if (!choice)
            return;
        if (choice->replaces >= 0)
            m_draft.replaceLine(choice->replaces, choice->line);
        else
            m_draft.addLine(choice->line);
        // A replaced line keeps its index. An added line is the last one: with three lines before,
        // the draft now holds four and index 3 is selected.
        refreshLines(choice->replaces >= 0 ? choice->replaces : int(m_draft.lines().size()) - 1);
        refreshTotals();
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
}

// These rows carry the draft's own field values, without the stored amount and the points that
// refreshLines() puts into the grid rows.
QList<QVariantMap> Txs_xs_frm::lines() const
{
    QList<QVariantMap> rows;
    for (const sales::SaleLine& line : m_draft.lines())
        rows << sales::lineFields(line);
    return rows;
}

// No index is passed on, so refreshLines() selects no row once the lines are gone.
void Txs_xs_frm::dropLinesFrom(int count)
{
    m_draft.dropLinesFrom(count);
    refreshLines();
    refreshTotals();
}

// A refused scan shows its message and empties the box. A good one leaves the code selected, so
// the next scan replaces it instead of being appended, and makes the line it touched current.
void Txs_xs_frm::sEdit1Enter()
{
    try {
        const sales::ScanResult scan = m_draft.scanBarcode(m_dm, m_barcode->text());
        if (!scan.ok) {
            kit::messenger().show(scan.message);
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

void Txs_xs_frm::btnAddClick()
{
    // The form passes itself twice: once as the widget and once as the client whose goodsPicked(),
    // lines() and dropLinesFrom() serve the picker.
    goods::openGoodsPicker(this, *this);
}

void Txs_xs_frm::btnEditClick()
{
    const int index = currentLine();
    if (index < 0)
        return;
    // The dialog works on a copy, so closing it without accepting leaves the draft unchanged.
    const sales::SaleLine line = m_draft.lines()[index];
    Txs_xz_frm dialog(m_dm, this);
    dialog.setNote(SaleLineDialog::Note::EditLine);
    dialog.setReduction(m_draft.reduction());
    dialog.setEditing(true);
    // The helper is neither shown nor changed here.
    dialog.setLine(line, false);
    if (kit::runModal(dialog) != QDialog::Accepted)
        return;
    m_draft.replaceLine(index, dialog.line());
    refreshLines(index);
    refreshTotals();
}

void Txs_xs_frm::btnDeleteClick()
{
    const int index = currentLine();
    if (index < 0)
        return;
    m_draft.removeLine(index);
    // The index now belongs to the line that followed, or must step back if the last line went:
    // with three lines, deleting index 2 gives min(2, 1) = 1. Deleting the only line gives -1,
    // which selects nothing.
    refreshLines(std::min(index, int(m_draft.lines().size()) - 1));
    refreshTotals();
}

void Txs_xs_frm::btnDesignClick()
{
    report::Report receipt;
    if (receipt.load(sales::memberSaleReceipt))
        receipt.design(this);
}

// Returning true ends the handling of a key here. The amount and grid branches fall through to the
// base class instead, so their events are observed and not swallowed.
bool Txs_xs_frm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_barcode && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The barcode box keeps the focus for the next scan.
        if (isEnter(key)) {
            sEdit1Enter();
            return true;
        }
        // F5 opens the drawer at any time, whatever the drawer setting says.
        if (key->key() == Qt::Key_F5) {
            sales::saleOutputs().openCashDrawer(m_dm);
            return true;
        }
    }
    // By the time a key is released the box has taken it in, so its text includes the new digit.
    // On the key press it would still be the old text.
    if (watched == m_amount && event->type() == QEvent::KeyRelease)
        showTypedPoints();
    if (watched == m_amount && event->type() == QEvent::FocusOut)
        showPoints();
    // Leaving the grid writes the total of the lines into the amount box, even over an amount
    // typed by hand.
    if (watched == m_grid->view() && event->type() == QEvent::FocusOut)
        refreshTotals();
    return EnterDialog::eventFilter(watched, event);
}

// Turns the grid's current row into an index in the draft, or -1 when there is none. The source
// row can be used directly because refreshLines() appends one row per line in draft order; the
// range check also covers an empty draft.
int Txs_xs_frm::currentLine() const
{
    const int row = m_grid->currentSourceRow();
    return row >= 0 && row < m_draft.lines().size() ? row : -1;
}

// Rebuilds every grid row from the draft. The points are fetched first because the rows show them,
// and they stay in m_linePoints for showTypedPoints(). After a database error that list is
// emptied, and value(i) then yields 0 for each line instead of reading past the end.
void Txs_xs_frm::refreshLines(int current)
{
    try {
        m_linePoints = m_draft.linePoints(m_dm);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        m_linePoints.clear();
    }
    grid::ListModel* model = m_grid->model();
    model->clearRows();
    const QList<sales::SaleLine>& lines = m_draft.lines();
    for (int i = 0; i < lines.size(); ++i) {
        QVariantMap row = sales::lineFields(lines[i]);
        // The amount as it will be stored, so the lines add up to the amount box.
        row.insert(QStringLiteral("jine"), sales::storedLine(lines[i]).jine);
        row.insert(QStringLiteral("spjf"), m_linePoints.value(i));
        model->appendRow(row);
    }
    m_commission->setText(sales::plainNumber(m_draft.technicianCommission()));
    // The caller gives a position in the draft, but the grid selects by view row, so the index is
    // converted. A negative one selects nothing.
    if (current >= 0)
        m_grid->setCurrentViewRow(model->viewRow(current));
}

// Replaces whatever stands in the amount box, so it belongs after a change to the lines and not
// after typing in that box.
void Txs_xs_frm::refreshTotals()
{
    m_amount->setText(sales::plainNumber(m_draft.total()));
    m_commission->setText(sales::plainNumber(m_draft.technicianCommission()));
    showPoints();
}

void Txs_xs_frm::showPoints()
{
    try {
        // When the draft offers no points, the box keeps what it shows, including points entered
        // by hand.
        if (const auto points = m_draft.points(m_dm))
            m_points->setText(sales::plainNumber(*points));
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
}

// Runs at each key release in the amount box. Unlike showPoints() it hands the draft no database
// access and works from the line points that refreshLines() left in m_linePoints.
void Txs_xs_frm::showTypedPoints()
{
    const double typed = kit::numberOr(m_amount->text());
    if (const auto points = m_draft.pointsWhileTyping(typed, m_linePoints))
        m_points->setText(sales::plainNumber(*points));
}

// checkedId() is -1 when no button is checked, and the first kind is used then. The button ids
// double as positions in paymentKindItems(), so the two must stay in step.
QString Txs_xs_frm::paymentKindCaption() const
{
    const int id = m_paymentKinds->checkedId();
    return sales::paymentKindItems().value(id < 0 ? 0 : id);
}

// The draft gets the new kind before the refresh, because refreshLines() asks it for the line
// points again. The current line stays selected.
void Txs_xs_frm::paymentKindChanged()
{
    m_draft.setPaymentKind(paymentKindCaption());
    refreshLines(currentLine());
}

void Txs_xs_frm::btnCancelClick()
{
    reject();
}

void Txs_xs_frm::btnConfirmClick()
{
    // A second press while a save runs does nothing.
    if (m_busy)
        return;
    m_busy = true;
    // Whatever stopped a sale short of its commit wrote nothing, so it may be
    // tried again; a saved sale leaves the button inert while the form closes.
    m_busy = save();
}

// Gathers the boxes, the hidden ones included. The amount and points arrive already checked by
// save(), which also adds the picture afterwards.
sales::MemberSaleInput Txs_xs_frm::input(double amount, double points) const
{
    sales::MemberSaleInput input;
    input.amount = amount;
    input.points = points;
    input.description = m_description->toPlainText();
    input.spec = m_spec->text();
    input.model = m_model->text();
    for (int i = 0; i < 4; ++i)
        input.others[size_t(i)] = m_others[size_t(i)]->text();
    input.bought = m_bought->dateTime();
    input.installed = m_installed->dateTime();
    input.billNo = m_billNo->text();
    // With nobody selected the index is -1, the lookup falls back to "0" and the handler id
    // becomes 0.
    input.handlerId = m_staffIds.value(m_handler->currentIndex(), QStringLiteral("0")).toInt();
    input.rating = m_rating->currentIndex();
    return input;
}

// Goes through amount, content, points, picture and payment before anything is written as a sale.
// A false return at any of them leaves the draft and the boxes as they are, and btnConfirmClick()
// then clears m_busy.
bool Txs_xs_frm::save()
{
    // The copies go to the settings first, as the shop expects; a failed
    // write leaves data/sys.ini as it was, so the sale goes on after saying so.
    const int copies = kit::parseInteger(m_copies->text()).value_or(1);
    if (!m_dm.settings().writeString(QStringLiteral("打印"), QStringLiteral("打印份数"),
                                     QString::number(copies)))
        kit::messenger().warn(settingsNotSaved);

    // The sale takes the amount from the box, not from m_draft.total(), so an amount typed by hand
    // is what gets paid and saved.
    const core::Result<double> amount = sales::saleAmount(m_amount->text());
    if (!amount) {
        kit::messenger().show(amount.message());
        return false;
    }
    // Refused before any payment dialog opens.
    if (const core::Outcome content = sales::checkSaleHasContent(m_draft.lines(), amount.value());
        !content) {
        kit::messenger().show(content.message());
        return false;
    }
    const core::Result<double> points = sales::salePoints(m_points->text());
    if (!points) {
        kit::messenger().show(points.message());
        return false;
    }
    sales::MemberSaleInput entered = input(amount.value(), points.value());
    // This call fills entered.photoJpeg, so it has to come before the sale record is built from
    // entered.
    if (!m_pictureBox->asJpeg(entered.photoJpeg)) {
        kit::messenger().error(QStringLiteral("本次发型图片无法保存为JPEG"));
        return false;
    }

    std::optional<sales::jzmx> payment;
    try {
        forms::PaymentRequest request;
        request.kind = paymentKindCaption();
        request.due = amount.value();
        request.toPay = amount.value();
        request.hasCard = m_member.customer().hasCard();
        request.balance = m_member.ye;
        request.vouchers = m_member.DaiJQ;
        request.password = forms::memberPasswordStep(m_dm, m_member.id);
        payment = forms::takePayment(m_dm.settings(), request, this);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    // The payment is empty when none was taken and also after the error caught above, so this one
    // test stops both cases before the save.
    if (!payment)
        return false;

    const sales::MemberSaleRecord sale =
        sales::memberSaleRecord(m_draft, m_member, entered, *payment);
    const core::Result<sales::SavedSale> saved =
        sales::saveMemberSale(sales::writeContext(m_dm), sale);
    if (!saved) {
        // Refused or failed, everything was rolled back: the lines stay for
        // another try.
        if (saved.outcome().isFailed())
            kit::messenger().error(saved.message());
        else
            kit::messenger().show(saved.message());
        return false;
    }
    // member() hands out these balances, so they are set to what the save returned.
    m_member.ye = saved->balanceAfter;
    m_member.DaiJQ = saved->vouchersAfter;

    const QString warning = sales::finishMemberSale(
        m_dm, sale, saved.value(), {m_handler->currentText(), paymentKindCaption()}, copies);
    // The draft is cleared only now that the sale is saved; on the refusals above its lines had to
    // stay.
    m_draft.clear();
    refreshLines();
    refreshTotals();
    // Saved is saved: whatever happened to the message, the receipt or the
    // drawer, the form closes, so the sale cannot be entered twice.
    if (!warning.isEmpty())
        kit::messenger().warn(warning);
    accept();
    return true;
}
