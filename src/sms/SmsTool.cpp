#include "sms/SmsTool.h"

#include "kit/IniStore.h"
#include "sms/ModemTiming.h"
#include "sms/Pdu.h"

namespace sms
{

namespace
{
constexpr int shortestNumber = 11;
// 255 parts of 67 characters: the most one message can carry.
constexpr int longestText = 255 * 67;
const QString noAnswer = QStringLiteral("-0");

bool never()
{
    return false;
}
} // namespace

SendPlan planNumbers(const QString& single, const QStringList& list)
{
    SendPlan plan;
    QStringList candidates{single};
    candidates << list;
    for (const QString& raw : candidates) {
        const QString number = raw.trimmed();
        if (number.size() < shortestNumber)
            continue;
        (pdu::isDialable(number) ? plan.numbers : plan.refused) << number;
    }
    return plan;
}

bool succeeded(const QString& result)
{
    const QStringList parts = result.split(QLatin1Char(','));
    return std::all_of(parts.begin(), parts.end(), [](const QString& part) {
        bool isNumber = false;
        return part.toInt(&isNumber) > 0 && isNumber;
    });
}

QString judgement(const QList<NumberResult>& results, const QStringList& refused)
{
    QStringList failed;
    bool anyAnswer = false;
    for (const NumberResult& r : results) {
        if (!succeeded(r.result))
            failed << r.number;
        if (r.result != noAnswer)
            anyAnswer = true;
    }
    QString message;
    if (results.isEmpty())
        message = QStringLiteral("没有可以发送的手机号码");
    else if (failed.isEmpty())
        message = QStringLiteral("短信发送成功");
    else if (!anyAnswer)
        message = QStringLiteral("设备未连接成功");
    else
        message = QStringLiteral("短信发送失败：") + failed.join(QStringLiteral("、"));
    if (!refused.isEmpty())
        message += QStringLiteral("\n号码有误，未发送：") + refused.join(QStringLiteral("、"));
    return message;
}

QString receivedLine(const QString& phone, const QString& text)
{
    if (phone.size() != 11)
        return {};
    return phone + QLatin1Char('#') + (text.isEmpty() ? QStringLiteral("<空>") : text);
}

SmsTool::SmsTool(const QString& home, QObject* parent) : QObject(parent), m_home(home)
{
    // The tool's modem starts on the fastest rate the list offers.
    Comm1.BaudRate = 115200;
    loadSettings();
}

void SmsTool::loadSettings()
{
    const kit::IniStore config(configPath(m_home));
    settings = readModemSettings(config, portLister().ports());
}

QString SmsTool::initialise()
{
    Comm1.CommName = settings.port;
    Comm1.SetBaudRate(settings.baud.toUInt());
    Comm1.SetCSCA(settings.centre);
    Comm1.ClosePort();
    toolReady = false;
    return Comm1.InitModem();
}

bool SmsTool::startUp()
{
    const ModemTiming& t = timing();
    Comm1.answered = false;
    Comm1.listed.clear();
    Comm1.WriteData("AT+CMGL=0\r");
    Comm1.WaitFor(t.listAnswer, [this] { return Comm1.answered; });
    for (const QString& index : QStringList(Comm1.listed)) {
        if (Comm1.aborted())
            return false;
        Comm1.DeleteMessage(index);
        Comm1.WaitFor(t.deletePause, never);
    }
    toolReady = !Comm1.aborted();
    return toolReady;
}

void SmsTool::applyCentre()
{
    // A closed port has nobody to answer: there is nothing to wait for.
    const std::optional<QString> centre = centreDigits(settings.centre);
    if (!Comm1.isOpen() || !centre)
        return;
    Comm1.answered = false;
    Comm1.WriteData(QStringLiteral("AT+CSCA=+%1\r").arg(*centre).toLatin1());
    Comm1.WaitFor(timing().listAnswer, [this] { return Comm1.answered; });
}

QString SmsTool::sendAll(const QString& single, const QStringList& list, const QString& text)
{
    if (!toolReady)
        return notReady;
    if (Comm1.busy || !Comm1.ready || sending || Comm1.awaiting != 0)
        return modemBusy;
    if (text.isEmpty())
        return QStringLiteral("请输入发送内容");
    if (text.size() > longestText)
        return QStringLiteral("发送内容太长");
    const SendPlan plan = planNumbers(single, list);
    sending = true;
    Comm1.busy = true;
    QList<NumberResult> results;
    for (const QString& number : plan.numbers) {
        if (Comm1.aborted())
            break;
        results << NumberResult{number, Comm1.SendSMS(number, text)};
    }
    Comm1.busy = false;
    Comm1.WaitFor(timing().resultPause, never);
    sending = false;
    if (Comm1.aborted())
        return {};
    return judgement(results, plan.refused);
}

void SmsTool::close()
{
    Comm1.Abort();
    Comm1.ClosePort();
}

} // namespace sms
