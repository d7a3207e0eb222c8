#pragma once

#include "kit/IniStore.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;

// "短信参数设置": the modem's port, baud rate and centre number in Config.ini.
// "确定" saves them and closes; "取消" closes without saving.
class TSet_frm : public QDialog
{
    Q_OBJECT
public:
    explicit TSet_frm(const QString& home, QWidget* parent = nullptr);

public Q_SLOTS:
    void RzBitBtn1Click();

private:
    kit::IniStore m_config;
    QStringList m_ports;
    QComboBox* m_port;
    QComboBox* m_baud;
    QLineEdit* m_centre;
};
