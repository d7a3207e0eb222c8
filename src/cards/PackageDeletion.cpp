/*
 * Deletes the item rows before the package row they point to, inside one transaction; an id that
 * matches nothing still ends in ok, since no row count is checked.
 */
#include "cards/PackageDeletion.h"

#include "core/SqlError.h"
#include "core/Transaction.h"

namespace cards
{

core::Outcome deletePackage(const QSqlDatabase& db, int packageId)
{
    try {
        core::Transaction transaction(db);
        core::runQuery(db, QStringLiteral("delete from TaoC_CB where TCID = ?"), {packageId});
        core::runQuery(db, QStringLiteral("delete from TaoC_ZB where id = ?"), {packageId});
        transaction.commit();
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, e.text());
    }
}

} // namespace cards
