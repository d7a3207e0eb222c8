#include "shell/forms/DataClearingAction.h"

#include "core/DataClearing.h"
#include "core/Tdm.h"
#include "core/forms/OperatorChecks.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Messenger.h"
#include "shell/forms/CommandRunner.h"

#include <QDialog>

namespace shell
{

namespace
{
// The command runner tested the right; a level that may not delete is
// refused before the question, and the rule tests both again as it runs.
int runClearing(clearing::Scope scope)
{
    if (!checkDelete())
        return QDialog::Rejected;
    if (!kit::messenger().confirm(clearing::kind(scope).question))
        return QDialog::Rejected;
    const core::Outcome outcome = clearing::clearData(dm(), scope);
    if (!outcome) {
        core::showOutcome(outcome);
        return QDialog::Rejected;
    }
    kit::messenger().show(clearing::doneMessage);
    return QDialog::Accepted;
}
} // namespace

void registerClearingActions()
{
    registerAction(QStringLiteral("ClearBusinessData"), [](QWidget*, const kit::FormOptions&) {
        return runClearing(clearing::Scope::BusinessData);
    });
    registerAction(QStringLiteral("ClearAllData"), [](QWidget*, const kit::FormOptions&) {
        return runClearing(clearing::Scope::AllData);
    });
}

} // namespace shell
