#include "sms/TComm.h"

#include "kit/Clock.h"
#include "sms/ModemTiming.h"
#include "sms/Pdu.h"

#include <QEventLoop>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>

namespace sms
{

namespace
{

const QString connected = QStringLiteral("设备连接成功");
const QString notConnected = QStringLiteral("设备连接失败");
const QString noAnswer = QStringLiteral("-0");
constexpr int singleAttempts = 5;
constexpr int partAttempts = 6;
constexpr int maxParts = 255;
// Line noise without a line end is never an answer; past this it is dropped.
constexpr qsizetype maxBuffer = 64 * 1024;

// A storage index as the modem names it: a few digits, nothing that could
// end an AT command early.
bool isIndex(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    return digits.match(text).hasMatch();
}

QString refusedPart()
{
    return QLatin1Char('-') + QString::number(QRandomGenerator::global()->bounded(11, 31));
}

bool never()
{
    return false;
}

} // namespace

TComm::TComm(std::unique_ptr<ModemTransport> transport, QObject* parent)
    : QObject(parent), m_transport(std::move(transport))
{
    connect(m_transport.get(), &ModemTransport::chunk, this, &TComm::ReceiveData);
}

TComm::~TComm()
{
    ClosePort();
}

void TComm::SetCSCA(const QString& value)
{
    CSCA = value;
    m_transport->applySettings(BaudRate);
}

void TComm::SetBaudRate(quint32 value)
{
    BaudRate = value;
    m_transport->applySettings(BaudRate);
}

void TComm::OpenPort()
{
    if (m_transport->isOpen())
        throw ECommsError(QStringLiteral("This serial port already opened"));
    const QString error = m_transport->open(CommName, BaudRate);
    if (!error.isEmpty())
        throw ECommsError(error);
    m_buffer.clear();
    m_expect = Expect::Nothing;
    m_aborted = false;
}

void TComm::ClosePort()
{
    m_transport->close();
}

bool TComm::WriteData(const QByteArray& bytes)
{
    if (m_aborted || bytes.isEmpty())
        return false;
    return m_transport->write(bytes);
}

bool TComm::writeLine(const QString& command)
{
    return WriteData(command.toLatin1() + '\r');
}

bool TComm::WaitFor(int ms, const std::function<bool()>& done)
{
    if (done() || m_aborted)
        return done();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &TComm::stateChanged, &loop, [&] {
        if (done() || m_aborted)
            loop.quit();
    });
    timer.start(ms);
    loop.exec();
    return done();
}

void TComm::Abort()
{
    m_aborted = true;
    Q_EMIT stateChanged();
}

QString TComm::InitModem()
{
    try {
        OpenPort();
    } catch (const ECommsError&) {
        return notConnected;
    }
    const ModemTiming& t = timing();
    WaitFor(t.settle, never);
    // Each command waits for an answer of its own: an "OK" left from an
    // earlier start must not pass for a modem that has gone.
    const auto command = [&](const QString& line) {
        answered = false;
        writeLine(line);
        return WaitFor(t.settle, [this] { return answered; });
    };
    command(QStringLiteral("ATE0"));
    const bool pduMode = command(QStringLiteral("AT+CMGF=0"));
    command(QStringLiteral("AT+CNMI=2,1,0,0,1"));
    command(QStringLiteral("AT+CCLK=\"%1\"")
                .arg(kit::clock().now().toString(QStringLiteral("yy/MM/dd,HH:mm:ss"))));
    return pduMode && !m_aborted ? connected : notConnected;
}

QString TComm::SendSMS(const QString& phone, const QString& text)
{
    const QStringList parts = pdu::splitParts(text);
    if (!pdu::isDialable(phone) || parts.size() > maxParts || !isOpen())
        return noAnswer;
    busy = true;
    const QString reference = parts.size() > 1 ? pdu::RandomReference() : QString();
    const int attempts = parts.size() > 1 ? partAttempts : singleAttempts;
    QStringList entries;
    for (int i = 0; i < parts.size() && !m_aborted; ++i) {
        const QString entry =
            sendPart(phone, parts.at(i), i + 1, int(parts.size()), reference, attempts);
        entries << entry;
        // A modem that stopped answering will not answer the next part either.
        if (entry == noAnswer)
            break;
    }
    busy = false;
    m_sendResult = SendResult::None;
    if (!m_aborted)
        ProcessPending();
    // Parts never sent (the send was ended) count as unanswered.
    if (entries.size() < parts.size() && (entries.isEmpty() || entries.last() != noAnswer))
        entries << noAnswer;
    return entries.join(QLatin1Char(','));
}

