#pragma once

#include "devices/ReaderDrivers.h"
#include "devices/SimulatedReader.h"

#include <array>
#include <optional>

namespace devices
{

// The M1 contactless reader, simulated over a card slot. The card in the
// field is idle until selected, then opened sector by sector with a key the
// reader holds; a failed authentication drops it back to idle, halting puts
// it to sleep until a wake-up selection, and a field reset or a swapped card
// starts over. The access bytes of each trailer decide what may be read and
// written with which key. Loaded keys stay in the reader while it is closed.
// Besides the calls, "rf_write_torn" can be made to fail: rf_write then
// stores other bytes than it was sent and still answers 0.
class SimulatedM1Reader : public M1Driver, public SimulatedReader
{
public:
    static constexpr int defaultBaud = 115200;
    explicit SimulatedM1Reader(CardSlot& slot, int baud = defaultBaud);

    int beeps() const { return m_beeps; }

    int rf_init(int port, int baud) override;
    int rf_exit(int handle) override;
    int rf_get_status(int handle, QByteArray& status) override;
    int rf_load_key_hex(int handle, int mode, int sector, const QString& keyHex) override;
    int rf_card(int handle, int mode, quint32& serial) override;
    int rf_authentication(int handle, int mode, int sector) override;
    int rf_read(int handle, int block, QByteArray& bytes) override;
    int rf_write(int handle, int block, const QByteArray& bytes) override;
    int rf_write_hex(int handle, int block, const QString& hex) override;
    int rf_check_write(int handle, quint32 serial, int mode, int block,
                       const QByteArray& bytes) override;
    int rf_halt(int handle) override;
    int rf_reset(int handle, int ms) override;
    int rf_beep(int handle, int ms) override;

private:
    enum class Field { Idle, Selected, Open, Halted };

    void endSession() override { m_field = Field::Idle; }
    // begin() and an M1 card on the reader.
    bool ready(const QString& call, int handle);
    M1Card& chip() { return card()->m1; }
    bool authenticate(int mode, int sector);
    bool openFor(int block) const;
    int write(const QString& call, int handle, int block, const std::optional<QByteArray>& bytes);

    std::array<std::optional<QByteArray>, 2 * M1Card::sectors> m_keys;
    Field m_field = Field::Idle;
    int m_sector = -1;
    M1Card::Key m_key = M1Card::Key::A;
    int m_beeps = 0;
};

} // namespace devices
