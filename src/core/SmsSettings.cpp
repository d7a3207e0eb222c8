/*
 * Keeps multi-line templates in one-line ini values. encodeTemplate and decodeTemplate are a pair:
 * text survives the round trip, except that every kind of line break comes back as LF.
 * readTemplate decodes what it finds under the key.
 */
#include "core/SmsSettings.h"

#include "kit/IniStore.h"

namespace sms
{

QString encodeTemplate(const QString& text)
{
    QString stored;
    stored.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            stored += QStringLiteral("\\\\");
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF, a lone LF and a lone CR are each one line break.
            if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            stored += QStringLiteral("\\n");
        } else {
            stored += c;
        }
    }
    return stored;
}

QString decodeTemplate(const QString& stored)
{
    QString text;
    text.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored.at(i);
        // A null character past the end matches neither escape, so a lone backslash at the end is
        // kept.
        const QChar next = i + 1 < stored.size() ? stored.at(i + 1) : QChar();
        if (c == QLatin1Char('\\') && next == QLatin1Char('n')) {
            text += QLatin1Char('\n');
            ++i;
        } else if (c == QLatin1Char('\\') && next == QLatin1Char('\\')) {
            // Taking both backslashes at once keeps an "n" after them a letter: \\n reads as \n in
            // two characters, not as a line break.
            text += QLatin1Char('\\');
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}

QString readTemplate(const kit::IniStore& ini, const QString& key, const QString& defaultValue)
{
    // A template stored empty stays empty; only a missing key gives the default, which is returned
    // undecoded.
    if (!ini.hasKey(smsInfoSection, key))
        return defaultValue;
    return decodeTemplate(ini.readString(smsInfoSection, key));
}

} // namespace sms
