#include "devices/forms/TIC_read_write_frm.h"

#include "core/forms/ShowOutcome.h"
#include "devices/ReaderDrivers.h"
#include "devices/Sle4442Writer.h"
#include "devices/forms/SetupLayout.h"

#include <QLineEdit>
#include <QPushButton>

TIC_read_write_frm::TIC_read_write_frm(int handle, const QString& codeText, QWidget* parent)
    : QDialog(parent), m_handle(handle), m_code(codeText)
{
    setObjectName(QStringLiteral("IC_read_write_frm"));
    setWindowTitle(QStringLiteral("读写IC卡"));
    m_controls = devices::forms::buildCardWriter(*this);
    connect(m_controls.write, &QPushButton::clicked, this, &TIC_read_write_frm::Button2Click);
    connect(m_controls.read, &QPushButton::clicked, this, &TIC_read_write_frm::Button3Click);
}

TIC_read_write_frm::~TIC_read_write_frm()
{
    devices::sle4442Driver().ic_exit(m_handle);
}

void TIC_read_write_frm::Button2Click()
{
    devices::forms::tellOutcome(devices::sle4442::writeCardNumber(m_handle, m_controls.issue(),
                                                                  m_controls.number->text(), m_code,
                                                                  devices::forms::askOperator()),
                                devices::cardWritten);
}

void TIC_read_write_frm::Button3Click()
{
    const core::Result<QString> number =
        devices::sle4442::readCardNumber(m_handle, m_code, devices::forms::askOperator());
    if (!number) {
        core::showOutcome(number.outcome());
        return;
    }
    m_controls.readBack->setText(number.value());
}
