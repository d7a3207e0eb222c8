#pragma once

#include "core/Outcome.h"
#include "workbook/Sheet.h"
#include "workbook/WorkbookReader.h"

// The two formats behind readFirstSheet; each answers with the sheet or the
// message of what went wrong.
namespace workbook::detail
{

core::Result<Sheet> readXls(const QString& path, const Limits& limits);
core::Result<Sheet> readXlsx(const QString& path, const Limits& limits);

} // namespace workbook::detail
