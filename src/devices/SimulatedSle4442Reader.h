#pragma once

#include "devices/ReaderDrivers.h"
#include "devices/SimulatedReader.h"

namespace devices
{

// The SLE4442 contact reader, simulated over a card slot. A card holds its
// security code and error counter as the chip does: every presentation spends
// a try, a right code fills the counter again, and a card out of tries is
// locked for good. Reading the code back, writing memory and writing a new
// code need the code to have been presented since the card was powered up.
// Besides the calls, "rsc_4442_other" can be made to fail: the code read back
// then differs from the card's; and "rsct_4442_zero": the counter reads 0.
class SimulatedSle4442Reader : public Sle4442Driver, public SimulatedReader
{
public:
    static constexpr int defaultBaud = 9600;
    explicit SimulatedSle4442Reader(CardSlot& slot, int baud = defaultBaud);

    int auto_init(int port, int baud) override;
    int ic_exit(int handle) override;
    int chk_4442(int handle) override;
    int csc_4442(int handle, int length, const QByteArray& code) override;
    int rsc_4442(int handle, int length, QByteArray& code) override;
    int rsct_4442(int handle, quint8& counter) override;
    int srd_4442(int handle, int address, int length, QByteArray& bytes) override;
    int swr_4442(int handle, int address, int length, const QByteArray& bytes) override;
    int wsc_4442(int handle, int length, const QByteArray& code) override;

private:
    void endSession() override { m_verified = false; }
    // begin() and an SLE4442 card on the reader.
    bool ready(const QString& call, int handle);
    Sle4442Card& chip() { return card()->sle4442; }

    bool m_verified = false;
};

} // namespace devices
