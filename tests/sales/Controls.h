#pragma once

#include "support/FormControls.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest>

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
