/*
 * Turns numbers into text by formatting them to four decimals and then cutting surplus zeros from
 * the right.
 */
#include "sales/NumberText.h"

#include "kit/Money.h"

namespace sales
{

QString plainNumber(double value)
{
    return numberWithDecimals(value, 0);
}

QString numberWithDecimals(double value, int decimals)
{
    QString text = money::format(value, 4);
    const int point = text.indexOf(QLatin1Char('.'));
    int keep = text.size();
    while (keep > point + 1 + decimals && text.at(keep - 1) == QLatin1Char('0'))
        --keep;
    // With 0 decimals "12.0000" shrinks to "12.", so the bare point goes too.
    if (keep == point + 1)
        --keep;
    return text.left(keep);
}

} // namespace sales
