/*
 * Registers the two summary forms under their class names, so that they can be created by name.
 */
#include "summary/forms/SummaryForms.h"

#include "kit/forms/Forms.h"
#include "summary/forms/Tfrm_hyxf.h"
#include "summary/forms/Ttj_cw_frm.h"

namespace summary::forms
{

void registerSummaryForms()
{
    kit::registerPlainForm<Ttj_cw_frm>(QStringLiteral("Ttj_cw_frm"));
    // This form needs its own factory because the "embedded" option has to be applied before the
    // form is handed over; the explicit unique_ptr<QWidget> sets the lambda's return type.
    kit::registerForm(QStringLiteral("Tfrm_hyxf"),
                      [](QWidget* parent, const kit::FormOptions& options) {
                          auto form = std::make_unique<Tfrm_hyxf>(parent);
                          form->setEmbedded(options.value(QStringLiteral("embedded")).toBool());
                          return std::unique_ptr<QWidget>(std::move(form));
                      });
}

} // namespace summary::forms
