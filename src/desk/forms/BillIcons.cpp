/*
 * Draws car type icons at run time instead of loading image files. An index picks both the tile's
 * colour and the character painted on it, and the same tile is drawn afresh for the three sizes of
 * one icon.
 */
#include "desk/forms/BillIcons.h"

#include "members/MemberEditorChecks.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <array>

namespace desk::forms
{

namespace
{
// Matched by position with members::carTypes; a type added there needs a colour here.
const std::array<QColor, 7> tileColours = {QColor(0x2e, 0x7d, 0xd1), QColor(0xd1, 0x3f, 0x2e),
                                           QColor(0x3b, 0x3b, 0x3b), QColor(0xe0, 0x8e, 0x1b),
                                           QColor(0x3f, 0x8f, 0x3a), QColor(0x9c, 0x4d, 0xc8),
                                           QColor(0x70, 0x70, 0x70)};

QPixmap tile(int index, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's content is undefined, and the rounded corners stay unpainted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tileColours[index]);
    painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
    QFont font = painter.font();
    // Integer division: sizes 16, 32 and 48 give 9, 19 and 28 pixels.
    font.setPixelSize(size * 3 / 5);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, members::carTypes[index].left(1));
    return pixmap;
}
} // namespace

QIcon carTypeIcon(int index)
{
    if (index < 0 || index >= int(tileColours.size()))
        return {};
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(tile(index, size));
    return icon;
}

} // namespace desk::forms
