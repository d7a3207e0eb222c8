#include "devices/forms/TM1_seting_frm.h"

#include "core/Tdm.h"
#include "devices/ReaderSetup.h"
#include "devices/forms/SetupLayout.h"
#include "kit/forms/Forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TM1_seting_frm::TM1_seting_frm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("M1_seting_frm"));
    setWindowTitle(QStringLiteral("M1卡设置"));
    using namespace devices::forms;
    const devices::M1Setup setup = devices::readM1Setup(dm().settings());

    m_port = fixedList(this, QStringLiteral("RzComboBox4"), devices::readerPorts(), setup.port);
    m_baud = fixedList(this, QStringLiteral("RzComboBox5"), devices::m1Bauds(), setup.baud);
    m_key = secretBox(this, QStringLiteral("Edit1"), setup.key);
    m_key->setMaxLength(12);
    m_enabled = new QCheckBox(QStringLiteral("启用M1卡刷卡"), this);
    m_enabled->setObjectName(QStringLiteral("RzCheckBox1"));
    m_enabled->setChecked(setup.enabled);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("通信端口："), this), 0, 0);
    grid->addWidget(m_port, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("波 特 率："), this), 1, 0);
    grid->addWidget(m_baud, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("企业密码："), this), 2, 0);
    grid->addWidget(m_key, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("（12 位十六进制数字，0-9 和 A-F）"), this), 3, 1);
    grid->addWidget(m_enabled, 4, 1);
    const SetupButtons buttons =
        setupLayout(*this, grid, QStringLiteral("建议使用兼容 M1 卡的串口读写器，波特率 115200"));

    connect(buttons.save, &QPushButton::clicked, this, &TM1_seting_frm::Button10Click);
    connect(buttons.cardWriter, &QPushButton::clicked, this, &TM1_seting_frm::RzBitBtn3Click);
}

void TM1_seting_frm::Button10Click()
{
    devices::forms::tellOutcome(
        devices::storeM1Setup(dm().settings(), {m_port->currentText(), m_baud->currentText(),
                                                m_key->text().trimmed(), m_enabled->isChecked()}),
        devices::setupSaved);
}

void TM1_seting_frm::RzBitBtn3Click()
{
    kit::openForm(QStringLiteral("TM1_read_write_frm"), this,
                  {{QStringLiteral("port"), m_port->currentText()},
                   {QStringLiteral("baud"), m_baud->currentText()},
                   {QStringLiteral("key"), m_key->text().trimmed()}});
}
