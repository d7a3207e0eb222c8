/*
 * Edits the price, discount and quantity of one return line. setLine() keeps a copy of the line
 * and fills the boxes, and a change in a box recalculates the total on display. Confirming checks
 * the three figures, writes them into the copy and has its amount worked out again; the caller
 * then fetches it with line(). The total and the category discount are for display and are not
 * written back, and cancelling leaves the copy as it was given.
 */
#include "sales/forms/Tkhth_xz_frm.h"

#include "kit/Messenger.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "sales/CustomerReturn.h"
#include "sales/NumberText.h"
#include "sales/forms/AmountBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString badPrice = QStringLiteral("请输入正确的单价");
const QString badDiscount = QStringLiteral("请输入正确的折扣");
const QString badQuantity = QStringLiteral("请输入大于0的数量");
} // namespace

Tkhth_xz_frm::Tkhth_xz_frm(const sales::Rounding& rounding, QWidget* parent)
    : EnterDialog(parent), m_rounding(rounding)
{
    setObjectName(QStringLiteral("khth_xz_frm"));
    setWindowTitle(QStringLiteral("客户退货选择"));
    auto* layout = new QVBoxLayout(this);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lbltext"));
    layout->addWidget(m_text);

    auto* fields = new QFormLayout;
    m_price = forms::amountBox(this, "edtdanjia");
    m_discount = forms::amountBox(this, "edtzhekou");
    m_quantity = forms::amountBox(this, "edtshuliang");
    m_total = forms::amountBox(this, "edtjine");
    m_total->setReadOnly(true);
    m_category = forms::amountBox(this, "RzEdit1");
    // Discount, quantity and category start at 1, the neutral factor, so a price typed alone shows
    // as the total.
    m_discount->setText(QStringLiteral("1"));
    m_quantity->setText(QStringLiteral("1"));
    m_category->setText(QStringLiteral("1"));
    fields->addRow(QStringLiteral("单价："), m_price);
    fields->addRow(QStringLiteral("折扣："), m_discount);
    fields->addRow(QStringLiteral("数量："), m_quantity);
    fields->addRow(QStringLiteral("总价："), m_total);
    fields->addRow(QStringLiteral("商品类别折扣："), m_category);
    layout->addLayout(fields);
    // Connected only after all the boxes exist and have their first text, since refreshTotal()
    // reads every one of them. The call at the end of the constructor fills the total for the
    // first time.
    for (QLineEdit* box : {m_price, m_discount, m_quantity, m_category})
        connect(box, &QLineEdit::textChanged, this, &Tkhth_xz_frm::refreshTotal);

    auto* buttons = new QHBoxLayout;
    const auto [confirm, cancel] =
        confirmAndCancel([this] { btnConfirmClick(); }, [this] { reject(); });
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    refreshTotal();
}

void Tkhth_xz_frm::setNote(Note note)
{
    switch (note) {
    case Note::NewLine:
        m_text->setText(QStringLiteral("请确认该商品的信息"));
        // Clears the red of ExistingLine in case the same dialog is given another note.
        m_text->setStyleSheet({});
        break;
    case Note::ExistingLine:
        m_text->setText(QStringLiteral("该商品已经存在，请选择要修改的内容"));
        m_text->setStyleSheet(QStringLiteral("color: red"));
        break;
    case Note::EditLine:
        m_text->setText(QStringLiteral("请填写要修改的内容"));
        m_text->setStyleSheet({});
        break;
    }
}

void Tkhth_xz_frm::setLine(const sales::SaleLine& line, bool showCategory)
{
    // The whole line is kept, so fields without a box here, such as the goods id, come back
    // unchanged through line().
    m_line = line;
    m_price->setText(sales::plainNumber(line.danjia));
    m_discount->setText(sales::plainNumber(line.zhekou));
    m_quantity->setText(sales::plainNumber(line.shuliang));
    if (showCategory)
        m_category->setText(sales::plainNumber(line.flzhekou));
    // textChanged stays silent when the new text equals the old, so the total is refreshed once
    // more explicitly.
    refreshTotal();
}

// Multiplies step by step, rounding after each factor, and cuts the result by the rounding
// settings last. Quantity 3, price 1.25, discount 0.9 and category 0.8 give 3.75, then 3.375, then
// 2.7 before the cut.
double Tkhth_xz_frm::shownTotal(double price, double discount, double quantity, double category,
                                const sales::Rounding& rounding)
{
    const double total =
        money::round4(money::round4(money::round4(quantity * price) * discount) * category);
    return sales::cutAmount(total, rounding);
}

void Tkhth_xz_frm::refreshTotal()
{
    // Text that is no number counts as 0 here, so half-typed input raises no message;
    // btnConfirmClick() is where it gets refused.
    const auto value = [](QLineEdit* box) { return kit::parseNumber(box->text()).value_or(0); };
    m_total->setText(sales::plainNumber(shownTotal(
        value(m_price), value(m_discount), value(m_quantity), value(m_category), m_rounding)));
}

void Tkhth_xz_frm::btnConfirmClick()
{
    // The boxes take no sign, so what is left to refuse is text that is no
    // number (or too large): it never becomes a silent 0 or 1.
    const auto read = [](QLineEdit* box, const QString& message) -> std::optional<double> {
        const auto number = kit::parseNumber(box->text());
        if (!number || *number < 0) {
            kit::messenger().show(kit::numberRefusal(box->text(), message));
            box->setFocus();
            return std::nullopt;
        }
        return number;
    };
    const auto price = read(m_price, badPrice);
    if (!price)
        return;
    const auto discount = read(m_discount, badDiscount);
    if (!discount)
        return;
    const auto quantity = read(m_quantity, badQuantity);
    if (!quantity)
        return;
    // Tested at two decimals: 0.004 rounds to 0 and is refused, while 0.01 passes. Price and
    // discount may be 0.
    if (money::compare(money::roundTo(*quantity, 2), 0) <= 0) {
        kit::messenger().show(badQuantity);
        m_quantity->setFocus();
        return;
    }
    // The copy is first touched here, after every check, so a refused confirm leaves it whole. The
    // amount is refreshed last because it depends on these figures.
    m_line.danjia = *price;
    m_line.zhekou = *discount;
    m_line.shuliang = *quantity;
    sales::refreshReturnAmount(m_line);
    accept();
}
