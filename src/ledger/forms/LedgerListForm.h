#pragma once

#include "grid/LookupForm.h"
#include "ledger/Ledger.h"

class Tdm;

// "其它收入列表" / "其它支出列表" (Tgsqtsrlb_frm, Tgsqtzclb_frm): the book's
// entries of a day range; "打印"/"打印设计" work on the list's template,
// "查看" shows the current entry's voucher, "删除" asks and deletes it.
class LedgerListForm : public grid::LookupForm
{
    Q_OBJECT
public:
    LedgerListForm(Tdm& dm, ledger::Kind kind, QWidget* parent = nullptr);

    const ledger::Book& book() const { return m_book; }
    void printList();
    void designList();
    void showVoucher();
    void deleteEntry();

protected:
    grid::Statement searchQuery() const override;

private:
    Tdm& m_dm;
    const ledger::Book& m_book;
};
