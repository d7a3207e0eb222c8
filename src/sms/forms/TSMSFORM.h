#pragma once

#include "sms/SmsTool.h"

#include <QDialog>
#include <QStringList>
#include <QTimer>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class Tdm;

// "短信发送工具": sends a typed text through the GSM modem to one number and
// to a list, and shows the messages the modem receives. Closing it ends any
// wait at once and closes the port.
class TSMSFORM : public QDialog
{
    Q_OBJECT
public:
    explicit TSMSFORM(const QString& home, QWidget* parent = nullptr);

    // The phones the member list hands over, one per line of "群发号码列表".
    void SetPhoneListMode(const QStringList& phones);
    void SendAll();
    sms::SmsTool& tool() { return m_tool; }

public Q_SLOTS:
    void RzButton1Click();
    void Button1Click();
    void Button2Click();
    void reject() override;

private:
    void startUpTimer();
    void received(const QString& center, const QString& phone, const QString& msg,
                  const QString& iTime);
    // While the modem works the buttons wait, so no second wait starts inside it.
    void setWorking(bool working);
    void initialise(bool applyCentre);

    sms::SmsTool m_tool;
    QLineEdit* m_single;
    QPlainTextEdit* m_text;
    QPlainTextEdit* m_list;
    QPlainTextEdit* m_received;
    QLabel* m_panel;
    QLabel* m_sendState;
    QStatusBar* m_status;
    QList<QPushButton*> m_buttons;
    QTimer m_startUp;
    bool m_closing = false;
};
