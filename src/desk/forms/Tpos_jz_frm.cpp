/*
 * Takes one open bill from display to a stored sale. The constructor loads the bill, builds the
 * widgets and then has FormShow fill them. Each change of the discount runs discountChanged, which
 * derives the amount to collect and the points. Confirming runs save, which reads the boxes
 * afresh, asks for the payment, commits, and only then prints and sends the message. All of this
 * hangs on m_bill: without it nothing is derived and nothing can be saved.
 */
#include "desk/forms/Tpos_jz_frm.h"

#include "core/Shared.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/SharedForms.h"
#include "desk/CheckoutSave.h"
#include "desk/forms/Tpos_jz_frm_receipt.h"
#include "kit/Clock.h"
#include "kit/Messenger.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "kit/forms/FileDialogs.h"
#include "kit/forms/PlainButton.h"
#include "sales/MemberSaleDraft.h"
#include "sales/NumberText.h"
#include "sales/Payment.h"
#include "sales/forms/AmountBox.h"
#include "sales/forms/PasswordStep.h"
#include "sales/forms/PictureBox.h"
#include "sales/forms/SaleBoxes.h"
#include "sales/forms/TakePayment.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace
{
constexpr int descriptionLength = 200;
const QString settingsNotSaved = QStringLiteral("设置保存失败");
const QString printSection = QStringLiteral("打印");
const QString copiesKey = QStringLiteral("Pos打印份数");

// Looks the label up in section "hy" of the settings, so an entry there replaces the built-in
// text. The key is read as Latin-1, but the fallback as UTF-8 because it holds Chinese characters.
QString caption(Tdm& dm, const char* key, const char* fallback)
{
    return dm.settings().readString(QStringLiteral("hy"), QString::fromLatin1(key),
                                    QString::fromUtf8(fallback));
}
} // namespace

// Loading can fail in two ways, and both leave m_bill empty. A database error is reported at once,
// while a refusal is kept in `refusal` and shown after the widgets are filled. The dialog is built
// in full either way, because FormShow writes to widgets even without a bill.
Tpos_jz_frm::Tpos_jz_frm(Tdm& dm, int memberId, int billNumber, QWidget* parent)
    : EnterDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("pos_jz_frm"));
    setWindowTitle(QStringLiteral("结账"));
    QString refusal;
    try {
        const core::Result<std::optional<desk::OpenBill>> bill =
            desk::loadOpenBill(dm, memberId, billNumber);
        if (bill)
            m_bill = bill.value();
        else
            refusal = bill.message();
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(buildCustomer(), 1);
    top->addWidget(buildPicture());
    layout->addLayout(top);
    layout->addWidget(buildSale());
    // Must follow the three build calls: it uses the pickers and boxes they create, which are null
    // until then.
    FormShow();
    if (!refusal.isEmpty())
        kit::messenger().show(refusal);
}

QWidget* Tpos_jz_frm::buildCustomer()
{
    auto* box = new QGroupBox(QStringLiteral("会员信息"), this);
    auto* grid = new QGridLayout(box);
    const sales::SaleMember none;
    const sales::SaleMember& c = m_bill ? m_bill->customer : none;
    // The three arrays are read in parallel by index, so an entry added or moved in one must be
    // added or moved in the others, and the loop bound of 8 must follow.
    const char* names[] = {"edthycardno", "edthymingcheng", "edthybkriqi", "edtdianhua",
                           "edtarea",     "edtdizhi",       "edtye",       "edtdaijq"};
    const QString captions[] = {
        caption(m_dm, "cardno", "会员卡号"), caption(m_dm, "mingcheng", "会员姓名"),
        caption(m_dm, "bkriqi", "办卡日期"), caption(m_dm, "dianhua", "电话"),
        caption(m_dm, "area", "描述"),       caption(m_dm, "dizhi", "地址"),
        QStringLiteral("可用余额"),          QStringLiteral("代金券余额")};
    // Without a bill the two balances stay blank instead of showing 0, which would read as a real
    // balance.
    const QString values[] = {c.cardno,
                              c.mingcheng,
                              c.bkriqi,
                              c.dianhua,
                              c.area,
                              c.dizhi,
                              m_bill ? sales::plainNumber(c.ye) : QString(),
                              m_bill ? sales::plainNumber(c.DaiJQ) : QString()};
    for (int i = 0; i < 8; ++i) {
        QLineEdit* field = sales::forms::readOnlyBox(box, names[i]);
        field->setText(values[i]);
        // Two label-and-box pairs share a row: i = 5 lands in row 2, with its label in column 2
        // and its box in column 3.
        grid->addWidget(new QLabel(captions[i] + QStringLiteral("："), box), i / 2, (i % 2) * 2);
        grid->addWidget(field, i / 2, (i % 2) * 2 + 1);
    }
    return box;
}

QWidget* Tpos_jz_frm::buildPicture()
{
    m_pictureBox = new sales::forms::PictureBox(QStringLiteral("imgFaX"), this);
    return m_pictureBox;
}

