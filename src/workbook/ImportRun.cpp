/*
 * Writes a sheet's data rows to the database in one transaction, taking the statement and each
 * row's values from the caller's RowWriter. commit is reached only when every row went through;
 * sheetRow lives outside the try block so that the handlers can name the row that failed.
 */
#include "workbook/ImportRun.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Transaction.h"
#include "workbook/ColumnMapping.h"

namespace workbook
{

core::Result<int> importRows(const QSqlDatabase& db, const Sheet& sheet, const RowWriter& writer,
                             const std::function<void(int)>& progress)
{
    int sheetRow = 0;
    try {
        core::Transaction transaction(db);
        if (const core::Outcome ready = writer.begin(); !ready)
            return ready;
        core::Statement insert(db, writer.insert);
        int written = 0;
        for (int row = 1; row < sheet.rowCount(); ++row) {
            sheetRow = row + 1;
            // Blank rows are not written but still reach `progress`, which therefore follows the
            // position in the sheet.
            if (!sheet.rowIsBlank(row)) {
                insert.run(writer.values(row));
                ++written;
            }
            if (progress)
                progress(row);
        }
        transaction.commit();
        return written;
    } catch (const CellRefusal& refusal) {
        return core::Outcome::refused(rowRefusal(sheetRow, refusal.message));
    } catch (const core::SqlError& e) {
        // Still 0 when begin or the preparing of the insert failed, so there is no row to name.
        if (sheetRow == 0)
            return core::failure(e, QStringLiteral("导入失败，没有导入任何数据"));
        return core::failure(e, rowRefusal(sheetRow, QStringLiteral("导入失败")));
    }
}

} // namespace workbook
