/*
 * Builds the widgets and layout common to the card writer dialogs and hands them back as a set of
 * pointers. Only the close button is wired here; the write and read buttons are returned
 * unconnected. issue() turns the radio choice into the CardIssue value the writing code takes, and
 * askOperator() supplies the Confirm it asks its questions through.
 */
#include "devices/forms/CardWriterLayout.h"

#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace devices::forms
{

CardIssue CardWriterControls::issue() const
{
    // Anything but a checked "已发售的卡" counts as a new card.
    return issuedCard->isChecked() ? CardIssue::IssuedCard : CardIssue::NewCard;
}

// The pointers in the result do not own anything: the widgets belong to the dialog or its group
// box, so they must not be used after the dialog is gone.
CardWriterControls buildCardWriter(QDialog& dialog)
{
    CardWriterControls c;
    auto* group = new QGroupBox(QStringLiteral("卡片类型"), &dialog);
    group->setObjectName(QStringLiteral("RzRadioGroup1"));
    c.newCard = new QRadioButton(QStringLiteral("新卡"), group);
    c.newCard->setObjectName(QStringLiteral("newCard"));
    // One button starts checked so that a choice exists from the outset; Qt keeps radio buttons
    // with the same parent exclusive.
    c.newCard->setChecked(true);
    c.issuedCard = new QRadioButton(QStringLiteral("已发售的卡"), group);
    c.issuedCard->setObjectName(QStringLiteral("issuedCard"));
    auto* choice = new QHBoxLayout(group);
    choice->addWidget(c.newCard);
    choice->addWidget(c.issuedCard);
    choice->addStretch(1);

    c.number = new QLineEdit(&dialog);
    c.number->setObjectName(QStringLiteral("Edit1"));
    c.write = kit::plainButton(&dialog, {.objectName = QStringLiteral("Button2"),
                                         .caption = QStringLiteral("4、写入卡号")});
    c.readBack = new QLineEdit(&dialog);
    c.readBack->setObjectName(QStringLiteral("Edit2"));
    c.readBack->setReadOnly(true);
    c.read = kit::plainButton(&dialog, {.objectName = QStringLiteral("Button3"),
                                        .caption = QStringLiteral("5、读出卡号")});
    c.close = kit::plainButton(
        &dialog, {.objectName = QStringLiteral("RzBitBtn1"), .caption = QStringLiteral("关闭")});

    // Created without a parent, as is the button row below; addLayout() later gives both to the
    // main layout.
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("新卡号："), &dialog), 0, 0);
    grid->addWidget(c.number, 0, 1);
    grid->addWidget(c.write, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("卡号："), &dialog), 1, 0);
    grid->addWidget(c.readBack, 1, 1);
    grid->addWidget(c.read, 1, 2);
    grid->setColumnMinimumWidth(1, 220);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(c.close);

    // Passing the dialog installs this as its top-level layout. It is returned in c as well, so a
    // caller can add rows below the shared ones.
    c.layout = new QVBoxLayout(&dialog);
    c.layout->addWidget(group);
    c.layout->addLayout(grid);
    c.layout->addLayout(buttons);
    QObject::connect(c.close, &QPushButton::clicked, &dialog, &QDialog::reject);
    return c;
}

Confirm askOperator()
{
    // The messenger is looked up when a question is asked, not when the Confirm is made, and
    // nothing is captured that could go out of scope.
    return [](const QString& question) { return kit::messenger().confirm(question); };
}

} // namespace devices::forms
