#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

// "M1卡设置": the M1 reader's port and baud, the shop's key A (12 hexadecimal
// digits, shown masked) and whether member cards are read with it. "读写卡"
// opens the card writer with what the form shows, saved or not.
class TM1_seting_frm : public QDialog
{
    Q_OBJECT
public:
    explicit TM1_seting_frm(QWidget* parent = nullptr);

public Q_SLOTS:
    void Button10Click();
    void RzBitBtn3Click();

private:
    QComboBox* m_port;
    QComboBox* m_baud;
    QLineEdit* m_key;
    QCheckBox* m_enabled;
};
