/*
 * Edits one card kind and saves it from within the dialog. The constructor builds the widgets with
 * the defaults for a new kind, then showRow overwrites them when a stored kind was given. On OK,
 * input() gathers the raw texts and button ids, and the members functions check and store them;
 * the dialog closes as accepted only after a successful save, with the key in m_savedId. The
 * button ids double as the rule and mode values of the kind, so captions and ids have to stay in
 * step.
 */
#include "members/forms/Thycard_add_frm.h"

#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Money.h"
#include "kit/forms/PlainButton.h"
#include "members/forms/Controls.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using members::forms::lineEdit;

namespace
{

// A radio group of captions, the first choice id 0.
QGroupBox* radioGroup(const QString& title, const QString& name, const QStringList& captions,
                      QButtonGroup* group, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions[i], box);
        // Names follow the id, such as rgRemainder0 and rgRemainder1.
        radio->setObjectName(name + QString::number(i));
        // The position in captions becomes the button id, which input() hands on and showRow looks
        // up. Reordering the captions would change the meaning of stored values.
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    return box;
}

// Discount rates show two decimals, unless a stored rate holds more.
QString discountText(double rate)
{
    // A rate of 0.8 shows as 0.80, while 0.875 differs from its two-decimal rounding and shows as
    // 0.875, so saving an unchanged kind does not cut it.
    return money::equal(money::roundTo(rate, 2), rate) ? QString::number(rate, 'f', 2)
                                                       : QString::number(rate);
}
} // namespace

Thycard_add_frm::Thycard_add_frm(std::optional<members::CardKind> stored, QWidget* parent)
    : QDialog(parent), m_stored(std::move(stored))
{
    setObjectName(QStringLiteral("hycard_add_frm"));
    const QString title = m_stored ? QStringLiteral("修改卡类型") : QStringLiteral("增加卡类型");
    setWindowTitle(title);
    auto* titlePanel = new QLabel(title, this);
    titlePanel->setObjectName(QStringLiteral("pnlTitle"));
    titlePanel->setAlignment(Qt::AlignCenter);
    titlePanel->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px;"));

    m_name = lineEdit(QStringLiteral("edtName"), {}, this);
    m_rate = lineEdit(QStringLiteral("edtRate"), QStringLiteral("100"), this);
    // Digits and points only; whether the text is a number is checked on saving.
    m_rate->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_rate));
    m_remainder = new QButtonGroup(this);
    QGroupBox* remainderBox = radioGroup({}, QStringLiteral("rgRemainder"),
                                         members::remainderRuleCaptions(), m_remainder, this);
    // Preselected for a new kind; it also stays when a stored rule matches no button.
    m_remainder->button(1)->setChecked(true);
    m_lower = lineEdit(QStringLiteral("edtLower"), {}, this);
    m_upper = lineEdit(QStringLiteral("edtUpper"), {}, this);

    auto* priceBox = new QGroupBox(QStringLiteral("价格优惠设置"), this);
    priceBox->setObjectName(QStringLiteral("gbPrice"));
    m_discountMode = new QButtonGroup(this);
    QGroupBox* modeBox = radioGroup(
        {}, QStringLiteral("rgDiscountMode"),
        {QStringLiteral("按折扣率优惠"), QStringLiteral("按会员价优惠")}, m_discountMode, priceBox);
    modeBox->setFlat(true);
    m_discountMode->button(members::byDiscountRate)->setChecked(true);
    m_discountBox = new QGroupBox(QStringLiteral("折扣"), priceBox);
    m_discountBox->setObjectName(QStringLiteral("gbDiscount"));
    m_serviceDiscount =
        lineEdit(QStringLiteral("edtServiceDiscount"), QStringLiteral("1.00"), this);
    m_stockDiscount = lineEdit(QStringLiteral("edtStockDiscount"), QStringLiteral("1.00"), this);
    // Adding the edits to this layout makes m_discountBox their parent, although they were created
    // on the dialog; that is why disabling the box disables them too.
    auto* discountLayout = new QGridLayout(m_discountBox);
    discountLayout->addWidget(new QLabel(QStringLiteral("服务项目折扣："), m_discountBox), 0, 0);
    discountLayout->addWidget(m_serviceDiscount, 0, 1);
    discountLayout->addWidget(new QLabel(QStringLiteral("计库存商品折扣："), m_discountBox), 1, 0);
    discountLayout->addWidget(m_stockDiscount, 1, 1);
    auto* priceLayout = new QHBoxLayout(priceBox);
    priceLayout->addWidget(modeBox);
    priceLayout->addWidget(m_discountBox);

    const auto [ok, cancel] = kit::confirmAndCancel(this, {.confirm = QStringLiteral("btnOk")});

    auto* grid = new QGridLayout(this);
    grid->addWidget(titlePanel, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("会员卡类型："), this), 1, 0);
    grid->addWidget(m_name, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("消费："), this), 2, 0);
    grid->addWidget(m_rate, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("元积一分"), this), 2, 3);
    grid->addWidget(remainderBox, 3, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("积分下限："), this), 4, 0);
    grid->addWidget(m_lower, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("积分上限："), this), 4, 2);
    grid->addWidget(m_upper, 4, 3);
    grid->addWidget(new QLabel(QStringLiteral("-1表示无穷大"), this), 5, 2, 1, 2);
    grid->addWidget(priceBox, 6, 0, 1, 4);
    grid->addWidget(ok, 7, 2);
    grid->addWidget(cancel, 7, 3);

    connect(m_discountMode, &QButtonGroup::idClicked, this, &Thycard_add_frm::discountModeChanged);
    connect(ok, &QPushButton::clicked, this, &Thycard_add_frm::btnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    if (m_stored)
        showRow(*m_stored);
    // idClicked reports user clicks only, not setChecked, so the enabled state has to be set once
    // by hand, after showRow may have changed the mode.
    discountModeChanged();
}

