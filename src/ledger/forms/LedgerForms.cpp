/*
 * Registers an entry form and a list form for each book under the ids that book() gives.
 */
#include "ledger/forms/LedgerForms.h"

#include "core/Tdm.h"
#include "kit/forms/Forms.h"
#include "ledger/forms/LedgerEntryForm.h"
#include "ledger/forms/LedgerListForm.h"

namespace ledger::forms
{

void registerLedgerForms()
{
    for (const Kind kind : {Kind::Income, Kind::Expense}) {
        kit::registerForm(
            book(kind).entryForm,
            [kind](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                // kind is captured by value because the factory outlives the loop. dm() is called
                // when a form is opened, not at registration.
                return std::make_unique<LedgerEntryForm>(dm(), kind, parent);
            });
        kit::registerForm(
            book(kind).listForm,
            [kind](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                return std::make_unique<LedgerListForm>(dm(), kind, parent);
            });
    }
}

} // namespace ledger::forms
