/*
 * Makes the goods editor available under its form id: the factory creates it for the given goods
 * id and then calls LoadGoods, without which its boxes stay unfilled.
 */
#include "goods/forms/GoodsEditorForms.h"

#include "goods/forms/Tzp_add_frm.h"
#include "kit/forms/Forms.h"

namespace goods::forms
{

void registerGoodsEditorForms()
{
    kit::registerForm(editorFormId, [](QWidget* parent, const kit::FormOptions& options) {
        std::unique_ptr<Tzp_add_frm> editor =
            Tzp_add_frm::CreateWithQuery(options.value(goodsIdOption).toInt(), parent);
        editor->LoadGoods(options.value(modeOption).toInt());
        return editor;
    });
}

} // namespace goods::forms
