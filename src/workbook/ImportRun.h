#pragma once

#include "core/Outcome.h"
#include "workbook/Sheet.h"

#include <QSqlDatabase>
#include <functional>

// The run both imports share: every sheet row after the title row, in one
// transaction, all or none.
namespace workbook
{

struct RowWriter {
    // Inside the transaction before the first row: re-reads what the rows
    // rely on; a refusal ends the run. May throw core::SqlError.
    std::function<core::Outcome()> begin;
    // The insert each row runs, prepared once.
    QString insert;
    // The insert's values for sheet row `row`; throws CellRefusal.
    std::function<QVariantList(int row)> values;
};

// Skips rows blank in every cell; a refused cell or a failed row rolls
// everything back and names the sheet row. Calls `progress` after each
// sheet row with the rows done. Gives the rows written.
core::Result<int> importRows(const QSqlDatabase& db, const Sheet& sheet, const RowWriter& writer,
                             const std::function<void(int)>& progress);

} // namespace workbook
