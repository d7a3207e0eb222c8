#include "devices/forms/TM1_read_write_frm.h"

#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "devices/CardBytes.h"
#include "devices/M1Card.h"
#include "devices/M1Writer.h"
#include "devices/ReaderSetup.h"
#include "devices/forms/CardReads.h"
#include "devices/forms/SetupLayout.h"
#include "kit/Messenger.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TM1_read_write_frm::TM1_read_write_frm(const QString& port, const QString& baud, const QString& key,
                                       QWidget* parent)
    : QDialog(parent), m_port(port), m_baud(baud), m_key(key)
{
    setObjectName(QStringLiteral("M1_read_write_frm"));
    setWindowTitle(QStringLiteral("读写M1卡"));
    m_controls = devices::forms::buildCardWriter(*this);

    const devices::M1Place place = devices::readM1Place(dm().settings());
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("RzPanel1"));
    m_panel->setFrameShape(QFrame::StyledPanel);
    m_sector = new QLineEdit(place.sector, m_panel);
    m_sector->setObjectName(QStringLiteral("RzNumericEdit1"));
    m_block = new QLineEdit(place.block, m_panel);
    m_block->setObjectName(QStringLiteral("RzNumericEdit2"));
    m_dataBlock = new QLabel(m_panel);
    auto* row = new QHBoxLayout(m_panel);
    row->addWidget(new QLabel(QStringLiteral("扇区："), m_panel));
    row->addWidget(m_sector);
    row->addWidget(new QLabel(QStringLiteral("块："), m_panel));
    row->addWidget(m_block);
    row->addWidget(m_dataBlock);
    m_panel->hide();
    m_controls.layout->insertWidget(2, m_panel);
    showDataBlock();

    connect(m_sector, &QLineEdit::editingFinished, this, &TM1_read_write_frm::sectorLeft);
    connect(m_block, &QLineEdit::editingFinished, this, &TM1_read_write_frm::blockLeft);
    connect(m_controls.write, &QPushButton::clicked, this, &TM1_read_write_frm::Button2Click);
    connect(m_controls.read, &QPushButton::clicked, this, &TM1_read_write_frm::Button3Click);
}

void TM1_read_write_frm::togglePanel()
{
    m_panel->setVisible(m_panel->isHidden());
    adjustSize();
}

void TM1_read_write_frm::keyPressEvent(QKeyEvent* event)
{
    // F7 anywhere in the form: no box takes it, so it arrives here.
    if (event->key() == Qt::Key_F7) {
        togglePanel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TM1_read_write_frm::sectorLeft()
{
    core::showOutcome(devices::storeM1Sector(dm().settings(), m_sector->text()));
    showDataBlock();
}

void TM1_read_write_frm::blockLeft()
{
    core::showOutcome(devices::storeM1Block(dm().settings(), m_block->text()));
}

void TM1_read_write_frm::showDataBlock()
{
    const auto sector = devices::wholeNumberIn(m_sector->text(), 1, devices::M1Card::sectors - 1);
    m_dataBlock->setText(sector ? QStringLiteral("数据块：%1").arg(*sector * 4)
                                : QStringLiteral("数据块：－"));
}

void TM1_read_write_frm::Button2Click()
{
    devices::forms::tellOutcome(
        devices::m1::writeCardNumber({m_port, m_baud, m_key, m_sector->text(), m_block->text(),
                                      m_controls.issue(), m_controls.number->text()},
                                     devices::forms::askOperator()),
        devices::cardWritten);
}

void TM1_read_write_frm::Button3Click()
{
    const QString number =
        M1_dll_pas::ReadCardNo(devices::portIndex(m_port), devices::baudNumber(m_baud), m_key);
    if (number.isEmpty()) {
        kit::messenger().show(QStringLiteral("读卡失败"));
        return;
    }
    m_controls.readBack->setText(number);
}
