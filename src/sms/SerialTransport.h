#pragma once

#include "sms/ModemTransport.h"

#include <QThread>
#include <atomic>

namespace sms
{

class SerialWorker;

// A QSerialPort on a worker thread of its own: the GUI thread never blocks
// on the device. Chunks come back and writes go out by queued signals; the
// send-buffer-empty flag is the one value both threads touch.
class SerialTransport : public ModemTransport
{
    Q_OBJECT
public:
    SerialTransport();
    ~SerialTransport() override;

    QString open(const QString& device, quint32 baudRate) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    bool write(const QByteArray& bytes) override;
    void applySettings(quint32 baudRate) override;
    bool sendBufferEmpty() const override { return m_sendBufferEmpty; }

Q_SIGNALS:
    void writeRequested(const QByteArray& bytes);

private:
    QThread m_thread;
    SerialWorker* m_worker = nullptr;
    bool m_open = false;
    std::atomic<bool> m_sendBufferEmpty{true};
};

} // namespace sms
