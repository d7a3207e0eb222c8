#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

// "ic卡设置": the SLE4442 reader's model, port and baud, the shop's security
// code as three numbers (shown masked) and whether member cards are read with
// it. "读写卡" opens the card writer on the saved port and baud.
class Tic_setting_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Tic_setting_frm(QWidget* parent = nullptr);

public Q_SLOTS:
    void Button10Click();
    void RzBitBtn3Click();

private:
    QComboBox* m_model;
    QComboBox* m_port;
    QComboBox* m_baud;
    std::array<QLineEdit*, 3> m_code{};
    QCheckBox* m_enabled;
};
