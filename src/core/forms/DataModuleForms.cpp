// The data module's routines that show what they find: the forms call them by
// these names, the rules beneath them (Tdm::connect, Tdm::kickCashDrawer)
// only report.
#include "core/Tdm.h"
#include "kit/Messenger.h"
#include "kit/ProcessExit.h"

void Tdm::ConnectDatabase()
{
    const core::Outcome opened = connect();
    if (opened)
        return;
    kit::messenger().error(opened.message());
    kit::exitProcess(0);
}

bool Tdm::OpenCashDrawer()
{
    const core::Outcome kicked = kickCashDrawer();
    if (!kicked)
        kit::messenger().error(kicked.message());
    return kicked.isOk();
}
