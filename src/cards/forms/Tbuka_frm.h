#pragma once

#include <QDialog>

class QDateTimeEdit;
class QLineEdit;
class Tdm;

// "补/换卡": a new card number and password for the member of the option
// "memberId". The member list has applied its guards and asked the member's
// password before; on OK the re-issue is stored and the dialog closes.
class Tbuka_frm : public QDialog
{
    Q_OBJECT
public:
    Tbuka_frm(Tdm& dm, int memberId, QWidget* parent = nullptr);

public Q_SLOTS:
    void sBitBtn1Click();

private:
    void loadMember();

    Tdm& m_dm;
    int m_memberId;
    QLineEdit* m_cardNo;
    QLineEdit* m_name;
    QLineEdit* m_issued;
    QLineEdit* m_newCardNo;
    QLineEdit* m_password;
    QLineEdit* m_confirmation;
    QLineEdit* m_note;
    QDateTimeEdit* m_day;
};
