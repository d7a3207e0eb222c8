/*
 * Lets the operator enter the price, quantity, discounts and staff shares of one sale line. The
 * caller loads the line and its goods before showing the dialog; from then on the boxes hold the
 * working values, and an edited figure is read back through figures() to give a new amount and new
 * shares for technician and assistant. The helper's amount is kept apart from that. Confirming
 * refreshes the amount, checks the helper's share and the stock and then accepts, after which
 * line() builds the result from the widgets, the kept shares and the reduction.
 */
#include "sales/forms/SaleLineDialog.h"

#include "core/Shared.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/AmountKeyFilter.h"
#include "kit/Messenger.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "sales/NumberText.h"
#include "sales/StockCheck.h"
#include "sales/forms/AmountBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
constexpr int lineDecimals = 4;

const QString note = QStringLiteral(
    "注意：如果商品分类折扣与会员折扣同时存在，\n软件会优先使用商品折扣，无商品折扣则自动取\n"
    "会员折扣，如需两种折扣，可勾选折上折。");

double numberIn(const QLineEdit* box)
{
    return kit::numberOr(box->text());
}

// The discount boxes hold a factor up to 1.
double discountIn(const QLineEdit* box)
{
    // A typed 1.2 counts as 1 at once, even while the box still shows 1.2.
    return qBound(0.0, numberIn(box), 1.0);
}
} // namespace

