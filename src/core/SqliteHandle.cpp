/*
 * Takes the raw connection pointer out of the driver's variant once its type name matches.
 */
#include "core/SqliteHandle.h"

#include <QSqlDriver>
#include <QVariant>

namespace core
{

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.isOpen() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The driver keeps ownership; the pointer must not be used after closing.
    return *static_cast<sqlite3* const*>(handle.constData());
}

} // namespace core
