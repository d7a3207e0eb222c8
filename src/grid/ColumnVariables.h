#pragma once

#include "grid/rules/Column.h"

#include <QList>

namespace report
{
class Variables;
}

namespace grid
{

// Which part of a two-level title ("转出会员|会员姓名") a column variable holds.
enum class TitleLevels { Whole, AfterBar };

// A printed list's column variables: every variable of the report cleared,
// the category " 列标题", and 列1..列N for the columns in `order` (the grid's
// current order, hidden columns included), each holding its title caption
// followed by "\r\n".
void FillColumnVariables(report::Variables& variables, const QList<Column>& columns,
                         const QList<int>& order, TitleLevels titles = TitleLevels::Whole);

} // namespace grid
