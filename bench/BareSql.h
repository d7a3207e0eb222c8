#pragma once

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

// The bare side of a benchmark: statements prepared and stepped on the
// connection's own SQLite handle, with nothing of ours in between.
namespace bench
{

inline sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant value = db.driver()->handle();
    return *static_cast<sqlite3* const*>(value.constData());
}

inline sqlite3_stmt* prepareBare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        qFatal("bare statement: %s", sqlite3_errmsg(db));
    return statement;
}

// Steps a bound statement through, reading every column of every row, and
// resets it; gives the rows.
inline int stepAll(sqlite3_stmt* statement)
{
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
    }
    sqlite3_reset(statement);
    return rows;
}

} // namespace bench
