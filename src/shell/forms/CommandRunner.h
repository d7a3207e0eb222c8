#pragma once

#include "kit/forms/Forms.h"
#include "shell/Commands.h"

#include <functional>

class QWidget;

// Running the registry's commands: the right test with its refusal shown
// once, then the command's form or action.
namespace shell
{

// The right test: allows(), else the refusal is shown once and false.
bool mayRun(const Command& command);

// The form gate of the program (kit::setFormGate): a form whose door
// (shell::formDoor) the operator's rights do not open shows the door's
// refusal once and stays shut.
bool mayOpen(const QString& formId, const kit::FormOptions& options);

// Runs a form command: the right test, then its form, modally, freed
// afterwards. Returns the form's result; QDialog::Rejected when refused.
int runCommand(const QString& id, QWidget* parent);

// The command runCommand() is running now (the innermost one), nullptr
// outside: the placeholder names the caption the operator clicked.
const Command* runningCommand();

// A command that has no form of its own runs this instead of opening one.
using CommandAction = std::function<int(QWidget* parent, const kit::FormOptions& options)>;
void registerAction(const QString& formId, CommandAction action);
// Whether that form id runs an action instead of opening a form.
bool hasAction(const QString& formId);

} // namespace shell
