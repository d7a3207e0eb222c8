#pragma once

#include <QWidget>
#include <QtGlobal>

// A form's control by its objectName; a missing one ends the test at once.
template <typename T> T* control(QWidget& form, const QString& name)
{
    T* found = form.findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}
