/*
 * Keeps three payment names as numbered keys of one settings section; the two readers differ only
 * in the default for a name that is not set.
 */
#include "sales/CustomPaymentNames.h"

#include "kit/IniStore.h"

namespace sales
{

namespace
{
const QString section = QStringLiteral("jzsz");

// Indexes count from 0, keys from 1: index 2 gives "zdingyi3".
QString key(int index)
{
    return QStringLiteral("zdingyi%1").arg(index + 1);
}

QStringList read(const kit::IniStore& settings, const QString& defaultStem)
{
    QStringList names;
    for (int i = 0; i < 3; ++i)
        names << settings.readString(section, key(i), defaultStem + QString::number(i + 1));
    return names;
}
} // namespace

QStringList customPaymentCaptions(const kit::IniStore& settings)
{
    return read(settings, QStringLiteral("自定义结账"));
}

QStringList customPaymentNames(const kit::IniStore& settings)
{
    return read(settings, QStringLiteral("自定义"));
}

bool saveCustomPaymentNames(kit::IniStore& settings, const QStringList& names)
{
    QList<std::pair<QString, QString>> entries;
    // value(i) gives an empty text past the end, so a shorter list still writes three keys.
    for (int i = 0; i < 3; ++i)
        entries.append({key(i), names.value(i).trimmed()});
    return settings.writeStrings(section, entries);
}

} // namespace sales
