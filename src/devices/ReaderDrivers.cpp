#include "devices/ReaderDrivers.h"

#include "core/Tdm.h"
#include "devices/CardSlot.h"
#include "devices/SimulatedM1Reader.h"
#include "devices/SimulatedSle4442Reader.h"
#include "kit/Seam.h"

#include <QDir>
#include <QFileInfo>

namespace devices
{

namespace
{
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

// The slots are bases of the shipped readers so that each exists before the
// reader that holds on to it.
struct Sle4442ImageSlot {
    FileCardSlot slot{imageFile(QStringLiteral("IC_setting"), QStringLiteral("sle4442_card.txt"))};
};
struct M1ImageSlot {
    FileCardSlot slot{imageFile(QStringLiteral("M1_setting"), QStringLiteral("m1_card.txt"))};
};

// The readers the program ships: simulated readers over card-image files.
class ShippedSle4442Reader : private Sle4442ImageSlot, public SimulatedSle4442Reader
{
public:
    ShippedSle4442Reader() : SimulatedSle4442Reader(slot) {}
};
class ShippedM1Reader : private M1ImageSlot, public SimulatedM1Reader
{
public:
    ShippedM1Reader() : SimulatedM1Reader(slot) {}
};

using Sle4442Seam = kit::Seam<Sle4442Driver, ShippedSle4442Reader>;
using M1Seam = kit::Seam<M1Driver, ShippedM1Reader>;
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
    return Sle4442Seam::get();
}

M1Driver& m1Driver()
{
    return M1Seam::get();
}

void setSle4442Driver(Sle4442Driver* driver)
{
    Sle4442Seam::set(driver);
}

void setM1Driver(M1Driver* driver)
{
    M1Seam::set(driver);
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