void Thycard_add_frm::showRow(const members::CardKind& kind)
{
    m_name->setText(kind.name);
    m_rate->setText(QString::number(kind.rate));
    // button() returns null for an id outside the group; the default choice then stays checked.
    if (QAbstractButton* rule = m_remainder->button(kind.remainderRule))
        rule->setChecked(true);
    m_lower->setText(QString::number(kind.lower));
    m_upper->setText(QString::number(kind.upper));
    if (QAbstractButton* mode = m_discountMode->button(kind.discountMode))
        mode->setChecked(true);
    m_serviceDiscount->setText(discountText(kind.serviceDiscount));
    m_stockDiscount->setText(discountText(kind.stockDiscount));
}

void Thycard_add_frm::discountModeChanged()
{
    // Only the box is greyed; the discount texts stay, and input() still passes them on in the
    // other mode.
    m_discountBox->setEnabled(m_discountMode->checkedId() == members::byDiscountRate);
}

members::CardKindInput Thycard_add_frm::input() const
{
    // Numbers are passed as typed, without parsing or trimming; that is left to addCardKind and
    // changeCardKind.
    members::CardKindInput in;
    in.name = m_name->text();
    in.rate = m_rate->text();
    in.remainderRule = m_remainder->checkedId();
    in.discountMode = m_discountMode->checkedId();
    in.serviceDiscount = m_serviceDiscount->text();
    in.stockDiscount = m_stockDiscount->text();
    in.lower = m_lower->text();
    in.upper = m_upper->text();
    return in;
}

void Thycard_add_frm::btnOkClick()
{
    // A change also passes the kind as it was given to the dialog, beside the new input.
    const core::Result<int> saved = m_stored ? members::changeCardKind(dm(), *m_stored, input())
                                             : members::addCardKind(dm(), input());
    if (!saved) {
        // The dialog stays open with the entries intact, so the user can correct them and press OK
        // again.
        core::showOutcome(saved.outcome());
        return;
    }
    m_savedId = saved.value();
    accept();
}

void Thycard_add_frm::keyPressEvent(QKeyEvent* event)
{
    // QDialog would let Enter press the default button; here it moves to the next field instead,
    // so going through the fields with Enter does not save halfway.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
