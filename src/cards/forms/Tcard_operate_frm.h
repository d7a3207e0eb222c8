#pragma once

#include "cards/MemberTransfer.h"

#include <QDialog>
#include <optional>

class QDateTimeEdit;
class QLineEdit;
class QRadioButton;
class Tdm;

// "会员卡转账": moves stored value and vouchers from the member of the option
// "memberId" (the member list has applied its guards and asked his
// password) to a member chosen through "Thy_selected_frm". A refused check
// leaves the form open; a transfer saved or failed closes it.
class Tcard_operate_frm : public QDialog
{
    Q_OBJECT
public:
    Tcard_operate_frm(Tdm& dm, int memberId, QWidget* parent = nullptr);

public Q_SLOTS:
    void RzBitBtn1Click(); // 查找 the target
    void RzRadioButton1Click();
    void RzRadioButton2Click();
    void RzEdit2Exit();
    void edtdaijqExit();
    void RzBitBtn2Click(); // 确定

private:
    void showTarget();

    Tdm& m_dm;
    cards::TransferMember m_source; // as shown when the form opened
    std::optional<cards::TransferMember> m_target;
    QLineEdit* m_fkhmc;
    QLineEdit* m_fcardno;
    QLineEdit* m_fjine;
    QLineEdit* m_fdaijq;
    QLineEdit* m_tkhmc;
    QLineEdit* m_tcardno;
    QLineEdit* m_tjine;
    QLineEdit* m_tdaijq;
    QRadioButton* m_all;
    QRadioButton* m_part;
    QLineEdit* m_amount;
    QLineEdit* m_vouchers;
    QLineEdit* m_note;
    QDateTimeEdit* m_date;
    bool m_busy = false;
};
