/*
 * Gives the form factory one builder for each of three form names, so callers can open these forms
 * by name. The two sale dialogs take their key from the options through one helper, while the
 * period list needs nothing but a parent.
 */
#include "records/forms/SaleDetailForms.h"

#include "kit/forms/Forms.h"
#include "records/forms/Tkhth_xx_frm.h"
#include "records/forms/Txs_xiangqing_frm.h"
#include "records/forms/Txs_xx_frm.h"

namespace records::forms
{

namespace
{
int saleIdOf(const kit::FormOptions& options)
{
    // A missing or non-numeric "id" becomes 0, which Txs_xx_frm::load() takes as a form without a
    // sale.
    return options.value(QStringLiteral("id")).toInt();
}
} // namespace

void registerSaleDetailForms()
{
    kit::registerForm(
        QStringLiteral("Txs_xx_frm"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            return std::make_unique<Txs_xx_frm>(saleIdOf(options), parent);
        });
    kit::registerForm(
        QStringLiteral("Tkhth_xx_frm"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            return std::make_unique<Tkhth_xx_frm>(saleIdOf(options), parent);
        });
    kit::registerForm(QStringLiteral("Txs_xiangqing_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Txs_xiangqing_frm>(parent);
                      });
}

} // namespace records::forms
