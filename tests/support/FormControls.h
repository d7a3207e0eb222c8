#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QObject>
#include <QString>

// The control `name` (its objectName) of a form, as a test finds it; a
// missing control ends the test program, naming it.
template <typename T = QLineEdit> T* child(QObject& parent, const QString& name)
{
    T* found = parent.findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

template <typename T = QLineEdit> T* child(QObject& parent, const char* name)
{
    return child<T>(parent, QString::fromLatin1(name));
}

// Toggles a tick box or presses a button, emitting clicked().
inline void click(QObject& form, const char* name)
{
    child<QAbstractButton>(form, name)->click();
}
