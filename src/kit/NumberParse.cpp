#include "kit/NumberParse.h"

#include <QRegularExpression>
#include <cmath>

namespace kit
{

namespace
{

// Plain decimal text, read without a limit; nullopt for anything else.
std::optional<double> plainDecimal(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString trimmed = text.trimmed();
    if (!plain.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (ok)
        return value;
    // Only a number beyond what a double holds fails here: hundreds of digits
    // before the point are too large, hundreds of zeros after it are nothing.
    static const QRegularExpression significant(QStringLiteral("[1-9]"));
    const QString whole = trimmed.section(QLatin1Char('.'), 0, 0);
    return whole.contains(significant) ? HUGE_VAL : 0.0;
}

} // namespace

std::optional<double> parseNumber(const QString& text)
{
    const std::optional<double> value = plainDecimal(text);
    if (!value || !(std::fabs(*value) < numberLimit))
        return std::nullopt;
    // Adding zero turns -0 into 0, so "-0" is never stored or shown as "-0".
    return *value + 0.0;
}

bool isHoldable(double value)
{
    return std::isfinite(value) && std::abs(value) < numberLimit;
}

bool isTooLarge(const QString& text)
{
    const std::optional<double> value = plainDecimal(text);
    return value && !(std::fabs(*value) < numberLimit);
}

std::optional<int> parseInteger(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?\\d+$"));
    const QString trimmed = text.trimmed();
    if (!plain.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> parseBoxNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::optional<double>(0.0) : parseNumber(trimmed);
}

QString boxRefusal(const QString& text, const QString& caption)
{
    return numberRefusal(text.trimmed(), QStringLiteral("请输入正确的") + caption);
}

double numberOr(const QString& text, double fallback)
{
    return parseNumber(text).value_or(fallback);
}

QString numberRefusal(const QString& text, const QString& message)
{
    return isTooLarge(text) ? numberTooLarge : message;
}

} // namespace kit
