#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest>

// Finding and working a form's controls by their names, as the operator would.
template <typename Widget = QLineEdit> Widget* child(QWidget& form, const char* name)
{
    auto* widget = form.findChild<Widget*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Toggles a tick box or presses a button, emitting clicked().
inline void click(QWidget& form, const char* name)
{
    child<QAbstractButton>(form, name)->click();
}

// Types over what the box holds.
inline void type(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}
