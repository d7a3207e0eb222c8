#include "support/FakeModalRunner.h"

#include <QDialog>

FakeModalRunner::FakeModalRunner()
{
    kit::setModalRunner(this);
}

FakeModalRunner::~FakeModalRunner()
{
    kit::setModalRunner(nullptr);
}

int FakeModalRunner::run(QDialog& dialog)
{
    QString formId = dialog.property("formId").toString();
    if (formId.isEmpty())
        formId = dialog.objectName();
    m_runs.append(
        {formId, dialog.property("formOptions").toMap(), dialog.property("placeholder").toBool()});
    const auto found = m_handlers.constFind(formId);
    if (found == m_handlers.constEnd())
        return int(QDialog::Rejected);
    // A handler may open further dialogs and answer for them while it runs,
    // which changes the table it was found in: run a copy.
    const Handler handler = *found;
    return handler(dialog);
}

void FakeModalRunner::answer(const QString& formId, int result)
{
    m_handlers.insert(formId, [result](QDialog&) { return result; });
}

void FakeModalRunner::answer(const QString& formId, Handler handler)
{
    m_handlers.insert(formId, std::move(handler));
}

QStringList FakeModalRunner::opened() const
{
    QStringList ids;
    for (const Run& r : m_runs)
        ids << r.formId;
    return ids;
}
