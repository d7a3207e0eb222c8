/*
 * Shifts each a-z letter to its capital by their fixed distance, in a copy.
 */
#include "core/LatinCase.h"

namespace core
{

QString latinUpper(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return result;
}

} // namespace core
