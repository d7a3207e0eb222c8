#pragma once

#include "points/PointsMember.h"
#include "sales/forms/EnterDialog.h"

class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class Tdm;

// "积分赠送": points given by hand to the member of the option "memberId"
// (the member page has applied its guards), with a reason. Closes with OK
// once saved; a failure leaves it open.
class Txs_jf_frm : public forms::EnterDialog
{
    Q_OBJECT
public:
    Txs_jf_frm(Tdm& dm, int memberId, QWidget* parent = nullptr);

public Q_SLOTS:
    void sBitBtn1Click();

private:
    Tdm& m_dm;
    points::PointsMember m_member;
    QLineEdit* m_points;
    QPlainTextEdit* m_note;
    QDateTimeEdit* m_when;
};
