#pragma once

#include <QString>
#include <QVariant>
#include <Qt>
#include <functional>

namespace grid
{

class RowSet;

// What a field holds. SQLite's declared types say too little (an expression
// has none, a MONEY column gives 5 or 5.5), so every list declares its columns.
enum class Kind {
    Text, // text from the database; searched by the full-text filter
    Memo, // long text; shown, never searched
    Integer,
    Number,   // a plain double, shown with `decimals` places (-1: as short as exact)
    Money,    // held in whole ten-thousandths, shown with two decimals
    Date,     // ISO text in the database, shown "yyyy-MM-dd"
    DateTime, // shown "yyyy-MM-dd HH:mm:ss"
    Bool,     // 0/1, shown as a check mark
};

enum class Footer { None, Text, Count, Sum };

// A calculated column's value for one row, computed once when the rows load.
using Calc = std::function<QVariant(const RowSet& rows, int row)>;

// One column of a list as the list declares it. Build with the helpers below
// and chain the modifiers:
//   grid::money("jine", "金额").sum()
//   grid::text("czhymc", "会员姓名").footerLabel("合计")
//   grid::number("spml", "商品毛利", 4).computed(margin).sum()
struct Column {
    QString field;   // the query's field name (or the calculated field's own name)
    QString caption; // "技师|提成" gives a two-level title
    Kind kind = Kind::Text;
    int decimals = -1;
    int width = 100; // design width in pixels
    bool visible = true;
    Footer footer = Footer::None;
    QString footerText;
    Qt::Alignment footerAlignment = Qt::AlignCenter;
    Calc calc;

    Column& sum()
    {
        footer = Footer::Sum;
        return *this;
    }
    Column& count()
    {
        footer = Footer::Count;
        return *this;
    }
    Column& footerLabel(const QString& text)
    {
        footer = Footer::Text;
        footerText = text;
        return *this;
    }
    Column& alignFooter(Qt::Alignment alignment)
    {
        footerAlignment = alignment;
        return *this;
    }
    Column& hidden()
    {
        visible = false;
        return *this;
    }
    Column& withWidth(int pixels)
    {
        width = pixels;
        return *this;
    }
    Column& computed(Calc function)
    {
        calc = std::move(function);
        return *this;
    }

    bool isNumeric() const
    {
        return kind == Kind::Integer || kind == Kind::Number || kind == Kind::Money;
    }
    // The title as the header shows it: the levels of "技师|姓名" one under the other.
    QString headerTitle() const;
    // The last level of a two-level title ("姓名" for "技师|姓名").
    QString lastLevel() const;
};

Column text(const QString& field, const QString& caption);
Column memo(const QString& field, const QString& caption);
Column integer(const QString& field, const QString& caption);
Column number(const QString& field, const QString& caption, int decimals = -1);
Column money(const QString& field, const QString& caption);
Column date(const QString& field, const QString& caption);
Column dateTime(const QString& field, const QString& caption);
Column boolean(const QString& field, const QString& caption);

} // namespace grid
