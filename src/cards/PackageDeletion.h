#pragma once

#include "core/Outcome.h"

#include <QSqlDatabase>

namespace cards
{

// Removes a service package (TaoC_ZB) with its items (TaoC_CB), both or
// neither; a failure carries the database's text.
core::Outcome deletePackage(const QSqlDatabase& db, int packageId);

} // namespace cards
