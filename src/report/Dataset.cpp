/*
 * Holds a table in memory for reports, copied out of a query or added row by row. Reading is
 * lenient: an unknown field or a row out of range gives a null value, not an error.
 */
#include "report/Dataset.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace report
{

Dataset::Dataset(const QString& name, const QStringList& fields, const QList<QVariantList>& rows)
    : m_name(name), m_fields(fields), m_rows(rows)
{
}

Dataset Dataset::fromQuery(const QString& name, QSqlQuery& query)
{
    // The names are taken before the first row is fetched, so a query without rows still yields a
    // dataset with its fields.
    const QSqlRecord record = query.record();
    QStringList fields;
    for (int i = 0; i < record.count(); ++i)
        fields << record.fieldName(i);
    Dataset result(name, fields);
    while (query.next()) {
        QVariantList values;
        values.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            values << query.value(i);
        result.m_rows.append(values);
    }
    return result;
}

int Dataset::fieldIndex(const QString& field) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        // Of two fields with the same name, the first one wins.
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void Dataset::appendRow(const QVariantList& values)
{
    m_rows.append(values);
}

QVariant Dataset::value(int row, int field) const
{
    // Catches the -1 that fieldIndex() returns for an unknown field.
    if (row < 0 || row >= m_rows.size() || field < 0)
        return {};
    const QVariantList& values = m_rows[row];
    return field < values.size() ? values[field] : QVariant();
}

QVariant Dataset::value(int row, const QString& field) const
{
    return value(row, fieldIndex(field));
}

} // namespace report