SaleLineDialog::SaleLineDialog(Tdm& dm, sales::LineDialogKind kind, QWidget* parent)
    : EnterDialog(parent), m_dm(dm), m_kind(kind), m_rounding(sales::readRounding(dm.settings()))
{
    setWindowTitle(QStringLiteral("销售选择"));
    // Entry 0 is the empty choice with id 0. The two lists run in parallel and a picker's index
    // leads to the id, so they must grow together.
    m_staffIds << QStringLiteral("0");
    m_staffNames << QString();
    try {
        // The local lists are joined on only after the load has succeeded, so a failed read leaves
        // just the empty entry and the dialog still opens.
        QStringList ids, names;
        Shared::LoadStaffLists(m_dm, ids, names);
        m_staffIds << ids;
        m_staffNames << names;
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    // Must follow the staff lists, because the pickers are filled from them here.
    build();
}

void SaleLineDialog::build()
{
    auto* heading = new QLabel(QStringLiteral("-----销售选择-----"), this);
    heading->setAlignment(Qt::AlignCenter);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("lbltext"));

    // Four decimals, as money keeps them: a quantity of 0.125 or a discount
    // of 0.875 can be typed, and the line stores them to the cent.
    m_price = forms::amountBox(this, "edtdanjia", lineDecimals);
    m_categoryDiscount = forms::amountBox(this, "edt_spzk", lineDecimals);
    m_memberDiscount = forms::amountBox(this, "edtzhekou", lineDecimals);
    m_quantity = forms::amountBox(this, "edtshuliang", lineDecimals);
    m_quantity->setText(QStringLiteral("1"));
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("edtjine"));
    m_amount->setReadOnly(true);
    for (QLineEdit* box : {m_categoryDiscount, m_memberDiscount})
        box->setText(sales::numberWithDecimals(1));

    const char* pickerNames[] = {"cbbzyxm", "cbbzyxm2", "cbbzyxm3"};
    // Role 0 is the technician, 1 the assistant and 2 the helper. The same number indexes
    // m_pickers and is passed to CalcCommission; m_base has places for the first two only.
    for (int role = 0; role < 3; ++role) {
        auto* picker = new QComboBox(this);
        picker->setObjectName(QString::fromLatin1(pickerNames[role]));
        picker->addItems(m_staffNames);
        picker->setCurrentIndex(0);
        m_pickers[role] = picker;
    }

    QWidget* helperBox = nullptr;
    // Just one of m_helperText and m_helperNumber is made. The other stays null, and the later
    // code tells the variants apart by that.
    if (m_kind == sales::LineDialogKind::SaleForm) {
        m_helperText = forms::amountBox(this, "RzEdit1");
        m_helperText->setText(QStringLiteral("0"));
        helperBox = m_helperText;
    } else {
        m_helperNumber = new QDoubleSpinBox(this);
        m_helperNumber->setObjectName(QStringLiteral("RzNumericEdit1"));
        m_helperNumber->setRange(0, 99999999);
        m_helperNumber->setDecimals(2);
        m_helperNumber->setButtonSymbols(QAbstractSpinBox::NoButtons);
        helperBox = m_helperNumber;
    }

    m_doubleDiscount = new QCheckBox(QStringLiteral("折上折"), this);
    m_doubleDiscount->setObjectName(QStringLiteral("ck_dzk"));
    m_accumulate = new QCheckBox(QStringLiteral("累计"), this);
    m_accumulate->setObjectName(QStringLiteral("chbLeiJ"));
    m_accumulate->setChecked(true);

    const auto [confirm, cancel] =
        confirmAndCancel([this] { btnConfirmClick(); }, [this] { btnCancelClick(); });

    auto* helperLabel = new QLabel(QStringLiteral("小工："), this);
    auto* helperUnit = new QLabel(QStringLiteral("元"), this);
    m_helperWidgets = {helperLabel, m_pickers[2], helperBox, helperUnit};

    auto* grid = new QGridLayout(this);
    grid->addWidget(heading, 0, 0, 1, 4);
    grid->addWidget(m_note, 1, 0, 1, 4);
    int row = 2;
    const auto addRow = [&](const QString& caption, QWidget* field) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(field, row, 1, 1, 3);
        ++row;
    };
    addRow(QStringLiteral("单价："), m_price);
    addRow(QStringLiteral("商品折扣："), m_categoryDiscount);
    addRow(QStringLiteral("会员折扣："), m_memberDiscount);
    addRow(QStringLiteral("数量："), m_quantity);
    addRow(QStringLiteral("总价："), m_amount);
    addRow(QStringLiteral("技师："), m_pickers[0]);
    addRow(QStringLiteral("助理："), m_pickers[1]);
    grid->addWidget(helperLabel, row, 0);
    grid->addWidget(m_pickers[2], row, 1);
    grid->addWidget(helperBox, row, 2);
    grid->addWidget(helperUnit, row, 3);
    ++row;
    grid->addWidget(m_doubleDiscount, row, 0, 1, 2);
    grid->addWidget(m_accumulate, row, 2, 1, 2);
    ++row;
    grid->addWidget(new QLabel(note, this), row++, 0, 1, 4);
    grid->addWidget(confirm, row, 1);
    grid->addWidget(cancel, row, 2);

    // The helper's share is an amount of money, typed to the cent.
    if (m_helperText)
        forms::installAmountKeyFilter(m_helperText);

    // textEdited fires for the operator's typing but not for setText, so loading a line does not
    // work its shares out anew.
    for (QLineEdit* box : {m_price, m_quantity, m_categoryDiscount, m_memberDiscount})
        connect(box, &QLineEdit::textEdited, this, &SaleLineDialog::figuresChanged);
    // The limit of 1 is enforced on leaving the box, so the text does not change under the
    // operator while he types.
    for (QLineEdit* box : {m_categoryDiscount, m_memberDiscount})
        connect(box, &QLineEdit::editingFinished, this, [this, box] { discountLeft(box); });
    if (m_helperNumber)
        connect(m_helperNumber, &QDoubleSpinBox::editingFinished, this,
                &SaleLineDialog::recalcAmount);
    // clicked, unlike toggled, stays silent when setLine sets the tick.
    connect(m_doubleDiscount, &QCheckBox::clicked, this, &SaleLineDialog::figuresChanged);
    for (int role = 0; role < 3; ++role)
        connect(m_pickers[role], &QComboBox::currentIndexChanged, this,
                [this, role] { pickerChanged(role); });
}

void SaleLineDialog::setNote(Note kind)
{
    switch (kind) {
    case Note::NewLine:
        m_note->setText(QStringLiteral("请确认该商品的信息"));
        m_note->setStyleSheet(QString());
        break;
    case Note::ExistingLine:
        m_note->setText(QStringLiteral("该商品已经存在，请选择要修改的内容"));
        m_note->setStyleSheet(QStringLiteral("color: red;"));
        break;
    case Note::EditLine:
        m_note->setText(QStringLiteral("请填写要修改的内容"));
        m_note->setStyleSheet(QString());
        break;
    }
}

// Loads all boxes before the amount is worked out at the end, since recalcAmount reads them and
// not the line.
void SaleLineDialog::setLine(const sales::SaleLine& line, bool withHelper)
{
    m_line = line;
    m_withHelper = withHelper;
    m_price->setText(sales::numberWithDecimals(line.danjia));
    m_quantity->setText(sales::plainNumber(line.shuliang));
    m_memberDiscount->setText(sales::numberWithDecimals(line.zhekou));
    m_categoryDiscount->setText(sales::numberWithDecimals(line.flzhekou));
    m_doubleDiscount->setChecked(line.DoubleZK);
    // Putting the pickers on the line's staff is no change of staff: the
    // line's shares stay as they are.
    m_base = {line.zytcBase, line.zytc2Base};
    selectStaff(m_pickers[0], line.zyid);
    selectStaff(m_pickers[1], line.zyid2);
    if (withHelper) {
        selectStaff(m_pickers[2], line.zyid3);
        setHelperValue(line.zytc3);
    }
    for (QWidget* widget : m_helperWidgets)
        widget->setVisible(withHelper);
    recalcAmount();
}

