/*
 * Gives the form registry a factory for each card form. The two member forms get dm() and the
 * member id from the options, both read when the factory runs rather than at registration; the
 * check form ignores its options and takes the parent alone.
 */
#include "cards/forms/CardForms.h"

#include "cards/forms/THuiYTK_Frm.h"
#include "cards/forms/Tbuka_ck_frm.h"
#include "cards/forms/Tbuka_frm.h"
#include "core/Tdm.h"
#include "kit/forms/Forms.h"

namespace cards::forms
{
namespace
{
int memberOf(const kit::FormOptions& options)
{
    // toInt gives 0 when the option holds no number.
    return options.value(QStringLiteral("memberId")).toInt();
}
} // namespace

void registerCardForms()
{
    kit::registerForm(
        QStringLiteral("Tbuka_frm"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            return std::make_unique<Tbuka_frm>(dm(), memberOf(options), parent);
        });
    kit::registerForm(QStringLiteral("Tbuka_ck_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Tbuka_ck_frm>(parent);
                      });
    kit::registerForm(
        QStringLiteral("THuiYTK_Frm"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            return std::make_unique<THuiYTK_Frm>(dm(), memberOf(options), parent);
        });
}

} // namespace cards::forms
