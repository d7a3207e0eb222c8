/*
 * Writes a member number to an SLE4442 card and reads it back through the driver that
 * sle4442Driver() supplies. Both operations check the card type, present a code through
 * IC_dll_pas::PresentCode and then touch the memory, stopping at the first step that fails with
 * that step's message. Input and the operator's consent are settled before the reader is used, so
 * a cancelled write costs the card no try.
 */
#include "devices/Sle4442Writer.h"

#include "devices/CardBytes.h"
#include "devices/IC_dll_pas.h"
#include "devices/ReaderDrivers.h"
#include "kit/IniStore.h"

namespace devices::sle4442
{

namespace
{
// The number takes bytes 32 to 46, just past the 32 bytes that the chip can write-protect.
constexpr int numberAddress = 32;
constexpr int numberLength = 15;
constexpr int codeLength = 3;

const QString notSle4442 = QStringLiteral("卡类型不是SLE4442卡");

core::Outcome refused(const QString& message)
{
    return core::Outcome::refused(message);
}

IC_dll_pas::CodeGuard guard(const Confirm& confirm, const QString& lockedMessage)
{
    IC_dll_pas::CodeGuard codeGuard;
    // An empty text leaves the guard's own default message in place, which is what readCardNumber
    // relies on.
    if (!lockedMessage.isEmpty())
        codeGuard.lockedMessage = lockedMessage;
    codeGuard.spendLastTry = confirm;
    return codeGuard;
}
} // namespace

QString writerCodeText(const kit::IniStore& ini)
{
    const QString stored = ini.readString(QStringLiteral("IC_setting"), QStringLiteral("mm"));
    return stored.isEmpty() ? QString::fromLatin1(factorySecurityCode().toHex().toUpper()) : stored;
}

core::Outcome writeCardNumber(int handle, CardIssue issue, const QString& typed,
                              const QString& codeText, const Confirm& confirm)
{
    const core::Result<QByteArray> number = cardNumberToWrite(typed, numberLength);
    if (!number)
        return number.outcome();
    const QByteArray shopCode = securityCodeBytes(codeText);
    // Code text that is not six hexadecimal digits also converts to the factory code, so a
    // mistyped setting raises this question as well.
    if (issue == CardIssue::NewCard && shopCode == factorySecurityCode() &&
        !confirm(weakSecretQuestion))
        return refused(QStringLiteral("已取消，未写卡"));

    Sle4442Driver& reader = sle4442Driver();
    // Checked before any code is presented, so that a card of another type is not sent one.
    if (reader.chk_4442(handle) != 0)
        return refused(notSle4442);
    // Choosing the wrong kind of card presents a code the card may not hold, and a mismatch costs
    // it a try.
    const QByteArray presented = issue == CardIssue::NewCard ? factorySecurityCode() : shopCode;
    const QString locked = QStringLiteral("错误计数为0，此卡不能写入");
    if (const core::Outcome accepted =
            IC_dll_pas::PresentCode(handle, presented, guard(confirm, locked));
        !accepted)
        return accepted;
    quint8 counter = 0;
    if (reader.rsct_4442(handle, counter) != 0)
        return refused(QStringLiteral("读取错误计数失败"));
    // An accepted code is not enough: a counter that reads 0 stops the write, with the same text
    // the guard uses for a locked card.
    if (counter == 0)
        return refused(locked);
    if (reader.swr_4442(handle, numberAddress, numberLength, number.value()) != 0)
        return refused(QStringLiteral("写入卡号错误"));
    // The code is changed last. If writing the number fails, a new card still has the factory code
    // and can be tried again as new; if this step fails, the number is already on the card.
    if (issue == CardIssue::NewCard && reader.wsc_4442(handle, codeLength, shopCode) != 0)
        return refused(QStringLiteral("初始化公司信息失败"));
    return core::Outcome::ok();
}

core::Result<QString> readCardNumber(int handle, const QString& codeText, const Confirm& confirm)
{
    Sle4442Driver& reader = sle4442Driver();
    if (reader.chk_4442(handle) != 0)
        return refused(notSle4442);
    // A read presents the code too, so a wrong shop code costs a try here as well.
    if (const core::Outcome accepted =
            IC_dll_pas::PresentCode(handle, securityCodeBytes(codeText), guard(confirm, {}));
        !accepted)
        return accepted;
    QByteArray bytes;
    if (reader.srd_4442(handle, numberAddress, numberLength, bytes) != 0)
        return refused(QStringLiteral("读出卡号错误"));
    // Bytes that do not form a card number get the same message as a failed read.
    const auto number = cardNumberFromBytes(bytes, numberLength);
    if (!number)
        return refused(QStringLiteral("读出卡号错误"));
    return *number;
}

} // namespace devices::sle4442
