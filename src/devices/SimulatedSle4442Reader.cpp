/*
 * Answers the SLE4442 driver calls from the card image in the slot. Apart from opening and
 * closing, the calls pass through ready() before they look at the chip. csc_4442 sets m_verified,
 * which rsc_4442, swr_4442 and wsc_4442 consult and endSession() clears. Calls that change the
 * card finish with keep().
 */
#include "devices/SimulatedSle4442Reader.h"

namespace devices
{

namespace
{
constexpr int codeLength = 3;
} // namespace

SimulatedSle4442Reader::SimulatedSle4442Reader(CardSlot& slot, int baud)
    : SimulatedReader(slot, baud)
{
}

bool SimulatedSle4442Reader::ready(const QString& call, int handle)
{
    return begin(call, handle) && card() && card()->isSle4442();
}

int SimulatedSle4442Reader::auto_init(int port, int baud)
{
    return open(QStringLiteral("auto_init"), port, baud);
}

int SimulatedSle4442Reader::ic_exit(int handle)
{
    return close(QStringLiteral("ic_exit"), handle);
}

int SimulatedSle4442Reader::chk_4442(int handle)
{
    return ready(QStringLiteral("chk_4442"), handle) ? done : failed;
}

int SimulatedSle4442Reader::csc_4442(int handle, int length, const QByteArray& code)
{
    // A wrong length or a short code is turned away before present(), so it costs the card no try.
    if (!ready(QStringLiteral("csc_4442"), handle) || length != codeLength ||
        code.size() < codeLength)
        return failed;
    // A wrong code changes the card too: a counter of 3 drops to 2. That is why keep() below runs
    // whatever the result.
    m_verified = chip().present(code.left(codeLength));
    // A try spent must stay spent: a card that cannot keep it is not verified.
    if (!keep())
        m_verified = false;
    return m_verified ? done : failed;
}

int SimulatedSle4442Reader::rsc_4442(int handle, int length, QByteArray& code)
{
    if (!ready(QStringLiteral("rsc_4442"), handle) || length != codeLength)
        return failed;
    // Without a verified code the call still answers 0 but hands back zero bytes, so the status
    // alone does not show that the code was read.
    code = m_verified ? chip().code : QByteArray(codeLength, '\0');
    if (failing(QStringLiteral("rsc_4442_other")))
        code[0] = char(~code[0]);
    return done;
}

int SimulatedSle4442Reader::rsct_4442(int handle, quint8& counter)
{
    if (!ready(QStringLiteral("rsct_4442"), handle))
        return failed;
    // The fault alters just the reported value; the counter on the card stays as it was.
    counter = failing(QStringLiteral("rsct_4442_zero")) ? 0 : quint8(chip().counter);
    return done;
}

int SimulatedSle4442Reader::srd_4442(int handle, int address, int length, QByteArray& bytes)
{
    if (!ready(QStringLiteral("srd_4442"), handle) || !chip().inMemory(address, length))
        return failed;
    bytes = chip().memory.mid(address, length);
    return done;
}

int SimulatedSle4442Reader::swr_4442(int handle, int address, int length, const QByteArray& bytes)
{
    // The size is checked before left() so that a short buffer cannot turn into a shorter write.
    // The address range and the protected bytes are checked by the chip's write().
    if (!ready(QStringLiteral("swr_4442"), handle) || !m_verified || bytes.size() < length ||
        !chip().write(address, bytes.left(length)))
        return failed;
    return keep() ? done : failed;
}

int SimulatedSle4442Reader::wsc_4442(int handle, int length, const QByteArray& code)
{
    if (!ready(QStringLiteral("wsc_4442"), handle) || !m_verified || length != codeLength ||
        code.size() < codeLength)
        return failed;
    // m_verified is left as it is here; the new code is what the next presentation is compared
    // with.
    chip().code = code.left(codeLength);
    return keep() ? done : failed;
}

} // namespace devices
