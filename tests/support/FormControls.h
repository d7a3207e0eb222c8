#pragma once

#include <QLineEdit>
#include <QObject>
#include <QString>

// The control `name` (its objectName) of a form, as a test finds it; a
// missing control ends the test program, naming it.
template <typename T = QLineEdit> T* child(QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}
