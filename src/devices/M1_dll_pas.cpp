#include "devices/M1_dll_pas.h"

#include "core/Tdm.h"
#include "devices/CardBytes.h"
#include "devices/M1Card.h"
#include "devices/ReaderDrivers.h"
#include "devices/ReaderSetup.h"
#include "kit/IniStore.h"

namespace M1_dll_pas
{

namespace
{
constexpr int keyA = 0;
constexpr int wakeAll = 1;
constexpr int resetMs = 10;
constexpr int beepMs = 10;

M1Read failure(const QString& message)
{
    return {core::Outcome::refused(message), {}};
}
} // namespace

QString noCard()
{
    return QStringLiteral("没有插卡");
}

M1Read cardNumber(int port, int baud, const QString& key)
{
    devices::M1Driver& reader = devices::m1Driver();
    const int handle = reader.rf_init(port, baud);
    if (handle <= 0)
        return failure(QStringLiteral("打开设备出现故障，请检查串口，波特率的设置"));
    const devices::M1ReaderCloser close(handle);

    QByteArray status;
    if (reader.rf_get_status(handle, status) != 0)
        return failure(QStringLiteral("无效的sn号"));
    const int sector =
        dm().settings().readInt(QStringLiteral("M1_setting"), QStringLiteral("sector"), 1);
    // Sector 0 holds the maker's block, not a number.
    if (sector < 1 || sector >= devices::M1Card::sectors)
        return failure(devices::sectorRefused);
    const int block = sector * devices::M1Card::blocksPerSector;
    if (reader.rf_load_key_hex(handle, keyA, sector, key) != 0)
        return failure(QStringLiteral("密码错误"));
    quint32 serial = 0;
    if (reader.rf_card(handle, wakeAll, serial) != 0)
        return {noCard(), {}};
    if (reader.rf_authentication(handle, keyA, sector) != 0)
        return failure(QStringLiteral("验证失败"));
    QByteArray bytes;
    if (reader.rf_read(handle, block, bytes) != 0)
        return failure(QStringLiteral("读取卡号错误"));
    const auto read = devices::cardNumberFromBytes(bytes, devices::M1Card::blockSize);
    if (!read)
        return failure(QStringLiteral("读取卡号错误"));
    if (reader.rf_halt(handle) != 0)
        return {*read, QStringLiteral("关闭失败")};
    if (reader.rf_reset(handle, resetMs) != 0)
        return {*read, QStringLiteral("重置失败")};
    reader.rf_beep(handle, beepMs);
    return {*read, {}};
}

devices::CardRead configuredCardNumber()
{
    kit::IniStore& settings = dm().settings();
    const QString section = QStringLiteral("M1_setting");
    const int port = devices::portIndex(
        settings.readString(section, QStringLiteral("duankou"), QStringLiteral("com1")));
    const int baud = devices::baudNumber(
        settings.readString(section, QStringLiteral("botelv"), QStringLiteral("115200")));
    const QString key = settings.readString(section, QStringLiteral("mm"), devices::factoryM1Key());

    const M1Read read = cardNumber(port, baud, key);
    devices::CardRead answer;
    // A card holding no number counts as failed too; it has no message of its own, so only the
    // general one is added.
    if (!read.number.isOk() || read.number.value().isEmpty()) {
        answer.kind = devices::CardRead::Failed;
        if (!read.number.message().isEmpty())
            answer.messages << read.number.message();
        answer.messages << QStringLiteral("读卡失败");
        return answer;
    }
    if (!read.warning.isEmpty())
        answer.messages << read.warning;
    // The kind is still NothingRead here, which leaves the box's text alone.
    if (read.number.value() == noCard())
        return answer;
    answer.kind = devices::CardRead::Number;
    answer.number = read.number.value();
    return answer;
}

} // namespace M1_dll_pas
