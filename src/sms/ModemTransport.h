#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace sms
{

// The byte pipe to the modem. The driver runs on the GUI thread and only
// hears from the port through `chunk` and `failure`, delivered there; how
// the bytes travel (a serial port on a thread of its own, a fake in tests)
// stays behind this line.
class ModemTransport : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~ModemTransport() override = default;

    // Opens the device; an empty text when it is open, else why not.
    virtual QString open(const QString& device, quint32 baudRate) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Queues the bytes; false when the port is not open.
    virtual bool write(const QByteArray& bytes) = 0;
    // Applies the baud rate again while open.
    virtual void applySettings(quint32 baudRate) = 0;
    // True when every queued byte has gone out.
    virtual bool sendBufferEmpty() const = 0;

Q_SIGNALS:
    void chunk(const QByteArray& bytes);
    void failure(const QString& what);
    // Every queued byte has gone out (once each time the queue runs dry).
    void sendQueueEmpty();
};

// The transport a new driver gets: a serial port unless a test installs another.
using TransportFactory = std::function<std::unique_ptr<ModemTransport>()>;
std::unique_ptr<ModemTransport> newTransport();
void setTransportFactory(TransportFactory factory);

} // namespace sms
