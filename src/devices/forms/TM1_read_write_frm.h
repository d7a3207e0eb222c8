#pragma once

#include "devices/forms/CardWriterLayout.h"

#include <QDialog>

class QFrame;
class QLabel;

// "读写M1卡": issues M1 cards with the port, baud and key its set-up form
// showed, opening the reader for each button. F7 shows or hides the panel
// with the sector of the number ([M1_setting] sector, which every M1 read
// uses) and the sector's trailer block ([M1_setting] block).
class TM1_read_write_frm : public QDialog
{
    Q_OBJECT
public:
    TM1_read_write_frm(const QString& port, const QString& baud, const QString& key,
                       QWidget* parent = nullptr);

public Q_SLOTS:
    void Button2Click();
    void Button3Click();
    void togglePanel();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void sectorLeft();
    void blockLeft();
    void showDataBlock();

    QString m_port;
    QString m_baud;
    QString m_key;
    devices::forms::CardWriterControls m_controls;
    QFrame* m_panel;
    QLineEdit* m_sector;
    QLineEdit* m_block;
    QLabel* m_dataBlock;
};
