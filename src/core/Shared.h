#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class QComboBox;
class QWidget;
class Tdm;

// The small shared routines every form uses over the data module.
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

// Appends each row's trimmed text field as an item with the trimmed value
// field as its data; items already in the box stay in front. Selects the
// first item when the query returned a row. Throws core::SqlError.
void FillComboFromQuery(Tdm& dm, QComboBox* combo, const QString& sql, const QString& textField,
                        const QString& valueField, const QVariantList& binds = {});

// The staff of table zy in table order: ids as text and names, equal length.
void LoadStaffLists(Tdm& dm, QStringList& ids, QStringList& names);

// A small modal dialog with a memo holding the comma text one entry a line.
// On "确定" the lines go back into `commaText` and the result is true.
bool EditListDialog(const QString& caption, const QString& prompt, QString& commaText,
                    QWidget* parent = nullptr);

// Comma text <-> lines: split on commas, entries trimmed, empty ones dropped.
QStringList splitCommaText(const QString& commaText);
QString joinCommaText(const QStringList& lines);

} // namespace Shared
