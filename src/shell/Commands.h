#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The command registry: one entry per command of the launcher's menu, the
// main window's page buttons and menus and the member page, with the rights
// that allow it and the form it opens. Menus, buttons, the navigation window
// and the report hubs all run their commands through here, so a right is
// tested the same way everywhere and a test can walk every command.
//
// Where a new form goes: a form is opened by its id (its class name), never
// by its class. Until a form is built its id opens a small placeholder that
// says so. The issue that builds the form wires it in ONE place, its factory:
//   kit::registerForm("Thycard_frm", [](QWidget* parent, const kit::FormOptions&) {
//       return std::make_unique<Thycard_frm>(parent);
//   });
// either from its own library's start-up function (called from main) or in
// shell::installForms() (shell/forms/FormWiring.cpp); every command, page
// button and menu item naming that form id then opens it. A command that
// runs without a form of its own (the data clearing) replaces its
// placeholder with shell::registerAction(formId, action) instead
// (shell/forms/CommandRunner.h).
namespace shell
{

enum class CommandKind {
    Form, // opens its form modally and frees it afterwards
    Page, // switches the main window's page; formId is the form the page embeds
};

struct Command {
    QString id;          // the handler or button that runs it: "N7Click", "RzBmpButton27"
    QString caption;     // the caption of its button or menu item
    QList<int> rights;   // any one of them suffices; empty: no right needed
    QString formId;      // the form it opens (or the page embeds); empty for none
    QString refusal;     // the refusal; empty: "您没有权限操作此选项"
    QVariantMap options; // the form's kit::FormOptions ("page" = 0 for the backup page)
    CommandKind kind = CommandKind::Form;
};

const QList<Command>& commands();
// The command with that id; nullptr for an unknown one.
const Command* findCommand(const QString& id);
// The command with that id; an unknown id is a programming error (throws std::logic_error).
const Command& command(const QString& id);

// Every form the registry opens or embeds, and its caption (the placeholder's title).
QStringList formIds();
QString formCaption(const QString& formId);

// What the operator knows a form by: the caption of the first command that
// opens it ("查看明细" for Txs_xx_frm), else the form's own caption; empty
// for an id the registry does not know.
QString commandCaption(const QString& formId);

// The rights a form asks of whoever opens it, wherever from (a menu, another
// form's button, a key, the exit): those of the commands that open it (any
// one suffices), or of the list whose action it is. Nothing for a form no
// right guards, and for the member list opened as a picker (option
// "pickMode"), which offers picking only and so asks no more than its opener.
struct FormDoor {
    QList<int> rights;
    QString refusal; // empty: "您没有权限操作此选项"
};
std::optional<FormDoor> formDoor(const QString& formId, const QVariantMap& options);
// Whether the logged-in operator holds one of the door's rights.
bool allows(const FormDoor& door);

// Whether a goods list's options ask for the stock view ("库存"): the list
// without its toolbar, which any operator may open.
bool isStockView(const QVariantMap& options);

// The refusal a command shows: its own or "您没有权限操作此选项".
QString refusalText(const Command& command);
// Whether the logged-in operator holds one of the command's rights (true when
// it names none; false when nobody has logged in). No message: running a
// command, with its refusal shown, is shell/forms/CommandRunner.h.
bool allows(const Command& command);

} // namespace shell