QWidget* Tpos_jz_frm::buildSale()
{
    auto* panel = new QGroupBox(QStringLiteral("消费信息"), this);
    auto* grid = new QGridLayout(panel);
    // A logical column covers two grid columns, label then box, so column 1 means grid columns 2
    // and 3. The wider rows below therefore span up to four columns.
    const auto labelled = [&](int row, int column, const QString& text, QWidget* field) {
        grid->addWidget(new QLabel(text, panel), row, column * 2);
        grid->addWidget(field, row, column * 2 + 1);
    };

    m_due = sales::forms::readOnlyBox(panel, "edtzjine");
    m_discount = forms::amountBox(panel, "edtjine", 2);
    m_prepaid = sales::forms::readOnlyBox(panel, "edtYuFJinE");
    // Always derived: what is collected must be what the sale records.
    m_toCollect = sales::forms::readOnlyBox(panel, "edtWFJinE");
    m_points = forms::amountBox(panel, "edtjifen");
    labelled(0, 0, QStringLiteral("应收金额："), m_due);
    labelled(0, 1, QStringLiteral("优惠金额："), m_discount);
    labelled(1, 0, QStringLiteral("预付金额："), m_prepaid);
    labelled(1, 1, QStringLiteral("实收金额："), m_toCollect);
    labelled(2, 0, QStringLiteral("积分："), m_points);
    // Connected after m_toCollect and m_points exist, since discountChanged writes to both. The
    // signal also fires when the text is set from code.
    connect(m_discount, &QLineEdit::textChanged, this, &Tpos_jz_frm::discountChanged);

    m_bought = new QDateTimeEdit(kit::clock().now(), panel);
    m_bought->setObjectName(QStringLiteral("dtpbuyriqi"));
    m_bought->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_bought->setCalendarPopup(true);
    labelled(2, 1, QStringLiteral("消费日期："), m_bought);
    m_rating = new QComboBox(panel);
    m_rating->setObjectName(QStringLiteral("cmbKeHPJ"));
    // The order matters beyond the display: save stores the index, so 0 is the first entry and 2
    // the last. Reordering the list would change the meaning of ratings already stored.
    m_rating->addItems({QStringLiteral("满意"), QStringLiteral("一般"), QStringLiteral("不满意")});
    labelled(3, 0, QStringLiteral("客户评价："), m_rating);
    m_handler = new QComboBox(panel);
    m_handler->setObjectName(QStringLiteral("cbbzyxm"));
    labelled(3, 1, QStringLiteral("经办职员："), m_handler);
    m_billNo = new QLineEdit(panel);
    m_billNo->setObjectName(QStringLiteral("edtKeHDH"));
    m_billNo->setMaxLength(50);
    labelled(4, 0, QStringLiteral("单号："), m_billNo);

    m_description = sales::forms::descriptionBox(panel, descriptionLength);
    grid->addWidget(new QLabel(QStringLiteral("消费描述："), panel), 5, 0);
    grid->addWidget(m_description, 5, 1, 1, 3);

    // Sets m_paymentKinds, which paymentKindCaption later uses without a null check.
    QGroupBox* kinds = sales::forms::paymentKindBox(panel, m_paymentKinds);
    grid->addWidget(kinds, 6, 0, 1, 4);

    m_copies = new QLineEdit(panel);
    m_copies->setObjectName(QStringLiteral("edt1"));
    // Admits digits or an empty text, so a minus sign cannot be typed. Zero is possible and means
    // no receipt.
    m_copies->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d*$")), m_copies));
    labelled(7, 0, QStringLiteral("打印份数："), m_copies);

    auto* buttons = new QHBoxLayout;
    const auto [confirm, cancel] =
        confirmAndCancel([this] { btnConfirmClick(); }, [this] { btnCancelClick(); });
    m_confirm = confirm;
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 8, 0, 1, 4);
    return panel;
}

void Tpos_jz_frm::FormShow()
{
    // Fills the picker and m_staffIds together. Save finds the staff id by the picker's row, so
    // the two must keep the same order.
    Shared::FillHandlerPicker(m_dm, m_handler, m_staffIds);
    m_copies->setText(m_dm.settings().readString(printSection, copiesKey, QStringLiteral("1")));
    // A bill that cannot be checked out is shown, never saved.
    m_confirm->setEnabled(m_bill.has_value());
    if (!m_bill)
        return;
    m_due->setText(sales::plainNumber(m_bill->due()));
    m_prepaid->setText(sales::plainNumber(m_bill->prepaid));
    m_discount->setText(QStringLiteral("0"));
    // QLineEdit emits textChanged only when the text differs, so setting "0" may pass silently.
    // This call makes sure the derived boxes are filled on opening.
    discountChanged();
}

// A discount that checkoutDiscount rejects blanks the amount to collect without a message, as this
// runs on every keystroke. Save checks the same text again and shows the reason. The points box
// keeps its last value in that case.
void Tpos_jz_frm::discountChanged()
{
    if (!m_bill)
        return;
    const core::Result<double> discount = desk::checkoutDiscount(m_discount->text(), m_bill->due());
    if (!discount) {
        m_toCollect->clear();
        return;
    }
    const double toCollect =
        desk::amountToCollect(m_bill->due(), discount.value(), m_bill->prepaid);
    m_toCollect->setText(sales::plainNumber(toCollect));
    // Where the points mode yields a figure, it replaces whatever was typed into the points box,
    // so points entered by hand last only until the next change of the discount. Otherwise the box
    // is left alone.
    if (const auto points = desk::earnedPoints(DM_pas::PointsMode, *m_bill, toCollect))
        m_points->setText(sales::plainNumber(*points));
}

