/*
 * Manages the handle, the call trace and the reader's copy of the card. begin() refreshes that
 * copy from the slot, so it must run before card() is used, and keep() writes changes back.
 */
#include "devices/SimulatedReader.h"

namespace devices
{

int SimulatedReader::open(const QString& call, int port, int baud)
{
    m_calls << call;
    if (!m_plugged || port < 0 || port > 3 || baud != m_baud || m_faults.contains(call))
        return -1;
    endSession();
    // Numbers count upwards, so a handle from before a reopening no longer matches.
    m_handle = ++m_lastHandle;
    return m_handle;
}

int SimulatedReader::close(const QString& call, int handle)
{
    m_calls << call;
    if (handle <= 0 || handle != m_handle)
        return failed;
    m_handle = 0;
    endSession();
    return done;
}

bool SimulatedReader::begin(const QString& call, int handle)
{
    m_calls << call;
    if (handle <= 0 || handle != m_handle)
        return false;
    m_card = m_slot.card();
    // An equal card under a new generation still ends the session.
    if (m_slot.generation() != m_seenGeneration || m_card != m_seen) {
        endSession();
        m_seen = m_card;
        m_seenGeneration = m_slot.generation();
    }
    return !failing(call);
}

bool SimulatedReader::failing(const QString& call) const
{
    return m_faults.contains(call) || (m_card && m_card->faults.contains(call));
}

bool SimulatedReader::keep()
{
    if (!m_card || !m_slot.store(*m_card))
        return false;
    // Otherwise the reader's own write would look like a swapped card at the next begin().
    m_seen = m_card;
    return true;
}

} // namespace devices
