#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace kit
{

// What an opener hands to the form it opens, by name ("page" = 0, a member id).
using FormOptions = QVariantMap;

// The door every form opened by openForm() passes: false keeps it shut
// (the gate has told the operator why). The shell installs the rights test
// of the form's commands, so a form opened from a menu, another form's
// button, a key or the exit asks the same rights. Empty: every door is open.
using FormGate = std::function<bool(const QString& formId, const FormOptions& options)>;
void setFormGate(FormGate gate);

// Builds one form. The form may be a QDialog (shown modally as it is) or a
// plain widget (embedded into a page, or shown inside a small host dialog).
using FormFactory =
    std::function<std::unique_ptr<QWidget>(QWidget* parent, const FormOptions& options)>;

// Every form of the program is opened by its id (the form's class name,
// "Thycard_frm"), never by its class, so a form can be opened from any
// library without linking the one that builds it, and tests can see which
// form opened without the form existing yet.
//
// A library wires a form once, at start-up:
//   kit::registerForm("Thycard_frm", [](QWidget* parent, const kit::FormOptions&) {
//       return std::make_unique<Thycard_frm>(parent);
//   });
// A later registration of the same id replaces the earlier one. An id nobody
// registered is built by the missing-form factory (the shell's placeholder).
void registerForm(const QString& formId, FormFactory factory);

// Registers a form built from its parent alone: `Form(QWidget* parent)`.
template <typename Form> void registerPlainForm(const QString& formId)
{
    registerForm(formId, [](QWidget* parent, const FormOptions&) -> std::unique_ptr<QWidget> {
        return std::make_unique<Form>(parent);
    });
}
using MissingFormFactory = std::function<std::unique_ptr<QWidget>(
    const QString& formId, QWidget* parent, const FormOptions& options)>;
void setMissingFormFactory(MissingFormFactory factory);

// Builds the form for embedding; the caller owns it. Never null: an id with
// neither a factory nor a missing-form factory gives an empty widget.
std::unique_ptr<QWidget> createForm(const QString& formId, QWidget* parent,
                                    const FormOptions& options = {});

// Builds the form, shows it modally through the modal runner and frees it;
// returns the dialog's result (QDialog::Accepted after a stored operation),
// QDialog::Rejected without building it when the form gate refuses.
// The dialog carries the property "formId", so a test runner can tell it.
int openForm(const QString& formId, QWidget* parent = nullptr, const FormOptions& options = {});

// Shows one dialog modally. The program's runner calls exec(); tests install
// one that records the dialog and answers for it without a nested loop.
class ModalRunner
{
public:
    virtual ~ModalRunner() = default;
    virtual int run(QDialog& dialog) = 0;
};

ModalRunner& modalRunner();
void setModalRunner(ModalRunner* replacement);
// Every modal form, a kept one such as the main window included, runs here.
int runModal(QDialog& dialog);

class ExecModalRunner : public ModalRunner
{
public:
    int run(QDialog& dialog) override;
};

} // namespace kit
