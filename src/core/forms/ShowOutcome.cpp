/*
 * Sends a refusal to a notice and a failure to an error box, logging the detail first because the
 * box shows only the message.
 */
#include "core/forms/ShowOutcome.h"

#include "core/Outcome.h"
#include "kit/Messenger.h"

#include <QDebug>

namespace core
{

void showOutcome(const core::Outcome& outcome)
{
    if (outcome.isRefused() && !outcome.message().isEmpty()) {
        kit::messenger().show(outcome.message());
    } else if (outcome.isFailed()) {
        if (!outcome.detail().isEmpty())
            qWarning().noquote() << outcome.message() << outcome.detail();
        kit::messenger().error(outcome.message());
    }
}

} // namespace core
