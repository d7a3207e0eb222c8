#include "kit/NumberParse.h"

#include <QRegularExpression>
#include <cmath>

namespace kit
{

std::optional<double> parseNumber(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString trimmed = text.trimmed();
    if (!plain.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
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

double numberOr(const QString& text, double fallback)
{
    return parseNumber(text).value_or(fallback);
}

} // namespace kit
