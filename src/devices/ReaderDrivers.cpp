#include "devices/ReaderDrivers.h"

#include "core/Tdm.h"
#include "devices/CardSlot.h"
#include "devices/SimulatedM1Reader.h"
#include "devices/SimulatedSle4442Reader.h"

#include <QDir>
#include <QFileInfo>

namespace devices
{

namespace
{
Sle4442Driver* g_sle4442 = nullptr;
M1Driver* g_m1 = nullptr;

// The image file the setting of `section` names, looked up on every call so
// that an operator can put another card on the reader by changing it.
std::function<QString()> imageFile(const QString& section, const QString& defaultName)
{
    return [section, defaultName] {
        if (!hasDm())
            return QString();
        return cardImagePath(
            dm().dataFolder(),
            dm().settings().readString(section, QStringLiteral("cardimage"), defaultName));
    };
}

SimulatedSle4442Reader& simulatedSle4442()
{
    static FileCardSlot slot(
        imageFile(QStringLiteral("IC_setting"), QStringLiteral("sle4442_card.txt")));
    static SimulatedSle4442Reader reader(slot);
    return reader;
}

SimulatedM1Reader& simulatedM1()
{
    static FileCardSlot slot(
        imageFile(QStringLiteral("M1_setting"), QStringLiteral("m1_card.txt")));
    static SimulatedM1Reader reader(slot);
    return reader;
}
} // namespace

QString cardImagePath(const QString& dataFolder, const QString& setting)
{
    const QString name = QDir::cleanPath(setting.trimmed());
    if (name.isEmpty() || name == QLatin1String(".") || QFileInfo(name).isAbsolute() ||
        name == QLatin1String("..") || name.startsWith(QLatin1String("../")))
        return {};
    return QDir(dataFolder).filePath(name);
}

Sle4442Driver& sle4442Driver()
{
    return g_sle4442 ? *g_sle4442 : simulatedSle4442();
}

M1Driver& m1Driver()
{
    return g_m1 ? *g_m1 : simulatedM1();
}

void setSle4442Driver(Sle4442Driver* driver)
{
    g_sle4442 = driver;
}

void setM1Driver(M1Driver* driver)
{
    g_m1 = driver;
}

ScopedDrivers::ScopedDrivers(Sle4442Driver* sle4442, M1Driver* m1)
{
    setSle4442Driver(sle4442);
    setM1Driver(m1);
}

ScopedDrivers::~ScopedDrivers()
{
    setSle4442Driver(nullptr);
    setM1Driver(nullptr);
}

} // namespace devices
