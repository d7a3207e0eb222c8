/*
 * Edits the one shop marker: the constructor loads the stored text into the box, and "确定" stores
 * it and closes the dialog only when storing went through.
 */
#include "core/forms/Tdianbie_frm.h"

#include "core/SettingsForms.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "kit/forms/PlainButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tdianbie_frm::Tdianbie_frm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dianbie_frm"));
    setWindowTitle(QStringLiteral("店别"));

    // Read anew for each dialog, so the box starts from the stored marker and not from text
    // cancelled earlier.
    m_marker = new QLineEdit(core::settings::readShopMarker(dm().settings()), this);
    m_marker->setObjectName(QStringLiteral("Edit1"));
    const auto [ok, cancel] = kit::confirmAndCancel(this, {.confirm = QStringLiteral("btnOk")});

    auto* markerRow = new QHBoxLayout;
    markerRow->addWidget(new QLabel(QStringLiteral("店别标识："), this));
    markerRow->addWidget(m_marker, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(markerRow);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &Tdianbie_frm::btnOkClick);
    // Cancelling writes nothing, since btnOkClick is the only place that stores.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tdianbie_frm::btnOkClick()
{
    const core::Outcome stored = core::settings::storeShopMarker(dm(), m_marker->text());
    // When storing fails the dialog stays open with the typed text, so the operator can try again
    // or cancel.
    if (!stored) {
        core::showOutcome(stored);
        return;
    }
    accept();
}
