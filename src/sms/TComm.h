#pragma once

#include "sms/ModemTransport.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

namespace sms
{

// The port could not be opened: "This serial port already opened", "Error
// opening serial port" or "File handle is not a comm handle " (a path that is
// a plain file or a folder).
class ECommsError : public std::runtime_error
{
public:
    explicit ECommsError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// The GSM modem on a serial port: opens it, sets the modem up, sends texts
// as UCS2 PDUs (long ones in concatenated parts), reads and deletes the
// messages the modem stores and tells what came in. Lives on the GUI thread;
// its waits run a local event loop, so answers are scanned (and the window
// repaints) while it waits, and `Abort` ends every wait at once.
class TComm : public QObject
{
    Q_OBJECT
public:
    explicit TComm(std::unique_ptr<ModemTransport> transport = newTransport(),
                   QObject* parent = nullptr);
    ~TComm() override;

    QString CommName = QStringLiteral("COM1");
    QString CSCA;
    quint32 BaudRate = 9600;
    void SetCSCA(const QString& value);
    void SetBaudRate(quint32 value);

    // Throws ECommsError.
    void OpenPort();
    void ClosePort();
    bool isOpen() const { return m_transport->isOpen(); }
    // "设备连接成功" when the modem answered the switch to PDU mode, else
    // "设备连接失败" (the port not opening included).
    QString InitModem();
    // One message to a dialable number (see pdu::isDialable): the send
    // counter of each part that went ("7", "7,8"), "-" + 11..30 for a part
    // refused every time, "-0" for a part without an answer or when the last
    // part had none. A number that is not dialable is never written: "-0".
    QString SendSMS(const QString& phone, const QString& text);
    // False when the port is not open or there is nothing to write.
    bool WriteData(const QByteArray& bytes);
    // Runs the event loop until `done` answers true, `ms` pass or Abort;
    // answers `done()`.
    bool WaitFor(int ms, const std::function<bool()>& done);
    // Reads and deletes the stored messages announced by "+CMTI:"/"+CDSI:".
    void ProcessPending();
    void DeleteMessage(const QString& index);
    // The answer scanner: every chunk the port delivers.
    void ReceiveData(const QByteArray& bytes);
    // Ends every wait now and refuses further writes until the port is opened again.
    void Abort();

    // The flags the tool reads and clears before the commands whose answer it awaits.
    bool answered = false; // an "OK" came
    bool ready = true;     // an "OK" came since the last stored-message read
    bool busy = false;     // a send or a stored-message read runs
    int awaiting = 0;      // 10 while an answer is awaited
    bool aborted() const { return m_aborted; }
    int sendCounter() const { return m_sendCounter; }
    // The indexes of the last listing ("AT+CMGL="), in the order listed.
    QStringList listed;
    // The indexes announced and not read yet.
    const QStringList& pending() const { return m_pending; }

Q_SIGNALS:
    void OnReceiveSMS(const QString& center, const QString& phone, const QString& msg,
                      const QString& iTime);
    void OnReceiveREP(const QString& recFlag, const QString& toCenterTime,
                      const QString& toUserTime, const QString& phone, const QString& smsNo);
    void OnReceiveData(const QByteArray& bytes);
    // After every scan and Abort: what waits re-checks its flag.
    void stateChanged();

private:
    enum class SendResult { None, Yes, No };
    enum class Expect { Nothing, StoredPdu, ListedPdu };
    struct SentEntry {
        QString time;
        QString phone;
        int counter = 0;
    };

    QString sendPart(const QString& phone, const QString& part, int index, int count,
                     const QString& reference, int attempts);
    bool writeLine(const QString& command);
    void handleLine(const QString& line);
    void finalOk();
    void storedMessage(const QString& pdu);
    void listedMessage(const QString& index, const QString& pdu);
    void report(const QString& pdu);
    void schedulePending();

    std::unique_ptr<ModemTransport> m_transport;
    QByteArray m_buffer;
    bool m_scanning = false;
    bool m_aborted = false;
    bool m_answerReceived = true;
    bool m_readDone = true;
    bool m_readRunning = false;
    bool m_ring = false;
    bool m_prompt = false;
    bool m_cmgsSeen = false;
    bool m_final = false; // an "OK" or an error ended the last command
    bool m_pendingQueued = false;
    SendResult m_sendResult = SendResult::None;
    Expect m_expect = Expect::Nothing;
    QString m_listIndex;
    QString m_storedPdu;
    int m_sendCounter = 0;
    QStringList m_pending;
    QList<SentEntry> m_sentLog;
};

} // namespace sms
