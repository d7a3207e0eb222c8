/*
 * Builds operator records in memory, so the shell tests can choose rights and level without a
 * database row.
 */
#include "Operators.h"

Tlog operatorWith(const QList<int>& rights, const QString& level)
{
    Tlog op;
    op.id = 2;
    op.name = QStringLiteral("收银员");
    op.qx = level;
    op.qxext = QString(Tlog::rightsLength, QLatin1Char('0'));
    // Right n sits at index n - 1: right 9 sets character 8 to '1'.
    for (int right : rights)
        op.qxext[right - 1] = QLatin1Char('1');
    return op;
}
