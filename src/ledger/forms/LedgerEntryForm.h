#pragma once

#include "ledger/Ledger.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class Tdm;

// "公司其它收入" / "公司其它支出" (Tgsqtsr_frm, Tgsqtzc_frm): one entry of
// the book at a time; after a stored entry it offers the voucher and empties
// the amount, capitals and remark boxes for the next one.
class LedgerEntryForm : public QWidget
{
    Q_OBJECT
public:
    LedgerEntryForm(Tdm& dm, ledger::Kind kind, QWidget* parent = nullptr);

    const ledger::Book& book() const { return m_book; }
    void btnConfirmClick();
    // The capitals box follows the amount box when it is left.
    void showCapitals();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void printVoucher(int entryId);

    Tdm& m_dm;
    const ledger::Book& m_book;
    QStringList m_staffIds;
    QLineEdit* m_company;
    QComboBox* m_item;
    QLineEdit* m_amount;
    QLineEdit* m_capitals;
    QPlainTextEdit* m_remark;
    QDateEdit* m_day;
    QComboBox* m_staff;
};
