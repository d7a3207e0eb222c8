/*
 * Creates the data module and sorts what it reports into problems that end the start and problems
 * that are only told.
 */
#include "core/forms/StartUp.h"

#include "core/Tdm.h"
#include "core/forms/Skin.h"
#include "kit/Messenger.h"
#include "kit/ProcessExit.h"

#include <stdexcept>

namespace core::forms
{

bool startDataModule(Tdm& dm)
{
    Tdm::StartReport report;
    try {
        report = dm.create();
    } catch (const std::runtime_error& e) {
        kit::messenger().error(QString::fromUtf8(e.what()));
        return false;
    }
    // Applied before the outcomes below are shown, and after create(), whose success the skin
    // values wait for.
    applySkin(dm.skinName, dm.skinHue, dm.skinSat);
    if (!report.database) {
        kit::messenger().error(report.database.message());
        kit::exitProcess(0);
    }
    for (const core::Outcome* step : {&report.upgrade, &report.commission})
        if (!*step)
            kit::messenger().error(step->message());
    return true;
}

} // namespace core::forms
