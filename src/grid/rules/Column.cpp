/*
 * Builds list columns from a field, a caption and a kind, and splits captions at the bar. The
 * builders go through make(), which sets these three and leaves the rest at the defaults of
 * Column; number() and money() then add their decimals.
 */
#include "grid/rules/Column.h"

namespace grid
{

QString Column::headerTitle() const
{
    // replace() works in place, so it gets a copy and the caption keeps its bar for lastLevel().
    QString title = caption;
    return title.replace(QLatin1Char('|'), QLatin1Char('\n'));
}

QString Column::lastLevel() const
{
    // For "技师|姓名" the bar is at 2 and mid(3) gives "姓名"; without a bar the whole caption is
    // returned.
    const qsizetype bar = caption.indexOf(QLatin1Char('|'));
    return bar < 0 ? caption : caption.mid(bar + 1);
}

namespace
{
Column make(const QString& field, const QString& caption, Kind kind)
{
    Column column;
    column.field = field;
    column.caption = caption;
    column.kind = kind;
    return column;
}
} // namespace

Column text(const QString& field, const QString& caption)
{
    return make(field, caption, Kind::Text);
}

Column memo(const QString& field, const QString& caption)
{
    return make(field, caption, Kind::Memo);
}

Column integer(const QString& field, const QString& caption)
{
    return make(field, caption, Kind::Integer);
}

Column number(const QString& field, const QString& caption, int decimals)
{
    Column column = make(field, caption, Kind::Number);
    column.decimals = decimals;
    return column;
}

Column money(const QString& field, const QString& caption)
{
    Column column = make(field, caption, Kind::Money);
    column.decimals = 2;
    return column;
}

Column date(const QString& field, const QString& caption)
{
    return make(field, caption, Kind::Date);
}

Column dateTime(const QString& field, const QString& caption)
{
    return make(field, caption, Kind::DateTime);
}

Column boolean(const QString& field, const QString& caption)
{
    return make(field, caption, Kind::Bool);
}

} // namespace grid
