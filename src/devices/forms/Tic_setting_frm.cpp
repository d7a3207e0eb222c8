#include "devices/forms/Tic_setting_frm.h"

#include "core/Tdm.h"
#include "devices/IC_dll_pas.h"
#include "devices/ReaderDrivers.h"
#include "devices/ReaderSetup.h"
#include "devices/Sle4442Writer.h"
#include "devices/forms/SetupLayout.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tic_setting_frm::Tic_setting_frm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ic_setting_frm"));
    setWindowTitle(QStringLiteral("ic卡设置"));
    using namespace devices::forms;
    const devices::Sle4442Setup setup = devices::readSle4442Setup(dm().settings());

    m_model = fixedList(this, QStringLiteral("RzComboBox3"), devices::sle4442Models(), setup.model);
    m_port = fixedList(this, QStringLiteral("RzComboBox4"), devices::readerPorts(), setup.port);
    m_baud = fixedList(this, QStringLiteral("RzComboBox5"), devices::sle4442Bauds(), setup.baud);
    auto* codeRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_code[size_t(i)] =
            secretBox(this, QStringLiteral("edt%1").arg(i + 1), setup.codeBoxes[size_t(i)]);
        m_code[size_t(i)]->setMaxLength(3);
        codeRow->addWidget(m_code[size_t(i)]);
    }
    m_enabled = new QCheckBox(QStringLiteral("启用IC卡刷卡"), this);
    m_enabled->setObjectName(QStringLiteral("RzCheckBox1"));
    m_enabled->setChecked(setup.enabled);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("卡机型号："), this), 0, 0);
    grid->addWidget(m_model, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("通信端口："), this), 1, 0);
    grid->addWidget(m_port, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("波 特 率："), this), 2, 0);
    grid->addWidget(m_baud, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("企业密码："), this), 3, 0);
    grid->addLayout(codeRow, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("（每格填 0 到 255 之间的整数）"), this), 4, 1);
    grid->addWidget(m_enabled, 5, 1);
    const SetupButtons buttons =
        setupLayout(*this, grid,
                    QStringLiteral("企业密码设置后，请不要再次更改。"
                                   "否则更改企业密码以前发售的卡片将会不能使用"));

    connect(buttons.save, &QPushButton::clicked, this, &Tic_setting_frm::Button10Click);
    connect(buttons.cardWriter, &QPushButton::clicked, this, &Tic_setting_frm::RzBitBtn3Click);
}

void Tic_setting_frm::Button10Click()
{
    devices::Sle4442Setup setup{m_model->currentText(),
                                m_port->currentText(),
                                m_baud->currentText(),
                                {m_code[0]->text(), m_code[1]->text(), m_code[2]->text()},
                                m_enabled->isChecked()};
    devices::forms::tellOutcome(devices::storeSle4442Setup(dm().settings(), setup),
                                devices::setupSaved);
}

void Tic_setting_frm::RzBitBtn3Click()
{
    // The saved port and baud, not the lists: the writer works as the reads will.
    const int handle = IC_dll_pas::InitReader();
    if (handle <= 0) {
        devices::sle4442Driver().ic_exit(handle);
        kit::messenger().show(QStringLiteral("设备检验失败，请检查端口号，和波特率"));
        return;
    }
    // The writer closes the reader when it goes.
    kit::openForm(QStringLiteral("TIC_read_write_frm"), this,
                  {{QStringLiteral("handle"), handle},
                   {QStringLiteral("code"), devices::sle4442::writerCodeText(dm().settings())}});
}
