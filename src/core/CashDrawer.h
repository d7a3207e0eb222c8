#pragma once

#include "core/Outcome.h"

#include <QByteArray>
#include <QString>

// The drawer-kick command written to the receipt printer's or drawer's port.
namespace cashdrawer
{

// 1B 70 07 for "STAR系列兼容", the ESC p pulse 1B 70 00 3C FF for any other type.
QByteArray command(const QString& printerType);

// The device behind a configured port: the offered names LPT1 and COM1 to
// COM4 stand for fixed devices (/dev/lp0, /dev/ttyS0 to /dev/ttyS3), an
// absolute path for itself; anything else is no port (empty).
QString devicePath(const QString& port);

// Writes the command to the port's device. Only an existing character device
// is written: a missing device or an ordinary file is refused, never created
// or overwritten. A failure carries why the drawer did not open.
core::Outcome kick(const QString& printerType, const QString& port);

} // namespace cashdrawer
