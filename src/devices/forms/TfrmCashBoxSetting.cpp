#include "devices/forms/TfrmCashBoxSetting.h"

#include "core/CashDrawer.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "devices/forms/SetupLayout.h"
#include "kit/forms/PlainButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The offered ports, and a device path the shop keeps in the settings (a USB
// printer, say) as an entry of its own so that "确定" keeps it. An offered
// name in other case shows as that name.
QStringList portEntries(const QString& stored, QString& shown)
{
    QStringList entries = cashdrawer::offeredPorts();
    shown = entries.first();
    for (const QString& entry : entries)
        if (entry.compare(stored.trimmed(), Qt::CaseInsensitive) == 0)
            shown = entry;
    if (stored.startsWith(QLatin1Char('/')) && !cashdrawer::devicePath(stored).isEmpty()) {
        shown = cashdrawer::devicePath(stored);
        entries << shown;
    }
    return entries;
}
} // namespace

TfrmCashBoxSetting::TfrmCashBoxSetting(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCashBoxSetting"));
    setWindowTitle(QStringLiteral("钱箱设置"));
    const cashdrawer::Settings settings = cashdrawer::readSettings(dm().settings());

    m_available = new QCheckBox(QStringLiteral("启用结账时候开启钱箱钱箱"), this);
    m_available->setObjectName(QStringLiteral("ckCashBoxAvaiable"));
    m_available->setChecked(settings.available);
    QString port;
    const QStringList ports = portEntries(settings.port, port);
    m_port = devices::forms::fixedList(this, QStringLiteral("cbPort"), ports, port);
    m_printer = devices::forms::fixedList(this, QStringLiteral("cbPrint"),
                                          cashdrawer::printerTypes(), settings.printerType);
    const auto [ok, cancel] = kit::confirmAndCancel(
        this, {.confirm = QStringLiteral("Button1"), .cancel = QStringLiteral("Button2")});

    auto* form = new QFormLayout;
    form->addRow(m_available);
    form->addRow(QStringLiteral("端口"), m_port);
    form->addRow(QStringLiteral("打印机类型"), m_printer);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // A fixed dialog border: the dialog keeps the size its contents need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    for (QComboBox* list : {m_port, m_printer})
        list->setMinimumWidth(200);

    connect(ok, &QPushButton::clicked, this, &TfrmCashBoxSetting::Button1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmCashBoxSetting::Button1Click()
{
    const core::Outcome stored =
        cashdrawer::storeSettings(dm().settings(), {m_available->isChecked(), m_port->currentText(),
                                                    m_printer->currentText()});
    if (!stored) {
        core::showOutcome(stored);
        return;
    }
    accept();
}
