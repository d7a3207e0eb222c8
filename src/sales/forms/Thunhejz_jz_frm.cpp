/*
 * Splits one amount to pay over seven kinds of payment and shows the change. Ticking a kind
 * unlocks its amount box, after a card check, a password or a card-number dialog where that kind
 * asks for one; unticking sets it back to 0 and locks it. The boxes themselves hold the split:
 * parts() and change() read their text anew on every call. Confirming closes the dialog only when
 * sales::checkMixed has nothing to refuse.
 */
#include "sales/forms/Thunhejz_jz_frm.h"

#include "kit/Messenger.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "kit/forms/Forms.h"
#include "sales/CustomPaymentNames.h"
#include "sales/NumberText.h"
#include "sales/PaymentChecks.h"
#include "sales/forms/AmountBox.h"
#include "sales/forms/Txinyongka_frm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Thunhejz_jz_frm::Thunhejz_jz_frm(const kit::IniStore& settings, Input input, QWidget* parent)
    : EnterDialog(parent), m_input(std::move(input))
{
    // Rounded once here, so the label, the change and the check on confirm all start from the same
    // figure.
    m_input.toPay = money::round4(m_input.toPay);
    setObjectName(QStringLiteral("hunhejz_jz_frm"));
    setWindowTitle(QStringLiteral("混合结账"));

    const QStringList custom = sales::customPaymentCaptions(settings);
    // Captions and field names must stay in the order of the Part enum, because the loop below
    // uses its index as the part. A missing own kind gives an empty caption, since value() returns
    // an empty string past the end of the list.
    const QString captions[PartCount] = {QStringLiteral("会员卡"), QStringLiteral("现金"),
                                         QStringLiteral("代金券"), QStringLiteral("信用卡"),
                                         custom.value(0),          custom.value(1),
                                         custom.value(2)};
    const char* fields[PartCount] = {"chuzhika", "xianjine", "daijinequan", "xinyongka",
                                     "zdingyi1", "zdingyi2", "zdingyi3"};

    auto* grid = new QGridLayout(this);
    auto* amount = new QLabel(money::format(m_input.toPay), this);
    amount->setObjectName(QStringLiteral("lbljine"));
    grid->addWidget(new QLabel(QStringLiteral("消费金额："), this), 0, 0);
    grid->addWidget(amount, 0, 1);
    for (int part = 0; part < PartCount; ++part) {
        auto* tick = new QCheckBox(captions[part], this);
        tick->setObjectName(QStringLiteral("chk") + QLatin1String(fields[part]));
        auto* box = forms::amountBox(this, (QByteArray("edt") + fields[part]).constData());
        box->setText(QStringLiteral("0"));
        // Locked at 0 until its tick box is clicked, so a part nobody touched adds nothing to the
        // split.
        box->setReadOnly(true);
        m_ticks[part] = tick;
        m_amounts[part] = box;
        grid->addWidget(tick, part + 1, 0);
        grid->addWidget(box, part + 1, 1);
        // clicked fires for the operator only, not for setChecked(), so partClicked() can take a
        // tick back without calling itself again.
        connect(tick, &QCheckBox::clicked, this,
                [this, part](bool ticked) { partClicked(part, ticked); });
        connect(box, &QLineEdit::editingFinished, this, &Thunhejz_jz_frm::recalcRemaining);
    }
    m_change = new QLabel(this);
    m_change->setObjectName(QStringLiteral("lblzhaoling"));
    grid->addWidget(new QLabel(QStringLiteral("找零金额："), this), PartCount + 1, 0);
    grid->addWidget(m_change, PartCount + 1, 1);

    const auto [confirm, cancel] =
        confirmAndCancel([this] { btnConfirmClick(); }, [this] { btnCancelClick(); });
    grid->addWidget(confirm, PartCount + 2, 0);
    grid->addWidget(cancel, PartCount + 2, 1);

    recalcRemaining();
}

sales::MixedParts Thunhejz_jz_frm::parts() const
{
    // Filled by position: a change of order here would book one kind's money under another.
    return {amountOf(StoredValue), amountOf(Cash),    amountOf(Vouchers), amountOf(CreditCard),
            amountOf(Custom1),     amountOf(Custom2), amountOf(Custom3)};
}

double Thunhejz_jz_frm::change() const
{
    // The change is the remainder with its sign turned: a remainder of -20 shows as 20, and 30
    // still to pay shows as -30.
    return -sales::mixedRemaining(m_input.toPay, parts());
}

void Thunhejz_jz_frm::recalcRemaining()
{
    m_change->setText(sales::plainNumber(change()));
}

void Thunhejz_jz_frm::partClicked(int part, bool ticked)
{
    if (!ticked) {
        m_amounts[part]->setText(QStringLiteral("0"));
        unlock(part, false);
        recalcRemaining();
        return;
    }
    // Stored value needs a card first and then the password. An empty PasswordStep counts as
    // passed, because the test for it comes before the call.
    if (part == StoredValue) {
        if (!m_input.hasCard) {
            kit::messenger().show(QStringLiteral("无卡会员不能用储值卡结账"));
            m_ticks[part]->setChecked(false);
            return;
        }
        // A password not given leaves the part ticked at 0, and it stays so.
        unlock(part, !m_input.password || m_input.password(this));
        return;
    }
    if (part == CreditCard) {
        // The card dialog is given the whole amount to pay, not what the other parts leave over.
        // Cancelling it clears the card number and keeps the part ticked but locked at 0.
        Txinyongka_frm cardDialog(m_input.toPay, false, this);
        const bool given = kit::runModal(cardDialog) == QDialog::Accepted;
        m_creditCardNo = given ? cardDialog.cardNo() : QString();
        unlock(part, given);
        return;
    }
    unlock(part, true);
}

void Thunhejz_jz_frm::unlock(int part, bool editable)
{
    m_amounts[part]->setReadOnly(!editable);
    if (editable)
        m_amounts[part]->setFocus();
}

// Ticks are not consulted: an unticked part counts as 0 because partClicked() has reset its box.
double Thunhejz_jz_frm::amountOf(int part) const
{
    // Paid money is counted in cents, as the payment row stores it, so what
    // this dialog accepts is what the save finds.
    return money::roundTo(kit::numberOr(m_amounts[part]->text()), 2);
}

void Thunhejz_jz_frm::btnConfirmClick()
{
    // Brings the change up to date first, so the figure on screen belongs to the amounts being
    // checked. An empty refusal means the split is accepted.
    recalcRemaining();
    const QString refusal =
        sales::checkMixed(m_input.toPay, parts(), m_input.balance, m_input.vouchers);
    if (refusal.isEmpty()) {
        accept();
        return;
    }
    kit::messenger().show(refusal);
}

void Thunhejz_jz_frm::btnCancelClick()
{
    reject();
}