QString TComm::sendPart(const QString& phone, const QString& part, int index, int count,
                        const QString& reference, int attempts)
{
    const ModemTiming& t = timing();
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const pdu::Submit submit = pdu::submitPart(phone, part, index, count, reference);
        m_prompt = false;
        writeLine(QStringLiteral("AT+CMGS=%1").arg(submit.tpduOctets));
        WaitFor(t.command, [this] { return m_prompt; });
        m_answerReceived = false;
        m_sendResult = SendResult::None;
        awaiting = 10;
        // Ctrl-Z ends the PDU; the letter after it is dropped by the modem.
        WriteData(submit.pduHex.toLatin1() + "\x1AZ");
        WaitFor(t.sendAnswer, [this] { return m_answerReceived; });
        awaiting = 0;
        if (m_aborted)
            return noAnswer;
        if (m_answerReceived && m_ring) {
            // A call rang in meanwhile: hang it up so the next part can go.
            writeLine(QStringLiteral("AT+CHUP"));
            WaitFor(t.command, never);
            m_ring = false;
        }
        if (m_sendResult == SendResult::Yes) {
            m_sentLog << SentEntry{kit::clock().now().toString(QStringLiteral("yy-MM-dd HH:mm:ss")),
                                   pdu::shownNumber(QString(phone).remove(QLatin1Char('+'))),
                                   m_sendCounter};
            return QString::number(m_sendCounter);
        }
        if (m_sendResult != SendResult::No)
            return noAnswer;
        WaitFor(t.retry, never);
        if (m_aborted)
            return noAnswer;
    }
    return refusedPart();
}

void TComm::ProcessPending()
{
    const ModemTiming& t = timing();
    while (!busy && !m_readRunning && !m_pending.isEmpty() && !m_aborted && isOpen()) {
        m_readRunning = true;
        busy = true;
        awaiting = 10;
        m_readDone = false;
        m_final = false;
        const QString index = m_pending.last();
        writeLine(QStringLiteral("AT+CMGR=") + index);
        WaitFor(t.readAnswer, [this] { return m_readDone || m_final; });
        ready = false;
        const bool read = m_readDone;
        // A message that could not be read stays stored: the next start lists it.
        if (read)
            DeleteMessage(index);
        m_pending.removeAll(index);
        m_readRunning = false;
        if (!read) {
            // Nothing is awaited any more: the modem is free for a send.
            busy = false;
            ready = true;
            awaiting = 0;
            m_readDone = true;
            break;
        }
    }
}

void TComm::DeleteMessage(const QString& index)
{
    if (!isIndex(index))
        return;
    answered = false;
    writeLine(QStringLiteral("AT+CMGD=") + index);
    WaitFor(timing().command, [this] { return answered; });
}

void TComm::schedulePending()
{
    // Never from inside the scan: the read waits, and its answers are
    // scanned by the same routine.
    if (m_pendingQueued)
        return;
    m_pendingQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_pendingQueued = false;
        ProcessPending();
    });
}

void TComm::ReceiveData(const QByteArray& bytes)
{
    Q_EMIT OnReceiveData(bytes);
    m_buffer += bytes;
    // A handler of an event below may pump events: the chunks it lets in are
    // appended and scanned by the loop already running.
    if (m_scanning)
        return;
    m_scanning = true;
    for (;;) {
        qsizetype end = -1;
        for (qsizetype i = 0; i < m_buffer.size(); ++i) {
            if (m_buffer.at(i) == '\r' || m_buffer.at(i) == '\n') {
                end = i;
                break;
            }
        }
        if (end < 0)
            break;
        const QString line = QString::fromLatin1(m_buffer.left(end)).trimmed();
        m_buffer.remove(0, end + 1);
        handleLine(line);
    }
    // The prompt for the PDU comes without a line end.
    if (m_buffer.trimmed().startsWith('>'))
        m_prompt = true;
    if (m_buffer.size() > maxBuffer)
        m_buffer.clear();
    m_scanning = false;
    if (!m_pending.isEmpty())
        schedulePending();
    Q_EMIT stateChanged();
}

