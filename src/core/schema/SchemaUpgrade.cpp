#include "core/schema/SchemaUpgrade.h"

#include "core/Tdm.h"

namespace schema {

UpgradeResult runUpgrade(Tdm&, const std::function<void(const QString&)>&)
{
    return {};
}

} // namespace schema
