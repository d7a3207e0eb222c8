#pragma once

#include "core/Outcome.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kit
{
class IniStore;
}

// The drawer-kick command written to the receipt printer's or drawer's port.
namespace cashdrawer
{

// 1B 70 07 for "STAR系列兼容", the ESC p pulse 1B 70 00 3C FF for any other type.
QByteArray command(const QString& printerType);

// [CashBoxSetting]: whether the drawer opens after a sale, its port and the
// printer type that picks the command.
struct Settings {
    bool available = false;
    QString port = QStringLiteral("LPT1");
    QString printerType = QStringLiteral("EPSON及POS58兼容");
};
Settings readSettings(const kit::IniStore& ini);
// One save of the section; "设置保存失败" when it could not be saved.
core::Outcome storeSettings(kit::IniStore& ini, const Settings& settings);

// The ports and printer types the settings form offers.
QStringList offeredPorts();
QStringList printerTypes();

// Whether a device path is of a kind a drawer hangs on: a printer port
// (/dev/lpN, /dev/usb/lpN) or a serial port (/dev/ttySN, /dev/ttyUSBN).
bool isDrawerDevice(const QString& path);

// The device behind a configured port: the offered names LPT1 and COM1 to
// COM4 stand for fixed devices (/dev/lp0, /dev/ttyS0 to /dev/ttyS3), an
// absolute path of a drawer device for itself; anything else is no port (empty).
QString devicePath(const QString& port);

// Writes the command to the port's device. Only an existing character device
// of a drawer kind is written: any other path, a missing device or an
// ordinary file is refused, never created or overwritten. A failure carries
// why the drawer did not open.
core::Outcome kick(const QString& printerType, const QString& port);

// Writes `bytes` to the character device at `path` (the kick once the port is
// known to be a drawer's); a failure names `where`.
core::Outcome writeToDevice(const QString& path, const QByteArray& bytes, const QString& where);

} // namespace cashdrawer
