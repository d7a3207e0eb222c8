/*
 * Binds five form ids to factories; opening one builds its dialog on dm() and the member read from
 * the caller's options.
 */
#include "counts/forms/CountForms.h"

#include "core/Tdm.h"
#include "counts/forms/CountViewForms.h"
#include "counts/forms/Thy_chongsp_frm.h"
#include "counts/forms/Txs_chongsp_frm.h"
#include "kit/forms/Forms.h"

namespace counts::forms
{
namespace
{
// Form needs a constructor taking Tdm, CountMember and parent. The factory calls dm() when a form
// opens, not at registration.
template <typename Form> void wire(const char* formId)
{
    kit::registerForm(
        QString::fromLatin1(formId),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            return std::make_unique<Form>(dm(), memberFrom(options), parent);
        });
}
} // namespace

void registerCountForms()
{
    wire<Thy_chongsp_frm>("Thy_chongsp_frm");
    wire<Txs_chongsp_frm>("Txs_chongsp_frm");
    wire<Tchongsp_ck_frm>("Tchongsp_ck_frm");
    wire<Tchongsp_xx_frm>("Tchongsp_xx_frm");
    wire<Tchongsp_xsxx_frm>("Tchongsp_xsxx_frm");
}

} // namespace counts::forms
