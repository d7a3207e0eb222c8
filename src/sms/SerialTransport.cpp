#include "sms/SerialTransport.h"

#include "sms/ModemTiming.h"

#include <QFileInfo>
#include <QSerialPort>

namespace sms
{

namespace
{
TransportFactory& factory()
{
    static TransportFactory current;
    return current;
}
} // namespace

std::unique_ptr<ModemTransport> newTransport()
{
    if (factory())
        return factory()();
    return std::make_unique<SerialTransport>();
}

void setTransportFactory(TransportFactory replacement)
{
    factory() = std::move(replacement);
}

// Lives on the worker thread with its port.
class SerialWorker : public QObject
{
    Q_OBJECT
public:
    explicit SerialWorker(std::atomic<bool>& sendBufferEmpty) : m_sendBufferEmpty(sendBufferEmpty)
    {
    }

    QString open(const QString& device, quint32 baudRate)
    {
        // An existing path that is no character device is not a port.
        const QString path =
            device.startsWith(QLatin1Char('/')) ? device : QStringLiteral("/dev/") + device;
        const QFileInfo info(path);
        if (info.exists() && (info.isFile() || info.isDir()))
            return QStringLiteral("File handle is not a comm handle ");
        m_port = new QSerialPort(this);
        m_port->setPortName(device);
        if (!m_port->open(QIODevice::ReadWrite)) {
            delete m_port;
            m_port = nullptr;
            return QStringLiteral("Error opening serial port");
        }
        m_port->clear(QSerialPort::AllDirections);
        ApplyPortSettings(baudRate);
        // A pseudo-terminal has no modem lines; the modem works without them.
        m_port->setDataTerminalReady(true);
        m_port->setRequestToSend(true);
        connect(m_port, &QSerialPort::readyRead, this, [this] { Q_EMIT chunk(m_port->readAll()); });
        connect(m_port, &QSerialPort::bytesWritten, this, [this] {
            if (m_port->bytesToWrite() == 0) {
                m_sendBufferEmpty = true;
                Q_EMIT sendQueueEmpty();
            }
        });
        connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
            if (e != QSerialPort::NoError && e != QSerialPort::TimeoutError)
                Q_EMIT failure(m_port->errorString());
        });
        return {};
    }

    void ApplyPortSettings(quint32 baudRate)
    {
        if (!m_port)
            return;
        m_port->setBaudRate(qint32(baudRate));
        m_port->setDataBits(QSerialPort::Data8);
        m_port->setParity(QSerialPort::NoParity);
        m_port->setStopBits(QSerialPort::OneStop);
        m_port->setFlowControl(QSerialPort::SoftwareControl);
    }

    void close()
    {
        if (!m_port)
            return;
        m_port->clear(QSerialPort::AllDirections);
        m_port->close();
        delete m_port;
        m_port = nullptr;
        m_sendBufferEmpty = true;
    }

    void write(const QByteArray& bytes)
    {
        if (!m_port)
            return;
        if (m_port->write(bytes) != bytes.size())
            Q_EMIT failure(m_port->errorString());
    }

Q_SIGNALS:
    void chunk(const QByteArray& bytes);
    void failure(const QString& what);
    void sendQueueEmpty();

private:
    std::atomic<bool>& m_sendBufferEmpty;
    QSerialPort* m_port = nullptr;
};

SerialTransport::SerialTransport()
{
    m_worker = new SerialWorker(m_sendBufferEmpty);
    m_worker->moveToThread(&m_thread);
    connect(m_worker, &SerialWorker::chunk, this, &ModemTransport::chunk, Qt::QueuedConnection);
    connect(m_worker, &SerialWorker::failure, this, &ModemTransport::failure, Qt::QueuedConnection);
    connect(m_worker, &SerialWorker::sendQueueEmpty, this, &ModemTransport::sendQueueEmpty,
            Qt::QueuedConnection);
    connect(this, &SerialTransport::writeRequested, m_worker, &SerialWorker::write,
            Qt::QueuedConnection);
    m_thread.setObjectName(QStringLiteral("modem port"));
    m_thread.start(QThread::HighestPriority);
}

SerialTransport::~SerialTransport()
{
    close();
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { delete worker; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait(timing().portClose);
}

QString SerialTransport::open(const QString& device, quint32 baudRate)
{
    if (m_open)
        return QStringLiteral("This serial port already opened");
    QString error;
    QMetaObject::invokeMethod(
        m_worker, [&] { error = m_worker->open(device, baudRate); }, Qt::BlockingQueuedConnection);
    m_open = error.isEmpty();
    m_sendBufferEmpty = true;
    return error;
}

void SerialTransport::close()
{
    if (!m_open)
        return;
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->close(); }, Qt::BlockingQueuedConnection);
    m_open = false;
}

bool SerialTransport::write(const QByteArray& bytes)
{
    if (!m_open || bytes.isEmpty())
        return false;
    m_sendBufferEmpty = false;
    Q_EMIT writeRequested(bytes);
    return true;
}

void SerialTransport::applySettings(quint32 baudRate)
{
    if (!m_open)
        return;
    QMetaObject::invokeMethod(
        m_worker, [this, baudRate] { m_worker->ApplyPortSettings(baudRate); },
        Qt::BlockingQueuedConnection);
}

} // namespace sms

#include "SerialTransport.moc"