// With no button checked, checkedId is -1 and the first payment kind is taken.
QString Tpos_jz_frm::paymentKindCaption() const
{
    const int id = m_paymentKinds->checkedId();
    return sales::paymentKindItems().value(id < 0 ? 0 : id);
}

void Tpos_jz_frm::btnCancelClick()
{
    reject();
}

void Tpos_jz_frm::btnConfirmClick()
{
    // m_busy turns away a click that arrives while save is still running, and the empty m_bill
    // turns away one after a successful save.
    if (m_busy || !m_bill)
        return;
    m_busy = true;
    // Whatever stopped short of the commit wrote nothing and may be tried
    // again; a saved checkout leaves the button inert while the dialog closes.
    m_busy = save();
}

// The input checks come before the payment step and the payment before the commit. Each early
// return leaves m_bill in place for another attempt. The number of copies is the exception: it is
// stored first and stays stored even if the checkout is then given up.
bool Tpos_jz_frm::save()
{
    // A text that parseInteger does not accept counts as 1, and that 1 is what gets stored. A
    // failed write of this setting only warns, since the sale does not depend on it.
    const int copies = kit::parseInteger(m_copies->text()).value_or(1);
    if (!m_dm.settings().writeString(printSection, copiesKey, QString::number(copies)))
        kit::messenger().warn(settingsNotSaved);

    // Read once, so that the discount check, the record and the payment request all work from the
    // same amount.
    const double due = m_bill->due();
    const core::Result<double> discount = desk::checkoutDiscount(m_discount->text(), due);
    if (!discount) {
        kit::messenger().show(discount.message());
        return false;
    }
    const core::Result<double> points = desk::checkoutPoints(m_points->text());
    if (!points) {
        kit::messenger().show(points.message());
        return false;
    }
    desk::CheckoutRecord record;
    // Done before the payment is asked for, so a picture that cannot be converted stops the
    // checkout early.
    if (!m_pictureBox->asJpeg(record.photoJpeg)) {
        kit::messenger().error(QStringLiteral("本次发型图片无法保存为JPEG"));
        return false;
    }
    record.customer = m_bill->customer;
    record.billNumber = m_bill->billNumber;
    record.due = due;
    record.discount = discount.value();
    record.prepaid = m_bill->prepaid;
    record.lineIds = m_bill->lineIds;
    record.lines = m_bill->lines;
    record.points = points.value();
    record.pointsRule = sales::pointsRuleText(m_bill->terms);
    record.description = m_description->toPlainText();
    record.bought = m_bought->dateTime();
    record.billNo = m_billNo->text();
    // With no row selected the index is -1, value() falls back to "0", and the sale gets handler
    // id 0.
    record.handlerId = m_staffIds.value(m_handler->currentIndex(), QStringLiteral("0")).toInt();
    record.rating = m_rating->currentIndex();

    std::optional<sales::jzmx> payment;
    try {
        forms::PaymentRequest request;
        request.kind = paymentKindCaption();
        request.due = due;
        // Computed by the same function as the figure in m_toCollect, not read back from that box,
        // whose text is only for display.
        request.toPay = desk::amountToCollect(due, record.discount, record.prepaid);
        request.prepaid = record.prepaid;
        // A card whose card kind is gone has no terms: it pays like no card.
        request.hasCard = record.customer.customer().hasCard() &&
                          !money::equal(m_bill->terms.rate, sales::CardKindTerms{}.rate);
        request.balance = record.customer.ye;
        request.vouchers = record.customer.DaiJQ;
        request.password = forms::memberPasswordStep(m_dm, record.customer.id);
        payment = forms::takePayment(m_dm.settings(), request, this);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    // Empty after a database error, which has been shown already, or when takePayment returned no
    // payment.
    if (!payment)
        return false;
    record.payment = *payment;

    const core::Result<desk::CheckedOut> saved =
        desk::saveCheckout(sales::writeContext(m_dm), record);
    if (!saved) {
        // Rolled back: the bill is as it was, and "确定" may be pressed again.
        if (saved.outcome().isFailed())
            kit::messenger().error(saved.message());
        else
            kit::messenger().show(saved.message());
        return false;
    }
    // The sale is stored by now, so trouble with the receipt or the message may only produce a
    // warning. Returning false from here on would let the bill be confirmed again.
    const QString warning = desk::finishCheckout(
        m_dm, record, saved.value(), {m_handler->currentText(), paymentKindCaption()}, copies);
    // Cleared before the warning appears, so a confirm during that message finds no bill.
    // Afterwards bill() is empty as well.
    m_bill.reset();
    if (!warning.isEmpty())
        kit::messenger().warn(warning);
    accept();
    return true;
}
