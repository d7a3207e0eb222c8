/*
 * Answers small questions about the database, such as whether a table or field exists, what number
 * a query yields and which staff there are, and converts between comma text and lists. Both number
 * queries go through firstValue, which takes the first column of the first row, and QueryInteger
 * builds on QueryFloat.
 */
#include "core/Shared.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/Formats.h"

#include <QSqlRecord>
#include <cmath>

namespace Shared
{

void SetFormatSettings()
{
    formats::applyProcessFormats();
}

bool TableExists(Tdm& dm, const QString& table)
{
    const QString wanted = table.toLower();
    for (const QString& name : dm.database().tables(QSql::Tables)) {
        if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue;
        if (name.toLower() == wanted)
            return true;
    }
    return false;
}

bool FieldExists(Tdm& dm, const QString& table, const QString& field)
{
    // A table that is not there gives an empty record, so the answer is false rather than an
    // error.
    const QSqlRecord record = dm.database().record(table);
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i).compare(field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace
{
QVariant firstValue(Tdm& dm, const QString& sql, const QVariantList& binds)
{
    QSqlQuery query = core::runQuery(dm.database(), sql, binds);
    return query.next() ? query.value(0) : QVariant();
}
} // namespace

double QueryFloat(Tdm& dm, const QString& sql, const QVariantList& binds)
{
    // No row, NULL, text that is no number and infinity all end as 0, so a caller cannot tell them
    // from a real 0; the text " 12.5 " gives 12.5.
    const QVariant value = firstValue(dm, sql, binds);
    if (value.isNull())
        return 0;
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0;
}

int QueryInteger(Tdm& dm, const QString& sql, const QVariantList& binds)
{
    // A fractional value rounds to the nearest integer, as a typed field would.
    return int(std::llround(QueryFloat(dm, sql, binds)));
}

// Both lists are emptied and then filled in step, so names[i] belongs to ids[i].
void LoadStaffLists(Tdm& dm, QStringList& ids, QStringList& names)
{
    ids.clear();
    names.clear();
    QSqlQuery query =
        core::runQuery(dm.database(), QStringLiteral("select id , mingcheng from zy order by id"));
    while (query.next()) {
        ids << query.value(0).toString();
        names << query.value(1).toString();
    }
}

// Blank entries are dropped, so "a, ,b," gives "a" and "b", and positions in the text are not
// kept.
QStringList splitCommaText(const QString& commaText)
{
    QStringList out;
    for (const QString& part : commaText.split(QLatin1Char(','))) {
        const QString entry = part.trimmed();
        if (!entry.isEmpty())
            out << entry;
    }
    return out;
}

QString joinCommaText(const QStringList& lines)
{
    QStringList kept;
    for (const QString& line : lines) {
        const QString entry = line.trimmed();
        if (!entry.isEmpty())
            kept << entry;
    }
    return kept.join(QLatin1Char(','));
}

} // namespace Shared
