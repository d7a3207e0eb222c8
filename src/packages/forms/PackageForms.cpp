/*
 * Ties three form names to the functions that build the forms, so that they can be opened by name
 * with options instead of through their classes.
 */
#include "packages/forms/PackageForms.h"

#include "core/Tdm.h"
#include "kit/forms/Forms.h"
#include "packages/forms/TFrmTaoC_CZCK.h"
#include "packages/forms/TFrmTaoCan_Add.h"
#include "packages/forms/TFrmTaoCan_CZ.h"

namespace packages::forms
{

void registerPackageForms()
{
    // The function runs when the form is asked for, not at registration, so dm() is called only
    // then. The option names are plain strings, and callers must spell them exactly as here.
    kit::registerForm(
        QStringLiteral("TFrmTaoCan_Add"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            return std::make_unique<TFrmTaoCan_Add>(
                dm(), options.value(QStringLiteral("mode")).toInt(),
                options.value(QStringLiteral("packageId")).toInt(), parent);
        });
    kit::registerForm(
        QStringLiteral("TFrmTaoCan_CZ"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            return std::make_unique<TFrmTaoCan_CZ>(
                dm(), options.value(QStringLiteral("memberId")).toInt(), parent);
        });
    kit::registerForm(QStringLiteral("TFrmTaoC_CZCK"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<TFrmTaoC_CZCK>(parent);
                      });
}

} // namespace packages::forms
