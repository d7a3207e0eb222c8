#pragma once

namespace core
{

class Outcome;

// Tells the operator why a command did not go through: a refusal as a
// notice (nothing when it carries no text), a failure as an error with the
// database's text written to the log. Nothing for an ok outcome.
void showOutcome(const core::Outcome& outcome);

} // namespace core
