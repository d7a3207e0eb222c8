#pragma once

#include "kit/forms/TeardownGuard.h"
#include "sales/Payment.h"
#include "sales/forms/EnterDialog.h"
#include "sales/forms/PasswordStep.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace kit
{
class IniStore;
}

// The mixed payment "混合结账": stored value, cash, vouchers, credit card
// and the shop's three own kinds, each ticked before its amount is typed.
class Thunhejz_jz_frm : public forms::EnterDialog
{
    Q_OBJECT
public:
    struct Input {
        double toPay = 0;
        bool hasCard = false;         // Customer::hasCard() of the sale's customer
        double balance = 0;           // hy.ye
        double vouchers = 0;          // hy.DaiJQ
        forms::PasswordStep password; // empty: the member has no password
    };

    Thunhejz_jz_frm(const kit::IniStore& settings, Input input, QWidget* parent = nullptr);

    sales::MixedParts parts() const;
    double change() const;
    // The number typed for the credit-card part; kept when the part is unticked.
    QString creditCardNo() const { return m_creditCardNo; }

public Q_SLOTS:
    void btnConfirmClick();
    void btnCancelClick();
    void recalcRemaining();

private:
    enum Part { StoredValue, Cash, Vouchers, CreditCard, Custom1, Custom2, Custom3, PartCount };

    void partClicked(int part, bool ticked);
    void unlock(int part, bool editable);
    double amountOf(int part) const;

    Input m_input;
    QString m_creditCardNo;
    std::array<QCheckBox*, PartCount> m_ticks{};
    std::array<QLineEdit*, PartCount> m_amounts{};
    QLabel* m_change = nullptr;
    // Last: its slots are cut before the QWidget destructor hides the form.
    kit::TeardownGuard m_teardown{this};
};
