#pragma once

#include "cards/MemberRecharge.h"
#include "cards/RechargeBonus.h"
#include "sales/forms/EnterDialog.h"

#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class Tdm;

// "会员充值": money into the member's stored value and the recharge rules'
// bonus into his vouchers, for the member chosen by the caller. The caller
// has passed the member guard and the right; the form saves one recharge.
class Thychongmoney_frm : public forms::EnterDialog
{
    Q_OBJECT
public:
    Thychongmoney_frm(Tdm& dm, int memberId, QWidget* parent = nullptr);

    const cards::RechargeMember& member() const { return m_member; }

public Q_SLOTS:
    void btnConfirmClick();
    void btnCancelClick();
    void btnDesignClick();

protected:
    bool event(QEvent* event) override;

private:
    QWidget* buildRecharge();
    QWidget* buildButtons();
    void paidChanged();
    void manualToggled(bool manual);
    void printClicked(bool print);
    // The bonus for the amount paid as it stands; vouchers typed by hand since
    // the amount paid last changed stay.
    void refreshBonus();
    QString paymentKindCaption() const;
    cards::RechargeEntry entry() const;
    // True when the recharge was saved.
    bool save();

    Tdm& m_dm;
    cards::RechargeMember m_member;
    cards::BonusTable m_mode = cards::BonusTable::Fixed;
    double m_commissionPercent = 0;
    QStringList m_staffIds;
    bool m_vouchersByHand = false;
    bool m_busy = false;

    QLineEdit* m_paid = nullptr;
    QLineEdit* m_credited = nullptr;
    QCheckBox* m_manual = nullptr;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_note = nullptr;
    QDateTimeEdit* m_date = nullptr;
    QButtonGroup* m_paymentKinds = nullptr;
    QComboBox* m_consultant = nullptr;
    QLineEdit* m_commission = nullptr;
    QComboBox* m_handler = nullptr;
    QLineEdit* m_vouchers = nullptr;
    QCheckBox* m_print = nullptr;
};
