#pragma once

#include "devices/M1_dll_pas.h"

#include <QString>
#include <optional>

// The card reads as the forms use them: each tells the operator through the
// messenger why it failed, then answers as the read buttons expect.
namespace IC_dll_pas
{

// The front desk's and main window's read; nullopt when it failed.
std::optional<QString> ReadCardNo();
// The member editor's and member list's read; nullopt when it failed.
std::optional<QString> ReadCardNoChecked();

} // namespace IC_dll_pas

namespace M1_dll_pas
{

// The number, noCard(), or an empty text after a failure it has told.
QString ReadCardNo(int port, int baud, const QString& key);
// The configured read, its messages told.
devices::CardRead ReadConfiguredCardNo();

} // namespace M1_dll_pas