void SaleLineDialog::setPickedGoods(const goods::GoodsRow& goods)
{
    m_goods = goods;
    m_hasPickedGoods = true;
}

void SaleLineDialog::setEditing(bool editing)
{
    m_editing = editing;
}

void SaleLineDialog::setReduction(const sales::CommissionReduction& reduction)
{
    m_reduction = reduction;
}

void SaleLineDialog::setRounding(const sales::Rounding& rounding)
{
    m_rounding = rounding;
    recalcAmount();
}

// Replaces the reduction as well, so a setReduction called afterwards would override the one for
// counts. The price can no longer be typed but is still filled by setLine.
void SaleLineDialog::setCountGoods(int goodsId)
{
    m_countMode = true;
    m_countGoodsId = goodsId;
    m_reduction = sales::countReduction();
    m_price->setReadOnly(true);
    m_categoryDiscount->setEnabled(false);
    m_memberDiscount->setEnabled(false);
}

sales::SaleLine SaleLineDialog::line() const
{
    // Starting from the loaded line carries over what the dialog does not show, such as the goods
    // id and type.
    sales::SaleLine result = m_line;
    const sales::LineFigures current = figures();
    result.danjia = current.price;
    result.shuliang = current.quantity;
    result.zhekou = current.memberDiscount;
    result.flzhekou = current.categoryDiscount;
    result.DoubleZK = current.doubleDiscount;
    result.jine = shownAmount();
    result.zyid = staffIdAt(m_pickers[0]);
    result.zyxm = m_pickers[0]->currentText();
    result.zytcBase = m_base[0];
    result.zyid2 = staffIdAt(m_pickers[1]);
    result.zyxm2 = m_pickers[1]->currentText();
    result.zytc2Base = m_base[1];
    // Without the helper, the helper fields stay as they came in with setLine.
    if (m_withHelper) {
        result.zyid3 = staffIdAt(m_pickers[2]);
        result.zyxm3 = m_pickers[2]->currentText();
        result.zytc3 = m_helper;
    }
    // Applied to the copy, while m_base keeps the unreduced shares, so calling line() again does
    // not reduce them twice.
    sales::applyReduction(result, m_reduction);
    return result;
}

bool SaleLineDialog::accumulate() const
{
    return m_accumulate->isChecked();
}

// A share that cannot be read is reported and becomes 0. The helper's depends on the staff member
// alone, so goods and figures are not used for role 2.
double SaleLineDialog::CalcCommission(const QString& staffId, const QString& goodsId, int role)
{
    try {
        if (role == 2)
            return sales::helperCommission(m_dm, staffId);
        return sales::lineCommission(m_dm, m_kind, staffId, goodsId, role, figures(),
                                     shownAmount());
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return 0;
    }
}

void SaleLineDialog::pickerChanged(int role)
{
    const QString staffId = m_staffIds.value(m_pickers[role]->currentIndex(), QStringLiteral("0"));
    const double share = CalcCommission(staffId, goodsIdText(), role);
    // Choosing a helper overwrites an amount typed before; the other two shares are kept unreduced
    // until line() is called.
    if (role == 2)
        setHelperValue(share);
    else
        m_base[role] = share;
}

void SaleLineDialog::discountLeft(QLineEdit* box)
{
    // Up to 1 the shares are already current from the typing, so the amount is enough. A typed 8.5
    // is replaced by 1 instead, and as setText sends no textEdited, figuresChanged is called
    // directly.
    if (numberIn(box) <= 1) {
        recalcAmount();
        return;
    }
    box->setText(sales::numberWithDecimals(1));
    figuresChanged();
}

// The technician's and assistant's shares are worked from the line's figures
// and amount, so they follow every change of them; the helper's is a fixed
// amount and stays as picked or typed. A line being edited keeps its shares
// until a figure changes.
void SaleLineDialog::figuresChanged()
{
    // Has to come before the shares, because CalcCommission takes the amount from the box this
    // fills.
    recalcAmount();
    for (int role = 0; role < 2; ++role)
        if (staffIdAt(m_pickers[role]) != 0)
            pickerChanged(role);
}

