#pragma once

#include "core/Outcome.h"

#include <QString>
#include <functional>

class Tdm;

namespace schema
{

// Brings the database up to the schema registry: missing tables created,
// missing columns added with their fill-in updates, the rights catalogue
// completed. `progress` receives each progress line (may be empty).
//
// One transaction, every statement checked: a step that fails rolls the whole
// run back and the outcome is failed with the database's text as message
// (the busy message when another program held the lock) and as detail.
core::Outcome runUpgrade(Tdm& dm, const std::function<void(const QString&)>& progress);

} // namespace schema
