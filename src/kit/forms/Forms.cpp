/*
 * Keeps a process-wide table of form factories by id and turns an id into a modal dialog. openForm
 * asks the gate first, has createForm build the widget, wraps it in a host dialog unless it is one
 * already, and passes it to the modal runner. The table, the gate and the missing-form factory are
 * function-local statics, so they are ready at their first use, even during static initialisation.
 */
#include "kit/forms/Forms.h"

#include "kit/Seam.h"

#include <QDialog>
#include <QHash>
#include <QVBoxLayout>

namespace kit
{

namespace
{
QHash<QString, FormFactory>& factories()
{
    static QHash<QString, FormFactory> value;
    return value;
}
FormGate& gate()
{
    static FormGate value;
    return value;
}
MissingFormFactory& missingFactory()
{
    static MissingFormFactory value;
    return value;
}

// A widget form shown on its own sits in a dialog that takes its caption.
std::unique_ptr<QDialog> hostDialog(std::unique_ptr<QWidget> form, QWidget* parent)
{
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setWindowTitle(form->windowTitle());
    dialog->setObjectName(form->objectName());
    auto* layout = new QVBoxLayout(dialog.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // Once the form is the dialog's child, release() leaves a single owner, and the form dies with
    // the dialog.
    form->setParent(dialog.get());
    layout->addWidget(form.release());
    return dialog;
}
} // namespace

void registerForm(const QString& formId, FormFactory factory)
{
    factories().insert(formId, std::move(factory));
}

void setFormGate(FormGate value)
{
    gate() = std::move(value);
}

void setMissingFormFactory(MissingFormFactory factory)
{
    missingFactory() = std::move(factory);
}

std::unique_ptr<QWidget> createForm(const QString& formId, QWidget* parent,
                                    const FormOptions& options)
{
    std::unique_ptr<QWidget> form;
    // An empty function stored under the id counts as unregistered. A registered factory that
    // returns null skips the missing-form factory and ends at the empty widget below.
    if (const auto it = factories().constFind(formId); it != factories().constEnd() && *it)
        form = (*it)(parent, options);
    else if (missingFactory())
        form = missingFactory()(formId, parent, options);
    if (!form)
        form = std::make_unique<QWidget>(parent);
    if (form->objectName().isEmpty())
        form->setObjectName(formId);
    return form;
}

int openForm(const QString& formId, QWidget* parent, const FormOptions& options)
{
    if (gate() && !gate()(formId, options))
        return QDialog::Rejected;
    std::unique_ptr<QWidget> form = createForm(formId, parent, options);
    std::unique_ptr<QDialog> dialog;
    if (auto* asDialog = qobject_cast<QDialog*>(form.get())) {
        // Released before the reset, so two unique_ptrs never own the same dialog.
        form.release();
        dialog.reset(asDialog);
    } else {
        dialog = hostDialog(std::move(form), parent);
    }
    // Set before runModal, because exec() returns only after the dialog has closed.
    dialog->setProperty("formId", formId);
    dialog->setProperty("formOptions", options);
    return runModal(*dialog);
}

ModalRunner& modalRunner()
{
    return Seam<ModalRunner, ExecModalRunner>::get();
}

void setModalRunner(ModalRunner* replacement)
{
    Seam<ModalRunner, ExecModalRunner>::set(replacement);
}

int runModal(QDialog& dialog)
{
    return modalRunner().run(dialog);
}

int ExecModalRunner::run(QDialog& dialog)
{
    return dialog.exec();
}

} // namespace kit
