#include "devices/M1Writer.h"

#include "devices/CardBytes.h"
#include "devices/M1Card.h"
#include "devices/ReaderDrivers.h"
#include "devices/ReaderSetup.h"

namespace devices::m1
{

namespace
{
constexpr int keyA = 0;
constexpr int wakeAll = 1;
constexpr int resetMs = 10;
constexpr int beepMs = 10;

core::Outcome refused(const QString& message)
{
    return core::Outcome::refused(message);
}
} // namespace

QString trailerHex(const QString& keyA)
{
    return keyA + QStringLiteral("ff078069") + factoryM1Key();
}

core::Outcome writeCardNumber(const CardWrite& write, const Confirm& confirm)
{
    if (!isM1Key(write.key))
        return refused(invalidCode);
    const std::optional<int> sector = wholeNumberIn(write.sector, 1, M1Card::sectors - 1);
    if (!sector)
        return refused(sectorRefused);
    const int trailer = M1Card::trailerOf(*sector);
    if (wholeNumberIn(write.trailer, 0, M1Card::blocks - 1) != trailer)
        return refused(
            QStringLiteral("块必须是扇区 %1 的密码块 %2（扇区×4+3）").arg(*sector).arg(trailer));
    const core::Result<QByteArray> number = cardNumberToWrite(write.number, M1Card::blockSize);
    if (!number)
        return number.outcome();
    const bool newCard = write.issue == CardIssue::NewCard;
    if (newCard && write.key.compare(factoryM1Key(), Qt::CaseInsensitive) == 0 &&
        !confirm(weakSecretQuestion))
        return refused(QStringLiteral("已取消，未写卡"));

    M1Driver& reader = m1Driver();
    const int handle = reader.rf_init(portIndex(write.port), baudNumber(write.baud));
    if (handle <= 0)
        return refused(QStringLiteral("打开设备出现故障，请检查串口，波特率的设置"));
    const M1ReaderCloser close(handle);

    if (reader.rf_load_key_hex(handle, keyA, *sector, newCard ? factoryM1Key() : write.key) != 0)
        return refused(QStringLiteral("密码错误"));
    quint32 serial = 0;
    if (reader.rf_card(handle, wakeAll, serial) != 0)
        return refused(QStringLiteral("密码错误，读sn号失败"));
    if (reader.rf_authentication(handle, keyA, *sector) != 0)
        return refused(QStringLiteral("验证失败"));
    const int block = *sector * M1Card::blocksPerSector;
    if (reader.rf_write(handle, block, number.value()) != 0)
        return refused(QStringLiteral("写入失败"));
    if (reader.rf_check_write(handle, serial, keyA, block, number.value()) != 0)
        return refused(QStringLiteral("写入校验失败"));
    if (newCard && reader.rf_write_hex(handle, trailer, trailerHex(write.key)) != 0)
        return refused(QStringLiteral("写入密码失败"));
    if (reader.rf_halt(handle) != 0)
        return refused(QStringLiteral("关闭失败"));
    if (reader.rf_reset(handle, resetMs) != 0)
        return refused(QStringLiteral("重置失败"));
    reader.rf_beep(handle, beepMs);
    return core::Outcome::ok();
}

} // namespace devices::m1
