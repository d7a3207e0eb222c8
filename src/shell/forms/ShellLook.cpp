/*
 * Supplies the style sheets and painted pictures of the shell's windows as plain functions that
 * share no state. The style functions return Qt style sheet text whose selectors match an object
 * name or a dynamic property such as area, small or tile, so a widget gets the look only when its
 * creator has set that name or property. The picture functions paint into a new pixmap and return
 * it by value, which needs a running GUI application.
 */
#include "shell/forms/ShellLook.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace shell::look
{

QString launcherStyle()
{
    return QStringLiteral(
        "QPushButton[area=\"true\"] { font-size: 20px; font-weight: bold; color: #1d3557;"
        " background: rgba(255,255,255,0.85); border: 1px solid #a8c5e6; border-radius: 8px;"
        " padding: 6px 12px; }"
        "QPushButton[area=\"true\"]:hover { background: #ffffff; border-color: #3a7bd5; }"
        "QPushButton[area=\"true\"]:disabled { color: #8a9bb0; }"
        "QPushButton[small=\"true\"] { font-size: 14px; color: #ffffff; background: transparent;"
        " border: 1px solid rgba(255,255,255,0.6); border-radius: 4px; padding: 2px 8px; }"
        "QPushButton[small=\"true\"]:hover { background: rgba(255,255,255,0.25); }"
        "QLabel#lblTitle { font-size: 30px; font-weight: bold; color: #ffffff; }");
}

QString mainWindowStyle()
{
    return QStringLiteral(
        "QFrame#pnTop { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 #2b5c9e, stop:1 #5b9bd5); }"
        "QPushButton#btnFrmClose { color: #ffffff; background: transparent;"
        " border: 1px solid rgba(255,255,255,0.6); border-radius: 4px; padding: 4px 14px; }"
        "QPushButton#btnFrmClose:hover { background: rgba(255,255,255,0.25); }"
        "QPushButton[tile=\"true\"] { font-size: 17px; font-weight: bold; color: #1d3557;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dce9f7);"
        " border: 1px solid #a8c5e6; border-radius: 10px; }"
        "QPushButton[tile=\"true\"]:hover { border-color: #3a7bd5; background: #ffffff; }");
}

QPixmap areaPicture(const QString& glyph, const QColor& colour, int size)
{
    QPixmap picture(size, size);
    // A new pixmap's pixels are undefined until filled; without this the corners outside the
    // rounded square could show rubbish.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size);
    fill.setColorAt(0, colour.lighter(125));
    fill.setColorAt(1, colour);
    QPainterPath tile;
    // The square is inset by 2 pixels so its smoothed edge is not cut off. At size 140 it is 136
    // wide, with a corner radius of about 23.
    tile.addRoundedRect(QRectF(2, 2, size - 4, size - 4), size / 6.0, size / 6.0);
    painter.fillPath(tile, fill);
    QFont font = painter.font();
    // A pixel size ties the glyph to the picture and not to the screen's resolution: 70 pixels for
    // a picture of 140.
    font.setPixelSize(size / 2);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
    return picture;
}

QPixmap titlePicture(const QString& text, int width, int height)
{
    QPixmap picture(width, height);
    // The ground stays transparent, so the gradient of the panel behind the title shows through
    // around the white text.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(height / 2);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignVCenter | Qt::AlignLeft, text);
    return picture;
}

QPixmap background(int width, int height)
{
    QPixmap picture(width, height);
    QPainter painter(&picture);
    QLinearGradient fill(0, 0, 0, height);
    fill.setColorAt(0, QColor(0x2b, 0x5c, 0x9e));
    // The stops are fractions of the height: at 750 the middle colour is reached about 262 pixels
    // down, and the rest fades to the pale one.
    fill.setColorAt(0.35, QColor(0x5b, 0x9b, 0xd5));
    fill.setColorAt(1, QColor(0xe8, 0xf1, 0xfa));
    painter.fillRect(picture.rect(), fill);
    return picture;
}

} // namespace shell::look
