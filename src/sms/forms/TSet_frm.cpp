#include "sms/forms/TSet_frm.h"

#include "core/forms/ShowOutcome.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"
#include "sms/ModemConfig.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSet_frm::TSet_frm(const QString& home, QWidget* parent)
    : QDialog(parent), m_config(sms::configPath(home)), m_ports(sms::portLister().ports())
{
    setObjectName(QStringLiteral("Set_frm"));
    setWindowTitle(QStringLiteral("短信参数设置"));
    const sms::ModemSettings current = sms::readModemSettings(m_config, m_ports);

    m_port = new QComboBox(this);
    m_port->setObjectName(QStringLiteral("RzComboBox1"));
    m_port->addItems(m_ports);
    m_port->setCurrentText(current.port);
    m_baud = new QComboBox(this);
    m_baud->setObjectName(QStringLiteral("RzComboBox2"));
    m_baud->addItems(sms::baudRates);
    m_baud->setCurrentText(current.baud);
    m_centre = new QLineEdit(current.centre, this);
    m_centre->setObjectName(QStringLiteral("RzEdit1"));
    m_centre->setMaxLength(20);

    auto* group = new QGroupBox(QStringLiteral("短信猫配置"), this);
    auto* fields = new QFormLayout(group);
    fields->addRow(QStringLiteral("串口   "), m_port);
    fields->addRow(QStringLiteral("波特率   "), m_baud);
    fields->addRow(QStringLiteral("短信中心号码     "), m_centre);

    const auto [ok, cancel] = kit::confirmAndCancel(
        this, {.confirm = QStringLiteral("RzBitBtn1"), .cancel = QStringLiteral("RzBitBtn2")});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    resize(360, 200);

    connect(ok, &QPushButton::clicked, this, &TSet_frm::RzBitBtn1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSet_frm::RzBitBtn1Click()
{
    const sms::ModemSettings chosen{m_port->currentText(), m_centre->text(), m_baud->currentText()};
    const core::Outcome stored = sms::storeModemSettings(m_config, chosen, m_ports);
    if (stored.isRefused()) {
        kit::messenger().notice(stored.message(), QStringLiteral("提示"));
        return;
    }
    if (!stored) {
        core::showOutcome(stored);
        return;
    }
    accept();
}
