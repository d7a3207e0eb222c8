#pragma once

#include "core/Outcome.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kit
{
class IniStore;
}

// The modem's port, baud rate and service centre, kept in Config.ini in the
// home folder, section [COMCFG]: "COMN" the port's index in the list of
// ports sorted by name (scrambled, as hex), "CSCA" the centre's 13 digits,
// "BR" the baud rate.
namespace sms
{

inline const QString comConfigSection = QStringLiteral("COMCFG");
QString configPath(const QString& home);

inline const QStringList baudRates{
    QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"),
    QStringLiteral("9600"),  QStringLiteral("19200"), QStringLiteral("28800"),
    QStringLiteral("38400"), QStringLiteral("43000"), QStringLiteral("56000"),
    QStringLiteral("57600"), QStringLiteral("115200")};
inline const QString defaultBaudRate = QStringLiteral("115200");

struct ModemSettings {
    QString port;   // a name from the port list ("ttyUSB0"), empty when there is none
    QString centre; // 13 digits, without the "+"
    QString baud = defaultBaudRate;
};

// The serial ports of this machine, sorted by name; tests install their own.
class PortLister
{
public:
    virtual ~PortLister() = default;
    virtual QStringList ports() const = 0;
};
const PortLister& portLister();
void setPortLister(const PortLister* lister);

// The port number's scrambling in "COMN". It hides nothing worth hiding;
// it only keeps the file as the shop's other copies write it. Start key,
// multiplier and addend are this program's own (0x4D2B, 0x7A3D, 0x1E5F).
QString Scramble(const QString& text);
// nullopt for text that is not whole hex pairs.
std::optional<QString> Unscramble(const QString& hex);

// A stored index that does not unscramble to a port in `ports` gives the first.
ModemSettings readModemSettings(const kit::IniStore& config, const QStringList& ports);

inline const QString centreRefused = QStringLiteral("请先输入正确的短信中心号码");
// The centre as typed, with or without its "+": 13 digits, or nullopt.
std::optional<QString> centreDigits(const QString& typed);
// Refuses a centre not of 13 digits, a port not in `ports` and a baud rate
// not in the list; writes the three keys in one save.
core::Outcome storeModemSettings(kit::IniStore& config, const ModemSettings& settings,
                                 const QStringList& ports);

} // namespace sms
