/*
 * Opens the cash drawer by writing a short byte command to the device behind the configured port.
 * Tdm::kickCashDrawer reads the settings afresh at each call and hands them to kick, which
 * resolves the port with devicePath, checks the target and passes the bytes from command to
 * writeToDevice. Nothing is kept between calls, so a changed setting counts from the next kick.
 */
#include "core/CashDrawer.h"

#include "core/SettingsForms.h"
#include "core/Tdm.h"
#include "kit/IniStore.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cashdrawer
{

QByteArray command(const QString& printerType)
{
    // The lengths are given outright because the other command holds a 00 byte, where a plain C
    // string would end after two bytes.
    if (printerType == QStringLiteral("STAR系列兼容"))
        return QByteArray("\x1B\x70\x07", 3);
    return QByteArray("\x1B\x70\x00\x3C\xFF", 5);
}

namespace
{
const QString section = QStringLiteral("CashBoxSetting");
} // namespace

Settings readSettings(const kit::IniStore& ini)
{
    // The fallbacks for absent keys come from the member initialisers of Settings, so they are
    // changed there alone.
    const Settings defaults;
    return {ini.readBool(section, QStringLiteral("Avaiable"), defaults.available),
            ini.readString(section, QStringLiteral("Port"), defaults.port),
            ini.readString(section, QStringLiteral("PrinterType"), defaults.printerType)};
}

core::Outcome storeSettings(kit::IniStore& ini, const Settings& settings)
{
    const bool written =
        ini.writeStrings(section, {{QStringLiteral("Avaiable"),
                                    settings.available ? QStringLiteral("1") : QStringLiteral("0")},
                                   {QStringLiteral("Port"), settings.port},
                                   {QStringLiteral("PrinterType"), settings.printerType}});
    return written ? core::Outcome::ok()
                   : core::Outcome::failed(core::settings::saveFailed, ini.errorString());
}

QStringList offeredPorts()
{
    return {QStringLiteral("LPT1"), QStringLiteral("COM1"), QStringLiteral("COM2"),
            QStringLiteral("COM3"), QStringLiteral("COM4")};
}

QStringList printerTypes()
{
    return {QStringLiteral("STAR系列兼容"), QStringLiteral("EPSON及POS58兼容")};
}

bool isDrawerDevice(const QString& path)
{
    static const QRegularExpression kinds(QStringLiteral("^/dev/(lp|usb/lp|ttyS|ttyUSB)[0-9]+$"));
    return kinds.match(path).hasMatch();
}

QString devicePath(const QString& port)
{
    // Spaces around the name and its case don't matter: " com3 " passes the loop at i = 3 and
    // gives /dev/ttyS2.
    const QString name = port.trimmed();
    if (name.compare(QLatin1String("LPT1"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("/dev/lp0");
    for (int i = 1; i <= 4; ++i)
        if (name.compare(QStringLiteral("COM%1").arg(i), Qt::CaseInsensitive) == 0)
            return QStringLiteral("/dev/ttyS%1").arg(i - 1);
    // Cleaned before it is tested, so "/dev/usb/../lp1" counts as /dev/lp1, while a path whose
    // dots lead out of /dev is refused.
    if (name.startsWith(QLatin1Char('/')) && isDrawerDevice(QDir::cleanPath(name)))
        return QDir::cleanPath(name);
    return {};
}

namespace
{
QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

core::Outcome failure(const QString& text)
{
    return core::Outcome::failed(text);
}
} // namespace

core::Outcome kick(const QString& printerType, const QString& port)
{
    const QString path = devicePath(port);
    if (path.isEmpty())
        return failure(QStringLiteral("钱箱端口设置无效：%1").arg(port));
    const QString where = QStringLiteral("%1（%2）").arg(port, path);
    // A link in /dev is followed only to a drawer device of its own.
    const QString target = QFileInfo(path).canonicalFilePath();
    // An empty target means the path doesn't exist; it still goes on to writeToDevice, so that the
    // failed open supplies the system's reason.
    if (!target.isEmpty() && !isDrawerDevice(target))
        return failure(QStringLiteral("钱箱端口 %1 不是打印机或串口设备").arg(where));
    return writeToDevice(target.isEmpty() ? path : target, command(printerType), where);
}

core::Outcome writeToDevice(const QString& path, const QByteArray& bytes, const QString& where)
{
    // No O_CREAT and no O_TRUNC: a port that is not there stays not there.
    // O_NONBLOCK keeps a serial port without carrier from hanging the open.
    const int fd =
        ::open(path.toLocal8Bit().constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failure(QStringLiteral("无法打开钱箱端口 %1：%2").arg(where, systemText(errno)));
    struct stat info {
    };
    // Tests the opened descriptor rather than the path, so the file checked is the very one
    // written to.
    if (::fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) {
        ::close(fd);
        return failure(QStringLiteral("钱箱端口 %1 不是设备").arg(where));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Back to blocking writes: with O_NONBLOCK left on, a full device buffer would make write fail
    // with EAGAIN instead of waiting.
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    qsizetype written = 0;
    // A device may take only part of the bytes: if 2 of 5 go out, the next round writes the
    // remaining 3 from offset 2.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Saved before close, which can change errno. A write that returns 0 sets no errno, so
            // EIO stands for it.
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            return failure(QStringLiteral("无法写入钱箱端口 %1：%2").arg(where, systemText(error)));
        }
        written += n;
    }
    // Close can report a late write error. An interrupted close isn't counted as one, since every
    // byte was already accepted.
    if (::close(fd) != 0 && errno != EINTR)
        return failure(QStringLiteral("无法写入钱箱端口 %1：%2").arg(where, systemText(errno)));
    return core::Outcome::ok();
}

} // namespace cashdrawer

core::Outcome Tdm::kickCashDrawer()
{
    // The available flag isn't tested here; the drawer is kicked whatever it says.
    const cashdrawer::Settings settings = cashdrawer::readSettings(m_settings);
    return cashdrawer::kick(settings.printerType, settings.port);
}
