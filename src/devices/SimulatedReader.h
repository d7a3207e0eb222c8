#pragma once

#include "devices/CardSlot.h"

#include <QSet>
#include <QStringList>
#include <optional>

namespace devices
{

// What the two simulated readers share: the port and baud they answer on,
// the one open handle, the card slot they look at on every call, the calls
// made to fail, and a trace of the calls made.
class SimulatedReader
{
public:
    virtual ~SimulatedReader() = default;

    // An unplugged reader opens on no port.
    void setPlugged(bool plugged) { m_plugged = plugged; }
    // Makes a call fail with a nonzero status and no effect until the faults
    // are cleared. A card image can name such calls of its own.
    void failCall(const QString& call) { m_faults.insert(call); }
    void clearFaults() { m_faults.clear(); }
    // The names of the calls made, in order. No argument is kept: codes and
    // keys pass through them.
    QStringList calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    static constexpr int done = 0;
    static constexpr int failed = 1;

protected:
    SimulatedReader(CardSlot& slot, int baud) : m_slot(slot), m_baud(baud) {}

    // The open and close calls: a handle > 0 on ports 0 to 3 at the reader's
    // baud, -1 otherwise. Closing powers the card down.
    int open(const QString& call, int port, int baud);
    int close(const QString& call, int handle);

    // Records the call and looks at the card on the reader; true when the
    // call may go on: the handle is the open one and the call is not made to
    // fail.
    bool begin(const QString& call, int handle);
    bool failing(const QString& call) const;
    // The card seen by the last begin(); nullopt when none lies on the reader.
    std::optional<CardImage>& card() { return m_card; }
    // Keeps the card's new state in the slot; false when it could not be kept.
    bool keep();

    // Ends what the reader had going with the card: a swapped card, or power off.
    virtual void endSession() = 0;

private:
    CardSlot& m_slot;
    int m_baud;
    bool m_plugged = true;
    int m_handle = 0;
    int m_lastHandle = 0;
    std::optional<CardImage> m_card;
    std::optional<CardImage> m_seen;
    quint64 m_seenGeneration = 0;
    QSet<QString> m_faults;
    QStringList m_calls;
};

} // namespace devices
