#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace grid
{

// An SQL statement with its values, bound in order.
struct Statement {
    QString sql;
    QVariantList binds;
};

// What a record look-up searches. Column names are the form's own constants;
// everything the operator types goes in as a bound value.
struct LookupSpec {
    QString select;                                  // the base statement without a where clause
    QString dateColumn;                              // the column the date range applies to
    QStringList textColumns;                         // searched by "查找" with LIKE
    QString cardColumn = QStringLiteral("hycardno"); // the exact match on Enter
    QString condition;                               // a fixed condition of the list, if any
    QString tail;                                    // " group by ..." / " order by ...", if any
};

// Both days included, any time of day: col >= from and col < the day after `to`.
// A from-day after the to-day simply gives no rows.
QString dayRangeCondition(const QString& column, const QDate& from, const QDate& to,
                          QVariantList& binds);
// "(c1 like ? or c2 like ? ...)" with "%text%" for each column.
QString likeCondition(const QStringList& columns, const QString& text, QVariantList& binds);

// "查找": the date range, and the text anywhere in a text column when the
// trimmed text is not empty.
Statement searchStatement(const LookupSpec& spec, const QDate& from, const QDate& to,
                          const QString& text);
// Enter in the card box: the date range, and the card column equal to the
// text as typed (untrimmed) when the trimmed text is not empty.
Statement cardStatement(const LookupSpec& spec, const QDate& from, const QDate& to,
                        const QString& card);

} // namespace grid
