#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;

// "钱箱设置": whether the drawer opens after a sale, the port it hangs on and
// the printer type that picks its command ([CashBoxSetting]). "确定" stores
// all three; "取消" writes nothing.
class TfrmCashBoxSetting : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCashBoxSetting(QWidget* parent = nullptr);

public Q_SLOTS:
    void Button1Click();

private:
    QCheckBox* m_available;
    QComboBox* m_port;
    QComboBox* m_printer;
};
