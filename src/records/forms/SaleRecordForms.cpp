/*
 * Ties one form name to a builder that passes on the parent alone, as the list takes no options.
 */
#include "records/forms/SaleRecordForms.h"

#include "kit/forms/Forms.h"
#include "records/forms/Txs_ck_frm.h"

namespace records::forms
{

void registerSaleRecordForms()
{
    kit::registerForm(QStringLiteral("Txs_ck_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Txs_ck_frm>(parent);
                      });
}

} // namespace records::forms
