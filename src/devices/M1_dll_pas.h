#pragma once

#include <QString>

namespace devices
{
// What a read button's box receives from a read.
struct CardRead {
    enum Outcome {
        Number,     // a number was read
        Failed,     // the read failed and said why; the box is emptied
        NothingRead // no card answered; the box keeps its text
    };
    Outcome outcome = NothingRead;
    QString number;
};
} // namespace devices

// The M1 card read. A card number is block sector x 4 (sector from
// [M1_setting] sector) up to the first zero byte, at most 16 characters.
namespace M1_dll_pas
{

// The answer of ReadCardNo when no card is in the field.
QString noCard();

// Reads the number with the reader on port index `port` at `baud`, opening
// the sector with key A `key` (12 hex digits). Returns the number, noCard(),
// or an empty text after a failure it has already shown. A number read is
// kept even when the card cannot be halted or the field reset afterwards.
QString ReadCardNo(int port, int baud, const QString& key);

// ReadCardNo with [M1_setting] duankou, botelv and mm; an empty answer shows
// "读卡失败".
devices::CardRead ReadConfiguredCardNo();

} // namespace M1_dll_pas
