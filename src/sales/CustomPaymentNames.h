#pragma once

#include <QStringList>

namespace kit
{
class IniStore;
}

// The names the shop gives its three own payment kinds, [jzsz] zdingyi1-3.
namespace sales
{

// As the mixed payment shows them: "自定义结账1".."自定义结账3" when unnamed.
QStringList customPaymentCaptions(const kit::IniStore& settings);
// As the naming form starts: "自定义1".."自定义3" when unnamed.
QStringList customPaymentNames(const kit::IniStore& settings);
// Stores the three names trimmed; false when the settings file could not be written.
bool saveCustomPaymentNames(kit::IniStore& settings, const QStringList& names);

} // namespace sales
