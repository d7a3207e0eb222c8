#pragma once

#include <QList>
#include <QString>

// Every table and column of the shop's database in one place: the delivered
// database, the upgrade and the tests all read their schema from here.
namespace schema
{

// Column kinds in the words of the old Jet schema; columnDeclaration() says
// what each becomes in SQLite.
enum class Kind { Counter, Integer, Float, Money, DateTime, Text, Bit, Image };

// A column this program keeps beyond the numbered column steps: a delivered
// database has it, and the upgrade adds it, without a progress line, to a
// database that lacks it.
constexpr int ownStep = -1;

struct Column {
    QString name;
    Kind kind = Kind::Text;
    int length = 0;       // characters a text column was meant to hold
    int step = 0;         // the upgrade's column step that adds it; 0 = there from the start,
                          // ownStep = one of this program's own columns
    bool key = false;     // a text primary key (spfl.keyid); a Counter is always the key
    QString defaultValue; // an SQL literal, empty for none
};

struct Table {
    QString name;
    bool createdByUpgrade = false; // false: one of the 20 tables every database is delivered with
    QList<Column> columns;

    // Looked up without regard to case, as the old engine compared names.
    const Column* column(const QString& name) const;
};

enum class ColumnSet {
    Full,       // every column the program uses
    PreUpgrade, // only the columns an old database had before the column steps
};

// The 36 tables: the 20 base tables, then the 16 the upgrade creates, in the
// order it creates them.
const QList<Table>& tables();
const Table* findTable(const QString& name);

// The type SQLite reports for a kind (PRAGMA table_info): INTEGER, REAL,
// TEXT or BLOB.
QString storageType(Kind kind);

// `"name" TYPE [COLLATE NOCASE] [PRIMARY KEY ...] [DEFAULT ...]`, ready for
// CREATE TABLE and ALTER TABLE ... ADD COLUMN.
QString columnDeclaration(const Column& column);

QString createTableSql(const Table& table, ColumnSet set = ColumnSet::Full);

} // namespace schema
