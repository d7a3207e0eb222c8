/*
 * Replaces the bracketed placeholders of a template text with values from datasets, variables and
 * the page counters. fillText() finds the placeholders, resolve() looks up what each stands for,
 * and formatValue() turns the result into text. Dataset names meet through datasetKey() on both
 * sides, so the keys of the context's maps have to be made with it too.
 */
#include "report/Filler.h"

#include "kit/Formats.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"

#include <QRegularExpression>

namespace report
{

namespace
{

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Up to four decimals without trailing zeros: 12.5, 3, 0.1234.
QString plainNumber(double value)
{
    // Relies on money::format() writing all four decimals: "3.0000" shrinks to "3." and then to
    // "3", while a bare "100" would be cut down to "1".
    QString text = money::format(value, 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative value that rounds to zero must not print with a minus sign.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString dateText(const QVariant& value, bool withTime)
{
    if (value.typeId() == QMetaType::QDate)
        return formats::date(value.toDate());
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime at = value.toDateTime();
        return withTime ? formats::dateTime(at) : formats::date(at.date());
    }
    const QString text = value.toString();
    // Text that reads as a date is rewritten in the usual date format; other text, and any text
    // when the time is wanted, passes unchanged.
    if (!withTime && formats::parseDate(text).isValid())
        return formats::date(formats::parseDate(text));
    return text;
}

// [sum(ds."field")], [count(ds)] and [ds."field"].
const QRegularExpression& sumPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"re(^sum\((.+)\."([^"]*)"\)$)re"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}
const QRegularExpression& countPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"re(^count\((.+)\)$)re"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}
const QRegularExpression& fieldPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"re(^(.+)\."([^"]*)"$)re"));
    return pattern;
}
const QRegularExpression& placeholderPattern()
{
    // A placeholder holds no brackets or line breaks, so in "[[a]]" the inner "[a]" is replaced
    // and the outer brackets stay as text.
    static const QRegularExpression pattern(QStringLiteral(R"re(\[([^\[\]\r\n]+)\])re"));
    return pattern;
}

const Dataset* findDataset(const FillContext& context, const QString& name)
{
    if (!context.datasets)
        return nullptr;
    const auto it = context.datasets->constFind(datasetKey(name));
    // Points into the context's own map, so the result is good only while that map is unchanged.
    return it == context.datasets->constEnd() ? nullptr : &*it;
}

// The value a placeholder stands for; nullopt when nothing answers it.
std::optional<QVariant> resolve(const QString& name, const FillContext& context)
{
    if (name == QLatin1String("#page"))
        return QVariant(context.page);
    if (name == QLatin1String("#pages"))
        return QVariant(context.pages);
    // A name shaped like a sum, count or field is settled in its own branch, found or not; a
    // variable of that same name is not tried.
    if (const auto sum = sumPattern().match(name); sum.hasMatch()) {
        const Dataset* dataset = findDataset(context, sum.captured(1).trimmed());
        if (dataset && dataset->fieldIndex(sum.captured(2)) >= 0)
            return QVariant(sumField(*dataset, sum.captured(2)));
        return std::nullopt;
    }
    if (const auto count = countPattern().match(name); count.hasMatch()) {
        if (const Dataset* dataset = findDataset(context, count.captured(1).trimmed()))
            return QVariant(dataset->rowCount());
        return std::nullopt;
    }
    if (const auto field = fieldPattern().match(name); field.hasMatch()) {
        const Dataset* dataset = findDataset(context, field.captured(1).trimmed());
        if (dataset && dataset->fieldIndex(field.captured(2)) >= 0) {
            // A dataset without a current row is read at row 0, which suits one-row headers. If it
            // has no rows the value is null: the placeholder counts as known and prints nothing.
            const int row = context.currentRow.value(datasetKey(dataset->name()), 0);
            return dataset->value(row, field.captured(2));
        }
        return std::nullopt;
    }
    if (context.variables && context.variables->contains(name))
        return context.variables->value(name);
    return std::nullopt;
}

} // namespace

QString datasetKey(const QString& name)
{
    return name.toCaseFolded();
}

QString formatValue(const QVariant& value, TextFormat format)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (format) {
    case TextFormat::Money:
        // Amounts held as text are not reformatted; they print as they are.
        return isNumber(value) ? money::format(value.toDouble(), 2) : value.toString();
    case TextFormat::Date:
        return dateText(value, false);
    case TextFormat::DateTime:
        return dateText(value, true);
    case TextFormat::Number:
    case TextFormat::Auto:
        break;
    }
    if (isNumber(value))
        return plainNumber(value.toDouble());
    // Without a fixed format the type decides: a QDate prints the day, a QDateTime the time as
    // well.
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return dateText(value, value.typeId() == QMetaType::QDateTime);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

double sumField(const Dataset& dataset, const QString& field)
{
    // An unknown field gives -1 and so null values in all rows; resolve() checks the field
    // beforehand and reports it as unknown instead.
    const int column = dataset.fieldIndex(field);
    money::ExactSum sum;
    for (int row = 0; row < dataset.rowCount(); ++row) {
        const QVariant value = dataset.value(row, column);
        if (isNumber(value))
            sum.add(value.toDouble());
        else if (const auto parsed = kit::parseNumber(value.toString()))
            sum.add(*parsed);
    }
    return sum.value();
}

// Inserted values are not searched again, so brackets inside a value stay as they are.
QString fillText(const QString& text, const FillContext& context, TextFormat format)
{
    QString result;
    // Marks how far the text has been copied. For "A[x]B" with x = 3, "A" is copied, "3" added,
    // and this moves to 4, where the remaining "B" starts.
    qsizetype done = 0;
    auto it = placeholderPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(done, match.capturedStart() - done);
        const QString name = match.captured(1).trimmed();
        // A placeholder that nothing answers vanishes from the text, and its name is collected
        // when the context asks for that. A known but null value also prints nothing, yet is not
        // collected.
        if (const auto value = resolve(name, context))
            result += formatValue(*value, format);
        else if (context.unknown)
            context.unknown->insert(name);
        done = match.capturedEnd();
    }
    result += QStringView(text).mid(done);
    return result;
}

} // namespace report
