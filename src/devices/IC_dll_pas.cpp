#include "devices/IC_dll_pas.h"

#include "core/Tdm.h"
#include "devices/CardBytes.h"
#include "devices/ReaderDrivers.h"
#include "kit/IniStore.h"

namespace IC_dll_pas
{

namespace
{
constexpr int numberAddress = 32;
constexpr int numberLength = 15;
constexpr int codeLength = 3;

// The reader stays open for one read and is closed on every way out, also
// after a failed open.
class OpenReader
{
public:
    OpenReader() : m_handle(InitReader()) {}
    ~OpenReader() { devices::sle4442Driver().ic_exit(m_handle); }
    OpenReader(const OpenReader&) = delete;
    OpenReader& operator=(const OpenReader&) = delete;
    int handle() const { return m_handle; }

private:
    int m_handle;
};

enum class Check { CardType, CodeReadBack };

core::Result<QString> readNumber(Check check)
{
    const QByteArray code = SecurityCode();
    devices::Sle4442Driver& reader = devices::sle4442Driver();
    // Declared ahead of every check, so each early return below still runs ic_exit.
    const OpenReader open;
    const int handle = open.handle();
    if (handle <= 0)
        return core::Outcome::refused(QStringLiteral("初始化设备失败"));
    // Tested before the code is presented, so a card of another type is turned away without being
    // sent the code.
    if (check == Check::CardType && reader.chk_4442(handle) != 0)
        return core::Outcome::refused(QStringLiteral("卡类型不是SLE4442卡"));
    if (const core::Outcome presented = PresentCode(handle, code); !presented)
        return presented;
    // This has to follow PresentCode, because the card gives its code out only after accepting it
    // in the same power session.
    if (check == Check::CodeReadBack) {
        QByteArray back;
        if (reader.rsc_4442(handle, codeLength, back) != 0)
            return core::Outcome::refused(QStringLiteral("读企业密码失败"));
        // A reader may hand back more than three bytes, so only the first three are compared; a
        // shorter answer does not match and is refused.
        if (back.left(codeLength) != code)
            return core::Outcome::refused(QStringLiteral("企业密码验证失败"));
    }
    QByteArray bytes;
    if (reader.srd_4442(handle, numberAddress, numberLength, bytes) != 0)
        return core::Outcome::refused(QStringLiteral("读出卡号错误"));
    const auto number = devices::cardNumberFromBytes(bytes, numberLength);
    if (!number)
        return core::Outcome::refused(QStringLiteral("读出卡号错误"));
    return *number;
}
} // namespace

int InitReader()
{
    // Straight from the file, as the set-up form has just saved it.
    const kit::IniStore file(dm().dataFolder() + QStringLiteral("/sys.ini"));
    const int baud = devices::baudNumber(file.readString(
        QStringLiteral("IC_setting"), QStringLiteral("botelv"), QStringLiteral("9600")));
    const int port = devices::portIndex(file.readString(
        QStringLiteral("IC_setting"), QStringLiteral("duankou"), QStringLiteral("com1")));
    // A handle of 0 or less is passed on as it is, and the caller tests it.
    return devices::sle4442Driver().auto_init(port, baud);
}

QByteArray SecurityCode()
{
    return devices::securityCodeBytes(
        dm().settings().readString(QStringLiteral("IC_setting"), QStringLiteral("mm")));
}

core::Outcome PresentCode(int handle, const QByteArray& code, const CodeGuard& guard)
{
    devices::Sle4442Driver& reader = devices::sle4442Driver();
    quint8 triesLeft = 0;
    if (reader.rsct_4442(handle, triesLeft) != 0)
        return core::Outcome::refused(QStringLiteral("读取错误计数失败"));
    if (triesLeft == 0)
        return core::Outcome::refused(guard.lockedMessage);
    if (triesLeft == 1 && !guard.spendLastTry)
        return core::Outcome::refused(
            QStringLiteral("此卡只剩最后一次密码校验机会，为防止锁卡，已停止校验。"
                           "请核对企业密码设置，或确认这是本店发售的卡"));
    if (triesLeft == 1 && !guard.spendLastTry(QStringLiteral(
                              "此卡只剩最后一次密码校验机会，密码不对此卡将被永久锁定。"
                              "请确认企业密码无误。仍要校验吗？")))
        return core::Outcome::refused(QStringLiteral("已取消，未校验密码"));
    if (reader.csc_4442(handle, codeLength, code) != 0)
        return core::Outcome::refused(QStringLiteral("校验错误"));
    return core::Outcome::ok();
}

core::Result<QString> cardNumber()
{
    return readNumber(Check::CardType);
}

core::Result<QString> checkedCardNumber()
{
    return readNumber(Check::CodeReadBack);
}

} // namespace IC_dll_pas
