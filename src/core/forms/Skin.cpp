#include "core/forms/Skin.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>

namespace
{
QColor turned(const QColor& colour, int hue, int saturation)
{
    float h = 0, s = 0, l = 0, a = 0;
    colour.getHslF(&h, &s, &l, &a);
    if (h < 0)
        return colour;
    h = std::fmod(h + float(hue) / 360.0f + 1.0f, 1.0f);
    s = std::clamp(s + float(saturation) / 100.0f, 0.0f, 1.0f);
    return QColor::fromHslF(h, s, l, a);
}
} // namespace

void applySkin(const QString& name, int hue, int saturation)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    // A style Qt knows by that name is used; the shop's older skin names are
    // not Qt styles and get Fusion. No skin is Fusion's plain palette.
    const QString wanted = name.trimmed();
    QString style = QStringLiteral("Fusion");
    for (const QString& key : QStyleFactory::keys())
        if (!wanted.isEmpty() && key.compare(wanted, Qt::CaseInsensitive) == 0)
            style = key;
    app->setStyle(QStyleFactory::create(style));
    QPalette palette = app->style()->standardPalette();
    if (wanted.isEmpty()) {
        app->setPalette(palette);
        return;
    }
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        palette.setColor(r, turned(palette.color(r), hue, saturation));
    }
    app->setPalette(palette);
}
