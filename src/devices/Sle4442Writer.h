#pragma once

#include "devices/CardWriting.h"

namespace kit
{
class IniStore;
}

// The SLE4442 card writer's two buttons, on the reader its set-up form
// opened (the handle stays open while the writer is shown). `codeText` is the
// shop's code as six hexadecimal digits; text that is not gives the factory
// code. Before the card's last try is spent, `confirm` is asked.
namespace devices::sle4442
{

// The code text the writer is handed: [IC_setting] mm, or the factory code's
// six digits when it is empty.
QString writerCodeText(const kit::IniStore& ini);

// "4、写入卡号": the number (refused before any reader call when it does not
// fit the card) onto the card in the reader, presenting the factory code to a
// new card, which then gets the shop's code, and the shop's code to an issued
// one. A new card with a shop code that is empty or the factory one is
// written only once `confirm` agrees. Ok when the card holds the number.
core::Outcome writeCardNumber(int handle, CardIssue issue, const QString& typed,
                              const QString& codeText, const Confirm& confirm);

// "5、读出卡号": the number on the card, presenting the shop's code.
core::Result<QString> readCardNumber(int handle, const QString& codeText, const Confirm& confirm);

} // namespace devices::sle4442
