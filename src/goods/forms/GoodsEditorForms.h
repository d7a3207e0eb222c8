#pragma once

#include <QString>

namespace goods::forms
{

// The options the goods editor is opened with: "mode" 0 adds, 1 changes the
// goods row "goodsId" (the goods list's current row).
inline const QString editorFormId = QStringLiteral("Tzp_add_frm");
inline const QString modeOption = QStringLiteral("mode");
inline const QString goodsIdOption = QStringLiteral("goodsId");

// Registers the goods editor "Tzp_add_frm".
void registerGoodsEditorForms();

} // namespace goods::forms
