#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
namespace kit
{
class IniStore;
}

// "请输入手机号码": the numbers the summary is sent to, as comma text. The box
// "记住手机号码" stores them in [SMSInfo] when it is ticked.
class TFinputbox_phone : public QDialog
{
    Q_OBJECT
public:
    explicit TFinputbox_phone(kit::IniStore& settings, QWidget* parent = nullptr);

    QString numbers() const;

private:
    void rememberToggled(bool remember);
    void editList();

    kit::IniStore& m_settings;
    QLineEdit* m_numbers;
    QCheckBox* m_remember;
};
