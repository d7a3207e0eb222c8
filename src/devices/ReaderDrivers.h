#pragma once

#include <QByteArray>
#include <QString>

// The two card readers as the program drives them: the same calls, arguments
// and results as the readers' own libraries offer. Every call returns a
// status, 0 meaning success, except the two open calls, which return a
// handle (> 0 when the reader opened).
namespace devices
{

// The contact reader for SLE4442 memory cards.
class Sle4442Driver
{
public:
    virtual ~Sle4442Driver() = default;
    virtual int auto_init(int port, int baud) = 0;
    // Accepts any handle, also one from a failed open.
    virtual int ic_exit(int handle) = 0;
    // 0 when the card in the reader is an SLE4442 card.
    virtual int chk_4442(int handle) = 0;
    // Presents `length` code bytes; 0 when the card accepted them.
    virtual int csc_4442(int handle, int length, const QByteArray& code) = 0;
    // The card's security code into `code` (readable only after it was
    // presented in this power session).
    virtual int rsc_4442(int handle, int length, QByteArray& code) = 0;
    // The card's error counter: the presentations left before it locks (0 to 3).
    virtual int rsct_4442(int handle, quint8& counter) = 0;
    // `length` bytes of main memory from `address` into `bytes`.
    virtual int srd_4442(int handle, int address, int length, QByteArray& bytes) = 0;
    virtual int swr_4442(int handle, int address, int length, const QByteArray& bytes) = 0;
    // Replaces the card's security code.
    virtual int wsc_4442(int handle, int length, const QByteArray& code) = 0;
};

// The contactless reader for M1 cards. Key mode 0 is key A, 1 is key B.
class M1Driver
{
public:
    virtual ~M1Driver() = default;
    virtual int rf_init(int port, int baud) = 0;
    virtual int rf_exit(int handle) = 0;
    // 0 when the reader answers; `status` gets its version text.
    virtual int rf_get_status(int handle, QByteArray& status) = 0;
    // Loads a key (12 hex digits) into the reader for a sector; the reader
    // keeps it while it is closed.
    virtual int rf_load_key_hex(int handle, int mode, int sector, const QString& keyHex) = 0;
    // Selects the card in the field; mode 1 also wakes a halted card.
    virtual int rf_card(int handle, int mode, quint32& serial) = 0;
    // Opens a sector of the selected card with the loaded key.
    virtual int rf_authentication(int handle, int mode, int sector) = 0;
    virtual int rf_read(int handle, int block, QByteArray& bytes) = 0;
    virtual int rf_write(int handle, int block, const QByteArray& bytes) = 0;
    virtual int rf_write_hex(int handle, int block, const QString& hex) = 0;
    // 0 when the card `serial` opens again with the loaded key and its block
    // holds `bytes`.
    virtual int rf_check_write(int handle, quint32 serial, int mode, int block,
                               const QByteArray& bytes) = 0;
    virtual int rf_halt(int handle) = 0;
    // Switches the field off for `ms` milliseconds, which resets the card.
    virtual int rf_reset(int handle, int ms) = 0;
    virtual int rf_beep(int handle, int ms) = 0;
};

// The drivers in use. Unless one was installed, the simulated readers over
// the card-image files named by [IC_setting] cardimage and [M1_setting]
// cardimage in the data folder (see CARD_IMAGE.md).
Sle4442Driver& sle4442Driver();
M1Driver& m1Driver();
// nullptr puts the simulated readers back.
void setSle4442Driver(Sle4442Driver* driver);
void setM1Driver(M1Driver* driver);

// Closes an opened M1 reader on every way out.
class M1ReaderCloser
{
public:
    explicit M1ReaderCloser(int handle) : m_handle(handle) {}
    ~M1ReaderCloser() { m1Driver().rf_exit(m_handle); }
    M1ReaderCloser(const M1ReaderCloser&) = delete;
    M1ReaderCloser& operator=(const M1ReaderCloser&) = delete;

private:
    int m_handle;
};

// Installs drivers for its lifetime (a test's simulated reader, say).
class ScopedDrivers
{
public:
    explicit ScopedDrivers(Sle4442Driver* sle4442, M1Driver* m1 = nullptr);
    explicit ScopedDrivers(M1Driver* m1) : ScopedDrivers(nullptr, m1) {}
    ~ScopedDrivers();
    ScopedDrivers(const ScopedDrivers&) = delete;
    ScopedDrivers& operator=(const ScopedDrivers&) = delete;
};

// The card-image file a setting names: a path inside the data folder (a
// name that leaves it names no file).
QString cardImagePath(const QString& dataFolder, const QString& setting);

} // namespace devices
