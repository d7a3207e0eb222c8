#include "sales/forms/SalesForms.h"

#include "core/Tdm.h"
#include "kit/Forms.h"
#include "sales/forms/Tsz_xsjz_frm.h"

namespace forms
{

void registerSalesForms()
{
    kit::registerForm(QStringLiteral("Tsz_xsjz_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Tsz_xsjz_frm>(dm().settings(), parent);
                      });
}

} // namespace forms
