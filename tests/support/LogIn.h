#pragma once

#include "core/Operator.h"

#include <QList>
#include <QString>

// Logs in an operator of level `qx` ("a" administrator, "1" …) holding only
// the rights in `granted`.
inline void logInAs(const QString& qx, const QList<int>& granted = {},
                    const QString& name = QStringLiteral("admin"))
{
    Tlog op;
    op.id = 1;
    op.name = name;
    op.qx = qx;
    op.qxext = Tlog::paddedRights({}, true);
    for (int right : granted)
        op.qxext[right - 1] = QLatin1Char('1');
    setCurrentOperator(op);
}
