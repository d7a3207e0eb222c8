/*
 * Runs the guard check, has its outcome shown and returns whether that outcome was ok.
 */
#include "members/forms/MemberGuard.h"

#include "core/forms/ShowOutcome.h"
#include "members/forms/Controls.h"

namespace members
{

bool passesGuard(Tdm& dm, int memberId, Guard guard)
{
    const core::Outcome outcome = checkGuard(dm, memberId, guard);
    core::showOutcome(outcome);
    return outcome.isOk();
}

} // namespace members
