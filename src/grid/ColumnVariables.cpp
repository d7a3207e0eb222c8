/*
 * Rebuilds a report's variables from the titles of a list's columns, numbered by place in the
 * given order and not by logical index.
 */
#include "grid/ColumnVariables.h"

#include "report/Variables.h"

namespace grid
{

void FillColumnVariables(report::Variables& variables, const QList<Column>& columns,
                         const QList<int>& order, TitleLevels titles)
{
    variables.clear();
    variables.addCategory(QStringLiteral(" 列标题"));
    int number = 0;
    // With order {2, 0}, column 2 supplies 列1 and column 0 supplies 列2.
    for (int logical : order) {
        const Column& column = columns[logical];
        const QString caption =
            titles == TitleLevels::AfterBar ? column.lastLevel() : column.caption;
        variables.set(QStringLiteral("列%1").arg(++number), caption + QStringLiteral("\r\n"),
                      QStringLiteral("列标题"));
    }
}

} // namespace grid
