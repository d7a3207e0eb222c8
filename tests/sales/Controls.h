#pragma once

#include "support/FormControls.h"

#include <QLineEdit>
#include <QtTest>

// Types over what the box holds.
inline void type(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}
