/*
 * Gives the form registry two factories that build a new form whenever they are run. The first
 * needs only the settings and ignores its options; the second reads the member from them, so
 * whoever opens it must supply "memberId".
 */
#include "sales/forms/SalesForms.h"

#include "core/Tdm.h"
#include "kit/forms/Forms.h"
#include "sales/forms/Tsz_xsjz_frm.h"
#include "sales/forms/Txs_xs_frm.h"

namespace forms
{

void registerSalesForms()
{
    kit::registerForm(QStringLiteral("Tsz_xsjz_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Tsz_xsjz_frm>(dm().settings(), parent);
                      });
    // Opened for the member of the option "memberId" (sales::openMemberSale).
    kit::registerForm(
        QStringLiteral("Txs_xs_frm"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            return std::make_unique<Txs_xs_frm>(
                dm(), options.value(QStringLiteral("memberId")).toInt(), parent);
        });
}

} // namespace forms
