#pragma once

#include "cards/CardRefund.h"
#include "kit/forms/TeardownGuard.h"

#include <QDialog>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QTableWidget;
class Tdm;

// "会员退卡": the card refund of the member of the option "memberId", after
// the member list's guards. It shows his counts one group a row for the
// operator to type what each is refunded; on OK the whole refund is stored
// and the dialog closes, on a failure it stays open.
class THuiYTK_Frm : public QDialog
{
    Q_OBJECT
public:
    THuiYTK_Frm(Tdm& dm, int memberId, QWidget* parent = nullptr);

    // The columns of strgCSP.
    enum Column { GoodsName, UnitPrice, Remaining, Reference, Refunded };

public Q_SLOTS:
    // Leaving the balance box or the grid: the total becomes the typed
    // count refund plus the balance refunded (and stays editable).
    void edtTuiKNJEExit();
    void RzBitBtn1Click();

private:
    void load();
    QStringList typedRefunds() const;

    Tdm& m_dm;
    int m_memberId;
    QList<cards::CountGroup> m_groups;
    QLineEdit* m_name;
    QLineEdit* m_balance;
    QLineEdit* m_kind;
    QLineEdit* m_cardNo;
    QLineEdit* m_issued;
    QLineEdit* m_vouchers;
    QTableWidget* m_counts;
    QLineEdit* m_balanceRefunded;
    QLineEdit* m_total;
    QComboBox* m_handler;
    QLineEdit* m_note;
    QDateTimeEdit* m_at;
    // Last: its slots are cut before the QWidget destructor hides the form.
    kit::TeardownGuard m_teardown{this};
};
