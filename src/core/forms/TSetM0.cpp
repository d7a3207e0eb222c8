/*
 * Shows the rounding switch and place from the settings and stores them on confirmation. The
 * constructor reads the values once, so edits live only in the widgets until btnConfirmClick
 * passes both to storeRounding. The dialog closes as accepted only when that succeeds; cancelling
 * rejects it without a write.
 */
#include "core/forms/TSetM0.h"

#include "core/SettingsForms.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "kit/forms/PlainButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TSetM0::TSetM0(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetM0"));
    setWindowTitle(QStringLiteral("取整设置"));

    m_enabled = new QCheckBox(QStringLiteral("是否取整"), this);
    m_enabled->setObjectName(QStringLiteral("CheckBox1"));
    m_place = new QLineEdit(this);
    m_place->setObjectName(QStringLiteral("Edit1"));
    // Typing takes only "-", 0, 1 and 2; confirming checks the whole place.
    m_place->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-2]?")), m_place));
    auto* explanation = new QLabel(
        QStringLiteral(
            "0：取整，1取一位小数前，2取两位小数前，\r\n-1取个位数字前，-2取十位数字前。"),
        this);

    const kit::IniStore& ini = dm().settings();
    // The switch comes from the parsed setting, but the place is shown below as its stored text.
    // setText is not held back by the validator, so a stored place outside the typing pattern
    // still appears as it is.
    m_enabled->setChecked(core::settings::readRounding(ini).enabled);
    m_place->setText(ini.readString(QStringLiteral("取整设置"), QStringLiteral("取整范围"),
                                    QStringLiteral("0")));

    QPushButton* confirm = kit::plainButton(
        this, {.objectName = QStringLiteral("btnConfirm"), .caption = QStringLiteral("确认")});
    QPushButton* cancel = kit::plainButton(
        this, {.objectName = QStringLiteral("btnCancel"), .caption = QStringLiteral("取消")});

    auto* placeRow = new QHBoxLayout;
    placeRow->addWidget(new QLabel(QStringLiteral("取整范围"), this));
    placeRow->addWidget(m_place, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_enabled);
    layout->addLayout(placeRow);
    layout->addWidget(explanation);
    layout->addLayout(buttons);

    connect(confirm, &QPushButton::clicked, this, &TSetM0::btnConfirmClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSetM0::btnConfirmClick()
{
    // The typing pattern also lets through an empty field, a lone "-" and "-0", so the text goes
    // over unconverted and the outcome decides.
    const core::Outcome stored =
        core::settings::storeRounding(dm().settings(), m_enabled->isChecked(), m_place->text());
    // The dialog stays open with the entries intact, so the operator can correct the place and
    // confirm again.
    if (!stored) {
        core::showOutcome(stored);
        return;
    }
    accept();
}
