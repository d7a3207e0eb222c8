#pragma once

#include "sms/ModemConfig.h"
#include "sms/TComm.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The SMS tool's work without its window: the modem set up from Config.ini,
// the start-up listing, sending one text to many numbers and judging every
// result, the lines shown for received messages.
namespace sms
{

// The numbers a send goes to: the single number, then every line of the
// list. Ten characters or fewer are no number and skipped; a longer text
// that is not digits with an optional "+" is skipped and named.
struct SendPlan {
    QStringList numbers;
    QStringList refused;
};
SendPlan planNumbers(const QString& single, const QStringList& list);

struct NumberResult {
    QString number;
    QString result; // as TComm::SendSMS answers
};
// True when every part of the message went.
bool succeeded(const QString& result);
// One message for the whole send: "短信发送成功" only when every number
// succeeded, "设备未连接成功" when the modem never answered, else
// "短信发送失败" with the numbers that failed; skipped numbers are named.
QString judgement(const QList<NumberResult>& results, const QStringList& refused);

// The line a received message adds to the list: "sender#text", "<空>" for
// an empty text; nothing for a sender that is no 11-digit number.
QString receivedLine(const QString& phone, const QString& text);

inline const QString notReady = QStringLiteral("请链接好设备，并且完成初始化");
inline const QString modemBusy = QStringLiteral("设备忙，请稍后再试");

class SmsTool : public QObject
{
    Q_OBJECT
public:
    explicit SmsTool(const QString& home, QObject* parent = nullptr);

    TComm Comm1;
    ModemSettings settings;
    bool toolReady = false;
    bool sending = false;

    // Reads Config.ini again (after the settings form saved it).
    void loadSettings();
    // "初始化": the driver's result text ("设备连接成功" / "设备连接失败").
    QString initialise();
    // Lists the stored unread messages (shown through OnReceiveSMS), deletes
    // them and makes the tool ready; false when it was ended meanwhile.
    bool startUp();
    // Gives the modem the centre number, when the port is open.
    void applyCentre();
    // The message to show; empty when the send was ended by closing.
    QString sendAll(const QString& single, const QStringList& list, const QString& text);
    // Closing: every wait ends, the port closes.
    void close();

private:
    QString m_home;
};

} // namespace sms
