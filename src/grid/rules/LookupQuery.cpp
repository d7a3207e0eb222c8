/*
 * Puts together the SQL of a look-up: the base select, an optional fixed condition, the date
 * range, an optional text or card match, and the tail. Placeholders are positional, so a condition
 * must be appended to the text in the same order as its values to the binds.
 */
#include "grid/rules/LookupQuery.h"

#include "kit/Formats.h"

namespace grid
{

QString dayRangeCondition(const QString& column, const QDate& from, const QDate& to,
                          QVariantList& binds)
{
    // For 2024-03-01 to 2024-03-05 the upper bound is 2024-03-06, so a row of 2024-03-05 18:30:00
    // still counts.
    binds << formats::date(from) << formats::date(to.addDays(1));
    return column + QStringLiteral(" >= ? and ") + column + QStringLiteral(" < ?");
}

QString likeCondition(const QStringList& columns, const QString& text, QVariantList& binds)
{
    QStringList parts;
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    for (const QString& column : columns) {
        parts << column + QStringLiteral(" like ?");
        binds << pattern;
    }
    // The parentheses keep the "or" parts together when the caller joins them to the date range
    // with "and".
    return QLatin1Char('(') + parts.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

namespace
{

Statement base(const LookupSpec& spec, const QDate& from, const QDate& to)
{
    Statement statement;
    statement.sql = spec.select + QStringLiteral(" where ");
    // Without the parentheses an "or" inside the condition would let rows escape the date range.
    if (!spec.condition.isEmpty())
        statement.sql += QLatin1Char('(') + spec.condition + QStringLiteral(") and ");
    statement.sql += dayRangeCondition(spec.dateColumn, from, to, statement.binds);
    return statement;
}

} // namespace

Statement searchStatement(const LookupSpec& spec, const QDate& from, const QDate& to,
                          const QString& text)
{
    Statement statement = base(spec, from, to);
    const QString trimmed = text.trimmed();
    // With no text columns likeCondition() would give "()", which is not valid SQL.
    if (!trimmed.isEmpty() && !spec.textColumns.isEmpty())
        statement.sql +=
            QStringLiteral(" and ") + likeCondition(spec.textColumns, trimmed, statement.binds);
    statement.sql += spec.tail;
    return statement;
}

Statement cardStatement(const LookupSpec& spec, const QDate& from, const QDate& to,
                        const QString& card)
{
    Statement statement = base(spec, from, to);
    if (!card.trimmed().isEmpty()) {
        statement.sql += QStringLiteral(" and ") + spec.cardColumn + QStringLiteral(" = ?");
        statement.binds << card;
    }
    statement.sql += spec.tail;
    return statement;
}

} // namespace grid
