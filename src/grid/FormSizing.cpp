/*
 * Sizes a form to a share of its screen's work area and centres it, or leaves it alone when there
 * is no screen.
 */
#include "grid/FormSizing.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace grid
{

void sizeToWorkArea(QWidget* form)
{
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Integer division drops the fraction: an area of 1366 by 728 gives 1229 by 618.
    const int width = int(area.width() * 90 / 100);
    const int height = int(area.height() * 85 / 100);
    form->resize(width, height);
    form->move(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2);
}

} // namespace grid
