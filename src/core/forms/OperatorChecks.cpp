/*
 * Runs the core right and delete checks and turns each outcome into a bool, showing the message on
 * refusal.
 */
#include "core/forms/OperatorChecks.h"

#include "kit/Messenger.h"

namespace
{
bool shown(const core::Outcome& outcome)
{
    if (!outcome)
        kit::messenger().show(outcome.message());
    return outcome.isOk();
}
} // namespace

bool hasRight(int number)
{
    return shown(rightCheck(number));
}

bool checkDelete()
{
    return shown(deleteCheck());
}