void TComm::handleLine(const QString& line)
{
    if (line.isEmpty())
        return;
    if (m_expect != Expect::Nothing) {
        const Expect expected = m_expect;
        m_expect = Expect::Nothing;
        if (pdu::HexToBytes(line)) {
            if (expected == Expect::StoredPdu)
                m_storedPdu = line;
            else
                listedMessage(m_listIndex, line);
            return;
        }
    }
    if (line.startsWith(QLatin1Char('>'))) {
        m_prompt = true;
    } else if (line == QLatin1String("RING")) {
        m_ring = true;
    } else if (line == QLatin1String("OK")) {
        finalOk();
    } else if (line == QLatin1String("ERROR") || line.startsWith(QLatin1String("+CMS ERROR")) ||
               line.startsWith(QLatin1String("+CME ERROR"))) {
        m_sendResult = SendResult::No;
        m_answerReceived = true;
        m_final = true;
        m_cmgsSeen = false;
        m_storedPdu.clear();
        awaiting = 0;
    } else if (line.startsWith(QLatin1String("+CMGS:"))) {
        m_cmgsSeen = true;
    } else if (line.startsWith(QLatin1String("+CMGR:"))) {
        m_expect = Expect::StoredPdu;
    } else if (line.startsWith(QLatin1String("+CMGL:"))) {
        const QString index = line.mid(6).section(QLatin1Char(','), 0, 0).trimmed();
        if (isIndex(index)) {
            m_expect = Expect::ListedPdu;
            m_listIndex = index;
        }
    } else if (line.startsWith(QLatin1String("+CMTI:")) ||
               line.startsWith(QLatin1String("+CDSI:"))) {
        const QString index = line.section(QLatin1Char(','), -1).trimmed();
        if (isIndex(index) && !m_pending.contains(index))
            m_pending << index;
    }
}

void TComm::finalOk()
{
    answered = true;
    ready = true;
    m_final = true;
    m_expect = Expect::Nothing;
    if (m_cmgsSeen) {
        ++m_sendCounter;
        m_sendResult = SendResult::Yes;
        m_answerReceived = true;
        awaiting = 0;
        m_cmgsSeen = false;
    }
    if (!m_storedPdu.isEmpty()) {
        const QString pdu = std::exchange(m_storedPdu, QString());
        if (m_readRunning)
            busy = false;
        awaiting = 0;
        m_readDone = true;
        storedMessage(pdu);
    }
}

void TComm::storedMessage(const QString& pdu)
{
    if (pdu::isStatusReport(pdu)) {
        report(pdu);
        return;
    }
    if (const auto message = pdu::DecodeDeliverPDU(pdu))
        Q_EMIT OnReceiveSMS(message->center, message->phone, message->text, message->time);
}

void TComm::listedMessage(const QString& index, const QString& pdu)
{
    listed << index;
    if (pdu::isStatusReport(pdu))
        return;
    if (const auto message = pdu::DecodeDeliverPDU(pdu))
        Q_EMIT OnReceiveSMS(message->center, message->phone, message->text, message->time);
}

void TComm::report(const QString& pdu)
{
    const auto decoded = pdu::DecodeStatusReport(pdu);
    if (!decoded)
        return;
    QString sentTime;
    QString sentNumber;
    for (qsizetype i = 0; i < m_sentLog.size(); ++i) {
        if (m_sentLog.at(i).phone == decoded->recipient) {
            const SentEntry entry = m_sentLog.takeAt(i);
            sentTime = entry.time;
            sentNumber = QString::number(entry.counter);
            break;
        }
    }
    Q_EMIT OnReceiveREP(QStringLiteral("SMS"), sentTime, decoded->dischargeTime, decoded->recipient,
                        sentNumber);
}

} // namespace sms
