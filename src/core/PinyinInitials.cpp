#include "core/PinyinInitials.h"

#include "core/PinyinTable.h"

#include <QList>

namespace THzSpell
{

namespace
{

// The signs a name keeps as typed besides digits and letters; the rest of
// ASCII (blank, comma, slash, quote, ...) never helps a search.
bool keptAscii(char32_t c)
{
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    static constexpr char kKeptSigns[] = "!\"#$%&()*+-.:<>?@[]^";
    for (const char* s = kKeptSigns; *s; ++s)
        if (c == char32_t(*s))
            return true;
    return false;
}

// Roman numerals and numbered signs stand for their number; the initial is the
// number's first digit (so ⑩ gives "1", ⒛ gives "2").
char numberSignInitial(char32_t c)
{
    struct Run {
        char32_t first;
        char32_t last;
    };
    static constexpr Run kRuns[] = {
        {0x2170, 0x2179}, // ⅰ-ⅹ
        {0x2160, 0x216B}, // Ⅰ-Ⅻ
        {0x2488, 0x249B}, // ⒈-⒛
        {0x2474, 0x2487}, // ⑴-⒇
        {0x2460, 0x2469}, // ①-⑩
        {0x3220, 0x3229}, // ㈠-㈩
    };
    for (const Run& run : kRuns)
        if (c >= run.first && c <= run.last) {
            const int number = int(c - run.first) + 1;
            return char('0' + (number >= 10 ? number / 10 : number));
        }
    return 0;
}

// Of the full-width forms only the ones a search could match are kept:
// brackets, digits and letters.
char fullWidthInitial(char32_t c)
{
    const bool kept = c == 0xFF08 || c == 0xFF09 || (c >= 0xFF10 && c <= 0xFF19) ||
                      (c >= 0xFF21 && c <= 0xFF3A) || c == 0xFF3B || c == 0xFF3D ||
                      (c >= 0xFF41 && c <= 0xFF5A);
    return kept ? char(c - 0xFEE0) : 0;
}

// Greek letters by the first letter of their latin transcription, capitals
// alike (θ th, φ ph, χ kh, ψ ps).
char greekInitial(char32_t c)
{
    static constexpr char kAlphabet[] = "abgdezetiklmnxoprstupkpo";
    for (char32_t alpha : {char32_t(0x0391), char32_t(0x03B1)}) {
        const char32_t finalSigmaSlot = alpha + 17; // no letter there in capitals, ς in small
        if (c < alpha || c > alpha + 24 || c == finalSigmaSlot)
            continue;
        return kAlphabet[c - alpha - (c > finalSigmaSlot ? 1 : 0)];
    }
    return 0;
}

char initialOf(char32_t c)
{
    if (c < 0x80)
        return keptAscii(c) ? char(c) : 0;
    if (const char number = numberSignInitial(c))
        return number;
    if (c >= 0xFF00 && c <= 0xFFEF)
        return fullWidthInitial(c);
    if (c >= 0x0391 && c <= 0x03C9)
        return greekInitial(c);
    return detail::hanInitial(c);
}

} // namespace

QString PinyinInitials(const QString& text)
{
    QString result;
    for (const char32_t c : text.toUcs4())
        if (const char initial = initialOf(c))
            result += QLatin1Char(initial);
    return result;
}

} // namespace THzSpell
