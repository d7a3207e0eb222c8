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

const Command*& running()
{
    static const Command* value = nullptr;
    return value;
}

// A form may run a command of its own; the outer one is back when it ends.
class Running
{
public:
    explicit Running(const Command& command) : m_outer(running()) { running() = &command; }
    // Restoring in the destructor also covers a form or action that throws.
    ~Running() { running() = m_outer; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    const Command* m_outer;
};
} // namespace

const Command* runningCommand()
{
    return running();
}

bool mayRun(const Command& command)
{
    if (allows(command))
        return true;
    kit::messenger().show(refusalText(command));
    return false;
}

bool mayOpen(const QString& formId, const kit::FormOptions& options)
{
    const std::optional<FormDoor> door = formDoor(formId, options);
    if (!door || allows(*door))
        return true;
    kit::messenger().show(door->refusal.isEmpty() ? QStringLiteral("您没有权限操作此选项")
                                                  : door->refusal);
    return false;
}

int runCommand(const QString& id, QWidget* parent)
{
    const Command& c = command(id);
    if (c.kind != CommandKind::Form)
        throw std::logic_error("the main window runs its page command " + id.toStdString());
    if (!mayRun(c) || c.formId.isEmpty())
        return QDialog::Rejected;
    const Running runningNow(c);
    // An action wins over a form registered under the same id.
    if (const auto action = actions().constFind(c.formId); action != actions().constEnd())
        return (*action)(parent, c.options);
    return kit::openForm(c.formId, parent, c.options);
}

void registerAction(const QString& formId, CommandAction action)
{
    actions().insert(formId, std::move(action));
}

bool hasAction(const QString& formId)
{
    return actions().contains(formId);
}

} // namespace shell
