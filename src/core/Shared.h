#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class Tdm;

// The small shared routines every form uses over the data module. Those that
// fill or open widgets are in core/forms/SharedForms.h.
namespace Shared
{

// Fixes the process-wide formats: dates "yyyy-MM-dd", times "HH:mm:ss",
// "." as decimal point whatever the regional settings say.
void SetFormatSettings();

// True when the database has a user table of that name, without regard to case.
bool TableExists(Tdm& dm, const QString& table);
// True when the table has the column, without regard to case; a missing table has none.
bool FieldExists(Tdm& dm, const QString& table, const QString& field);

// The first column of the first row; 0 for no row, NULL or a value that is
// not a number. An error of the SQL itself throws core::SqlError.
double QueryFloat(Tdm& dm, const QString& sql, const QVariantList& binds = {});
int QueryInteger(Tdm& dm, const QString& sql, const QVariantList& binds = {});

// The staff of table zy in table order: ids as text and names, equal length.
void LoadStaffLists(Tdm& dm, QStringList& ids, QStringList& names);

// Comma text <-> lines: split on commas, entries trimmed, empty ones dropped.
QStringList splitCommaText(const QString& commaText);
QString joinCommaText(const QStringList& lines);

} // namespace Shared
