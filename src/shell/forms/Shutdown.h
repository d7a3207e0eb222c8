#pragma once

class QWidget;

// Closing the launcher ends the program: it asks whether to back up first.
namespace shell
{

// Asks "是否退出软件,是否备份？" (Yes, No, Cancel) over `launcher`. Cancel
// returns false and changes nothing. Yes shows the backup form on its backup
// page first; then, as for No, the automatic backup runs when [autobak]
// isbak is on and the process ends at once with code 0 (kit::exitProcess),
// so this does not return.
bool closeLauncher(QWidget* launcher);

// The automatic backup made at exit. Its failures are its own to report; the
// process ends afterwards in any case.
class AutoBackup
{
public:
    virtual ~AutoBackup() = default;
    virtual void run() = 0;
};

AutoBackup& autoBackup();
// Tests count the runs; nullptr puts the program's own back.
void setAutoBackup(AutoBackup* replacement);

} // namespace shell
