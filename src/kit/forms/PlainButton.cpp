/*
 * Builds push buttons from named texts, singly or as the confirm and cancel pair.
 */
#include "kit/forms/PlainButton.h"

#include <QPushButton>

namespace kit
{

QPushButton* plainButton(QWidget* parent, const ButtonText& text)
{
    auto* button = new QPushButton(text.caption, parent);
    button->setObjectName(text.objectName);
    // Buttons inside a QDialog are auto-default unless told otherwise, and Enter would press one.
    button->setAutoDefault(false);
    return button;
}

ButtonPair confirmAndCancel(QWidget* parent, const PairNames& names)
{
    return {plainButton(parent, {.objectName = names.confirm, .caption = QStringLiteral("确定")}),
            plainButton(parent, {.objectName = names.cancel, .caption = QStringLiteral("取消")})};
}

} // namespace kit