void SaleLineDialog::recalcAmount()
{
    // The box is the only place the amount is held; shownAmount reads it back from there.
    m_amount->setText(sales::plainNumber(sales::lineAmount(figures(), m_rounding)));
}

void SaleLineDialog::showEvent(QShowEvent* event)
{
    // Fills the amount even when the dialog is shown without a setLine before it.
    recalcAmount();
    EnterDialog::showEvent(event);
}

void SaleLineDialog::btnConfirmClick()
{
    // The line takes the amount shown, so it must follow the boxes as they stand.
    recalcAmount();
    double helper = 0;
    // The variants differ in order: the spin box is read before the stock question, the text box
    // after it, so a wrong text is refused only once the stock question is answered.
    if (m_helperNumber && !readHelper(helper))
        return;
    if (!confirmStock())
        return;
    if (m_helperText && !readHelper(helper))
        return;
    // Stored only when every check has passed, so a refused confirmation leaves the earlier share
    // in place.
    m_helper = helper;
    accept();
}

void SaleLineDialog::btnCancelClick()
{
    reject();
}

// True means the confirmation may go on, either because no question is needed or because the
// operator agreed. Count mode is not asked at all.
bool SaleLineDialog::confirmStock()
{
    if (m_countMode)
        return true;
    QString type;
    double stock = 0;
    try {
        // Editing wins over picked goods and reads the stock afresh; a new line uses the stock the
        // picker's row carried. With neither there is nothing to compare.
        if (m_editing) {
            type = m_line.splx;
            stock = sales::currentStock(m_dm, m_line.spbianhao);
        } else if (m_hasPickedGoods) {
            type = m_goods.splx;
            stock = m_goods.shuliang;
        } else {
            return true;
        }
    } catch (const core::SqlError& e) {
        // Without a known stock the line is not confirmed; the dialog stays open for another try.
        kit::messenger().error(e.text());
        return false;
    }
    if (!sales::asksStockQuestion(type, figures().quantity, stock))
        return true;
    return kit::messenger().confirm(sales::stockQuestion, QStringLiteral("提示"));
}

bool SaleLineDialog::readHelper(double& value)
{
    if (m_helperNumber) {
        // The spin box's range starts at 0, so no check for a negative amount is needed here.
        value = money::round4(m_helperNumber->value());
        return true;
    }
    const auto number = kit::parseNumber(m_helperText->text());
    // Text that is no number and a number below zero are both refused, with the focus put back on
    // the box and `value` left untouched.
    if (!number || money::compare(*number, 0) < 0) {
        kit::messenger().error(
            kit::numberRefusal(m_helperText->text(), QStringLiteral("请填写正确的小工提成金额")));
        m_helperText->setFocus();
        return false;
    }
    value = money::round4(*number);
    return true;
}

void SaleLineDialog::setHelperValue(double value)
{
    m_helper = value;
    if (m_helperNumber)
        m_helperNumber->setValue(value);
    else
        m_helperText->setText(sales::plainNumber(value));
}

sales::LineFigures SaleLineDialog::figures() const
{
    // The values go in by position, the member discount before the category discount, which is the
    // reverse of their order on the form. Swapping them would still compile.
    return {numberIn(m_quantity), money::round4(numberIn(m_price)), discountIn(m_memberDiscount),
            discountIn(m_categoryDiscount), m_doubleDiscount->isChecked()};
}

double SaleLineDialog::shownAmount() const
{
    return kit::numberOr(m_amount->text());
}

// Names the goods the shares are worked out for: the count goods first, then the picked goods
// unless a line is being edited, and otherwise the goods of the loaded line.
QString SaleLineDialog::goodsIdText() const
{
    if (m_countMode)
        return QString::number(m_countGoodsId);
    if (!m_editing && m_hasPickedGoods)
        return QString::number(m_goods.id);
    return QString::number(m_line.spbianhao);
}

void SaleLineDialog::selectStaff(QComboBox* picker, int staffId)
{
    const int index = m_staffIds.indexOf(QString::number(staffId));
    // Unblocked, the index change would run pickerChanged and replace the line's stored share with
    // a newly calculated one.
    const QSignalBlocker quiet(picker);
    // Someone no longer in the list lands on the empty entry, so line() gives id 0 for that role.
    picker->setCurrentIndex(index < 0 ? 0 : index);
}

int SaleLineDialog::staffIdAt(const QComboBox* picker) const
{
    // A picker with no current entry has index -1, for which value() returns an empty string and
    // toInt() 0, the same as the empty choice.
    return m_staffIds.value(picker->currentIndex()).toInt();
}
