#include "FakeModem.h"

#include "sms/ModemTiming.h"

#include <QTimer>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

void FakeModem::feed(const QByteArray& bytes)
{
    if (!present)
        return;
    m_input += bytes;
    for (;;) {
        if (m_inPdu) {
            const qsizetype end = m_input.indexOf('\x1A');
            if (end < 0)
                return;
            const QByteArray pdu = m_input.left(end);
            m_input.remove(0, end + 1);
            m_inPdu = false;
            message(pdu);
            continue;
        }
        // Anything before "AT" is dropped, as a modem does (the letter after
        // Ctrl-Z included).
        const qsizetype start = m_input.toUpper().indexOf("AT");
        if (start < 0) {
            m_input = m_input.right(1);
            return;
        }
        const qsizetype end = m_input.indexOf('\r', start);
        if (end < 0) {
            m_input.remove(0, start);
            return;
        }
        const QByteArray line = m_input.mid(start, end - start);
        m_input.remove(0, end + 1);
        command(line);
    }
}

void FakeModem::command(const QByteArray& line)
{
    commands << QString::fromLatin1(line);
    const QByteArray upper = line.toUpper();
    if (upper.startsWith("AT+CMGS=")) {
        m_expectedLength = line.mid(8).toInt();
        m_inPdu = true;
        send("\r\n> ");
    } else if (upper.startsWith("AT+CMGR=")) {
        const int index = line.mid(8).toInt();
        if (!stored.contains(index)) {
            send("\r\n+CMS ERROR: 321\r\n");
            return;
        }
        const QString pdu = stored.value(index);
        send("\r\n+CMGR: 0,," + QByteArray::number(pdu.size() / 2 - 9) + "\r\n" + pdu.toLatin1() +
             "\r\n\r\nOK\r\n");
    } else if (upper.startsWith("AT+CMGL=")) {
        QByteArray listing;
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            listing += "\r\n+CMGL: " + QByteArray::number(it.key()) + ",0,," +
                       QByteArray::number(it.value().size() / 2 - 9) + "\r\n" +
                       it.value().toLatin1();
        send(listing + "\r\n\r\nOK\r\n");
    } else if (upper.startsWith("AT+CMGD=")) {
        stored.remove(line.mid(8).toInt());
        send("\r\nOK\r\n");
    } else {
        send("\r\nOK\r\n");
    }
}

void FakeModem::message(const QByteArray& pdu)
{
    pdus << QString::fromLatin1(pdu);
    const int centreOctets = QByteArray::fromHex(pdu.left(2)).isEmpty()
                                 ? 0
                                 : quint8(QByteArray::fromHex(pdu.left(2)).at(0));
    if (pdu.size() / 2 - 1 - centreOctets != m_expectedLength) {
        ++lengthMismatches;
        send("\r\n+CMS ERROR: 304\r\n");
        return;
    }
    const Answer answer = m_answers.isEmpty() ? Answer::Accept : m_answers.takeFirst();
    if (answer == Answer::Accept)
        send("\r\n+CMGS: " + QByteArray::number(nextReference++) + "\r\n\r\nOK\r\n");
    else if (answer == Answer::Refuse)
        send("\r\n+CMS ERROR: 500\r\n");
    else if (answer == Answer::OkOnly)
        send("\r\nOK\r\n");
}

void FakeModem::inject(const QByteArray& bytes)
{
    send(bytes);
}

void FakeModem::send(const QByteArray& bytes)
{
    if (chunkSize <= 0) {
        m_out << bytes;
    } else {
        for (qsizetype at = 0; at < bytes.size(); at += chunkSize)
            m_out << bytes.mid(at, chunkSize);
    }
    if (!m_flushQueued) {
        m_flushQueued = true;
        QTimer::singleShot(0, this, &FakeModem::flush);
    }
}

void FakeModem::flush()
{
    // One chunk per turn of the event loop, as a port delivers them.
    m_flushQueued = false;
    if (m_out.isEmpty())
        return;
    Q_EMIT reply(m_out.takeFirst());
    if (!m_out.isEmpty()) {
        m_flushQueued = true;
        QTimer::singleShot(0, this, &FakeModem::flush);
    }
}

FakeTransport::FakeTransport(FakeModem& modem) : m_modem(modem)
{
    connect(&m_modem, &FakeModem::reply, this, [this](const QByteArray& bytes) {
        if (m_open)
            Q_EMIT chunk(bytes);
    });
}

QString FakeTransport::open(const QString& device, quint32 baudRate)
{
    if (m_open)
        return QStringLiteral("This serial port already opened");
    if (!pluggedIn)
        return QStringLiteral("Error opening serial port");
    openedDevice = device;
    openedBaud = baudRate;
    m_open = true;
    return {};
}

bool FakeTransport::write(const QByteArray& bytes)
{
    if (!m_open || bytes.isEmpty())
        return false;
    m_modem.feed(bytes);
    return true;
}

PtyModem::PtyModem()
{
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = -1;
        return;
    }
    // Raw both ways: no echo, no CR-to-LF turning on the modem's side.
    termios raw{};
    tcgetattr(m_slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(m_slave, TCSANOW, &raw);
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slaveName = QString::fromLocal8Bit(name);
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
        char buffer[4096];
        const ssize_t got = ::read(m_master, buffer, sizeof buffer);
        if (got > 0)
            modem.feed(QByteArray(buffer, int(got)));
    });
    connect(&modem, &FakeModem::reply, this, [this](const QByteArray& bytes) {
        [[maybe_unused]] const ssize_t written = ::write(m_master, bytes.constData(), bytes.size());
    });
}

PtyModem::~PtyModem()
{
    m_notifier.reset();
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

FakeModemRig::FakeModemRig()
{
    sms::setTiming(sms::ModemTiming{}.scaled(100));
    sms::setTransportFactory([this] {
        auto made = std::make_unique<FakeTransport>(modem);
        made->pluggedIn = pluggedIn;
        transport = made.get();
        return made;
    });
}

FakeModemRig::~FakeModemRig()
{
    sms::setTransportFactory({});
    sms::setTiming(sms::ModemTiming{});
}
