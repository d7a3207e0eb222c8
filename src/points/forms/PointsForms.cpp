/*
 * Ties the two points forms to the ids under which they are opened.
 */
#include "points/forms/PointsForms.h"

#include "core/Tdm.h"
#include "kit/forms/Forms.h"
#include "points/forms/Txs_jf_frm.h"
#include "points/forms/Txs_zp_frm.h"

namespace points::forms
{

void registerPointsForms()
{
    // The lambda calls dm() and reads memberId only when a form is made, so registering needs
    // neither. The id text is the key callers use and must stay as it is.
    kit::registerForm(
        QStringLiteral("Txs_jf_frm"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            return std::make_unique<Txs_jf_frm>(
                dm(), options.value(QStringLiteral("memberId")).toInt(), parent);
        });
    kit::registerForm(
        QStringLiteral("Txs_zp_frm"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            return std::make_unique<Txs_zp_frm>(
                dm(), options.value(QStringLiteral("memberId")).toInt(), parent);
        });
}

} // namespace points::forms
