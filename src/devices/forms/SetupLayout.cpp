#include "devices/forms/SetupLayout.h"

#include "core/Outcome.h"
#include "core/forms/ShowOutcome.h"
#include "devices/ReaderSetup.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace devices::forms
{

QComboBox* fixedList(QWidget* parent, const QString& objectName, const QStringList& entries,
                     const QString& stored)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->addItems(entries);
    list->setCurrentIndex(std::max(0, int(entries.indexOf(stored))));
    return list;
}

QLineEdit* secretBox(QWidget* parent, const QString& objectName, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(objectName);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

SetupButtons setupButtons(QDialog& dialog)
{
    SetupButtons buttons{
        kit::plainButton(
            &dialog, {.objectName = QStringLiteral("Button10"), .caption = QStringLiteral("保存")}),
        kit::plainButton(
            &dialog, {.objectName = QStringLiteral("Button11"), .caption = QStringLiteral("取消")}),
        kit::plainButton(&dialog, {.objectName = QStringLiteral("RzBitBtn3"),
                                   .caption = QStringLiteral("读写卡")}),
    };
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return buttons;
}

void showSetupSave(const core::Outcome& saved)
{
    if (saved)
        kit::messenger().show(setupSaved);
    else
        core::showOutcome(saved);
}

} // namespace devices::forms
