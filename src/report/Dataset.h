#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

namespace report
{

// A named table of rows handed to a report: the rows of a query, or rows held
// in memory (a grid's rows as shown, a sale's lines). A template reads a field
// as [name."field"]; names and fields are matched without regard to case.
class Dataset
{
public:
    Dataset() = default;
    Dataset(const QString& name, const QStringList& fields, const QList<QVariantList>& rows = {});

    // Every remaining row of an active query, with all of its fields.
    static Dataset fromQuery(const QString& name, QSqlQuery& query);

    QString name() const { return m_name; }
    QStringList fields() const { return m_fields; }
    int fieldIndex(const QString& field) const;
    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    // A row shorter than the fields reads the missing values as null.
    void appendRow(const QVariantList& values);
    QVariant value(int row, int field) const;
    QVariant value(int row, const QString& field) const;

private:
    QString m_name;
    QStringList m_fields;
    QList<QVariantList> m_rows;
};

} // namespace report
