#include "shell/forms/CommandRunner.h"

#include "kit/Messenger.h"

#include <QDialog>
#include <QHash>
#include <stdexcept>

namespace shell
{

namespace
{
QHash<QString, CommandAction>& actions()
{
    static QHash<QString, CommandAction> value;
    return value;
}
} // namespace

bool mayRun(const Command& command)
{
    if (allows(command))
        return true;
    kit::messenger().show(refusalText(command));
    return false;
}

int runCommand(const QString& id, QWidget* parent)
{
    const Command& c = command(id);
    if (c.kind != CommandKind::Form)
        throw std::logic_error("the main window runs its page command " + id.toStdString());
    if (!mayRun(c) || c.formId.isEmpty())
        return QDialog::Rejected;
    if (const auto action = actions().constFind(c.formId); action != actions().constEnd())
        return (*action)(parent, c.options);
    return kit::openForm(c.formId, parent, c.options);
}

void registerAction(const QString& formId, CommandAction action)
{
    actions().insert(formId, std::move(action));
}

} // namespace shell
