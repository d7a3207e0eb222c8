#include "shell/forms/Placeholder.h"

#include "shell/Commands.h"
#include "shell/forms/CommandRunner.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The operator sees what he chose: the caption of the command he ran (or of
// the first command that opens the form when it opened otherwise), never the
// form's id.
QString chosenCaption(const QString& formId)
{
    if (const shell::Command* running = shell::runningCommand();
        running && running->formId == formId)
        return running->caption.trimmed();
    return shell::commandCaption(formId);
}
} // namespace

PlaceholderForm::PlaceholderForm(const QString& formId, QWidget* parent) : QDialog(parent)
{
    const QString chosen = chosenCaption(formId);
    const QString own = shell::formIds().contains(formId) ? shell::formCaption(formId) : chosen;
    setObjectName(formId);
    setProperty("placeholder", true);
    setWindowTitle(own.isEmpty() ? QStringLiteral("尚在建设中") : own);
    auto* text =
        new QLabel(chosen.isEmpty() ? QStringLiteral("此功能尚在建设中，暂不能使用。")
                                    : QStringLiteral("“%1”尚在建设中，暂不能使用。").arg(chosen),
                   this);
    text->setObjectName(QStringLiteral("lblPlaceholder"));
    text->setAlignment(Qt::AlignCenter);
    m_close = new QPushButton(QStringLiteral("关闭"), this);
    m_close->setObjectName(QStringLiteral("btnClose"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 16);
    layout->addWidget(text, 1);
    layout->addWidget(m_close, 0, Qt::AlignHCenter);
    setMinimumSize(320, 140);
}

void PlaceholderForm::showEvent(QShowEvent* event)
{
    // Embedded into a page there is nothing to close.
    m_close->setVisible(isWindow());
    QDialog::showEvent(event);
}

namespace shell
{

std::unique_ptr<QWidget> placeholderFor(const QString& formId, QWidget* parent,
                                        const kit::FormOptions&)
{
    return std::make_unique<PlaceholderForm>(formId, parent);
}

} // namespace shell
