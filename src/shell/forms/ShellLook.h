#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// The built-in look of the launcher and the main window: the pictures a shop
// may replace by files in pic/ are drawn here when the file is missing.
namespace shell::look
{

QString launcherStyle();
QString mainWindowStyle();

// A tile picture for an area: a rounded square in `colour` with `glyph`.
QPixmap areaPicture(const QString& glyph, const QColor& colour, int size);
// A title band with an area's name, handed to the main window's top panel.
QPixmap titlePicture(const QString& text, int width, int height);
// The launcher's background: a soft gradient.
QPixmap background(int width, int height);

} // namespace shell::look
