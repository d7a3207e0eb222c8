#include "devices/forms/SetupLayout.h"

#include "core/Outcome.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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

SetupButtons setupLayout(QDialog& dialog, QGridLayout* fields, const QString& status)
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
    auto* statusLine = new QLabel(status, &dialog);
    statusLine->setObjectName(QStringLiteral("StatusBar"));
    statusLine->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->addWidget(buttons.cardWriter);
    row->addStretch(1);
    row->addWidget(buttons.save);
    row->addWidget(buttons.cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(fields);
    layout->addLayout(row);
    layout->addWidget(statusLine);
    dialog.setMinimumWidth(420);
    return buttons;
}

void tellOutcome(const core::Outcome& outcome, const QString& success)
{
    if (outcome)
        kit::messenger().show(success);
    else
        core::showOutcome(outcome);
}

} // namespace devices::forms
