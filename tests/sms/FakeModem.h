#pragma once

#include "sms/ModemTransport.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <functional>
#include <memory>

// A GSM modem that answers from a script: AT commands get "OK", a message
// after "AT+CMGS=" gets what the script says (accepted, refused, silence),
// stored messages are read, listed and deleted, and unsolicited lines can be
// injected. Replies go out on the event loop, optionally split into chunks
// of a few bytes. Every command line is logged.
class FakeModem : public QObject
{
    Q_OBJECT
public:
    // OkOnly: an "OK" and no "+CMGS:", as a late answer to an earlier command.
    enum class Answer { Accept, Refuse, Silent, OkOnly };

    // Bytes from the driver.
    void feed(const QByteArray& bytes);
    // Sends unsolicited bytes ("\r\n+CMTI: \"SM\",3\r\n").
    void inject(const QByteArray& bytes);

    // The answers to the next messages, in order; Accept once they run out.
    void answerSends(const QList<Answer>& answers) { m_answers = answers; }
    // A gone modem answers nothing at all.
    bool present = true;
    // Replies go out in chunks of this many bytes (0: whole).
    int chunkSize = 0;
    QMap<int, QString> stored;

    QStringList commands; // every command line, as sent, without its CR
    QStringList pdus;     // every message PDU, as hex
    int lengthMismatches = 0;
    int nextReference = 7;

Q_SIGNALS:
    void reply(const QByteArray& bytes);

private:
    void command(const QByteArray& line);
    void message(const QByteArray& pdu);
    void send(const QByteArray& bytes);
    void flush();

    QByteArray m_input;
    bool m_inPdu = false;
    int m_expectedLength = 0;
    QList<Answer> m_answers;
    QList<QByteArray> m_out;
    bool m_flushQueued = false;
};

// The modem in memory: the driver's transport in most tests.
class FakeTransport : public sms::ModemTransport
{
    Q_OBJECT
public:
    explicit FakeTransport(FakeModem& modem);
    QString open(const QString& device, quint32 baudRate) override;
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    bool write(const QByteArray& bytes) override;
    void applySettings(quint32) override {}
    bool sendBufferEmpty() const override { return true; }

    bool pluggedIn = true;
    QString openedDevice;
    quint32 openedBaud = 0;

private:
    FakeModem& m_modem;
    bool m_open = false;
};

// The modem behind a pseudo-terminal: the driver opens the slave as a serial
// port, the modem reads and writes the master on the test's own thread.
class PtyModem : public QObject
{
    Q_OBJECT
public:
    PtyModem();
    ~PtyModem() override;
    bool ok() const { return m_master >= 0; }
    QString device() const { return m_slaveName; }
    FakeModem modem;

private:
    int m_master = -1;
    int m_slave = -1; // held open so the master never sees the line hang up
    QString m_slaveName;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

// Installs a transport factory that hands every new driver the same fake,
// and a scaled timing table, for its lifetime.
class FakeModemRig
{
public:
    FakeModemRig();
    ~FakeModemRig();
    FakeModem modem;
    FakeTransport* transport = nullptr; // the last one handed out
    bool pluggedIn = true;
};
