#pragma once

#include <QString>
#include <functional>

class Tdm;

namespace schema
{

struct UpgradeResult {
    bool ok = true;
    QString error; // the text of the error that stopped the upgrade
};

// Brings the database up to the schema registry: missing tables created,
// missing columns added with their fill-in updates, the rights catalogue
// completed. `progress` receives each progress line (may be empty).
UpgradeResult runUpgrade(Tdm& dm, const std::function<void(const QString&)>& progress);

} // namespace schema
