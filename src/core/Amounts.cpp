/*
 * Cuts amounts to a rounding place, writes them in Chinese capital numerals and decides which keys
 * an amount box takes. Cutting runs on whole ten-thousandths and the numerals on formatted text,
 * so neither does its digit work on a double. The Tdm methods only forward.
 */
#include "core/Amounts.h"

#include "core/Tdm.h"
#include "kit/Money.h"

namespace amounts
{

namespace
{
// Ten-thousandths in one step of each rounding place, from -2 to 2.
qint64 stepOf(int place)
{
    switch (place) {
    case 2:
        return 100;
    case 1:
        return 1000;
    case 0:
        return 10000;
    case -1:
        return 100000;
    case -2:
        return 1000000;
    default:
        // Marks an unknown place; truncate() tests for it before dividing.
        return 0;
    }
}
} // namespace

double truncate(int place, double amount)
{
    // 12.3456 at place 1 is 123456 units; with step 1000 that becomes 123000, or 12.3.
    const qint64 units = money::toUnits(amount);
    const qint64 step = stepOf(place);
    if (step == 0)
        return money::fromUnits(units);
    // Integer division cuts toward zero, so -0.9 at place 0 is 0 and never -0.
    return money::fromUnits(units / step * step);
}

QString toChinese(double amount)
{
    static const QString digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString units = QStringLiteral("分角元拾佰仟万拾佰仟亿拾佰仟");
    const QString text = money::format(amount, 2);
    QString result;
    int position = 0;
    // Goes from the right, and position counts digits only, so the point uses up no unit: in 12.34
    // the 4 gets 分 and the 2 gets 元.
    for (int i = text.size() - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (!c.isDigit())
            continue;
        // Past 仟亿 there is no unit left; the digit is still written.
        const QString unit = position < units.size() ? QString(units.at(position)) : QString();
        result.prepend(digits.at(c.digitValue()) + unit);
        ++position;
    }
    if (text.startsWith(QLatin1Char('-')))
        result.prepend(QStringLiteral("负"));
    return result;
}

bool keyAllowed(const QString& text, int caret, QChar key)
{
    if (key == QChar(8))
        return true;
    const int point = text.indexOf(QLatin1Char('.'));
    const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
    if (point < 0)
        return digit || key == QLatin1Char('.');
    const bool twoDecimals = text.size() - point - 1 >= 2;
    // In "12.34" a digit is refused at caret 3 but taken at caret 2, before the point.
    if (twoDecimals && caret > point)
        return false;
    return digit;
}

} // namespace amounts

double Tdm::TruncAmount(int place, double amount)
{
    return amounts::truncate(place, amount);
}

void Tdm::AmountToChinese(double amount, QString& result)
{
    result = amounts::toChinese(amount);
}
