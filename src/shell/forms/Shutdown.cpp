#include "shell/forms/Shutdown.h"

#include "core/Tdm.h"
#include "core/forms/TFbackup.h"
#include "kit/Messenger.h"
#include "kit/ProcessExit.h"
#include "kit/Seam.h"
#include "kit/forms/Forms.h"

namespace shell
{

namespace
{
// The backup issue fills this in with the data module's automatic backup;
// until then there is nothing to run.
// The program's own: the automatic backup of [autobak] on the running data module.
class ProgramAutoBackup : public AutoBackup
{
public:
    void run() override
    {
        if (hasDm())
            core::forms::AutoBackup(dm());
    }
};

using AutoBackupSeam = kit::Seam<AutoBackup, ProgramAutoBackup>;
} // namespace

bool closeLauncher(QWidget* launcher)
{
    const kit::Answer answer =
        kit::messenger().ask(QStringLiteral("是否退出软件,是否备份？"), QStringLiteral("提示"),
                             kit::Buttons::YesNoCancel, kit::Severity::Question);
    if (answer != kit::Answer::Yes && answer != kit::Answer::No)
        return false;
    if (answer == kit::Answer::Yes)
        kit::openForm(QStringLiteral("TFbackup"), launcher, {{QStringLiteral("page"), 0}});
    if (hasDm() &&
        dm().settings().readBool(QStringLiteral("autobak"), QStringLiteral("isbak"), false))
        autoBackup().run();
    kit::exitProcess(0);
}

AutoBackup& autoBackup()
{
    return AutoBackupSeam::get();
}

void setAutoBackup(AutoBackup* replacement)
{
    AutoBackupSeam::set(replacement);
}

} // namespace shell
