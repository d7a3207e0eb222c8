#pragma once

#include "grid/rules/LookupQuery.h"

// The package sales by day, with the member, the package and the staff.
namespace packages
{

// "查找" narrows by the member's name, card number or pinyin (LIKE), Enter
// by the exact card number.
grid::LookupSpec saleRecordsLookup();

} // namespace packages
