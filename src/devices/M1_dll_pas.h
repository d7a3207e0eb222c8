#pragma once

#include "core/Outcome.h"

#include <QString>
#include <QStringList>

namespace devices
{
// What a read button's box receives from a read.
struct CardRead {
    enum Kind {
        Number,     // a number was read
        Failed,     // the read failed; the box is emptied
        NothingRead // no card answered; the box keeps its text
    };
    Kind kind = NothingRead;
    QString number;
    // What the operator reads about the read, in order: why it failed, or
    // what went wrong after the number was read (the number stands).
    QStringList messages;
};
} // namespace devices

// The M1 card read. A card number is block sector x 4 (sector from
// [M1_setting] sector) up to the first zero byte, at most 16 characters.
// ReadCardNo and ReadConfiguredCardNo, which tell the operator what went
// wrong, are the forms' (devices/forms/CardReads.h); these return it.
namespace M1_dll_pas
{

// The answer of a read when no card is in the field.
QString noCard();

// One read on the reader at port index `port` and `baud`.
struct M1Read {
    // The number (empty for a card that holds none) or noCard(); refused with
    // the reader's message when the read failed.
    core::Result<QString> number = core::Outcome::refused({});
    // The card could not be halted or its field reset after the number was
    // read; the number is kept.
    QString warning;
};

// Reads the number, opening the sector with key A `key` (12 hex digits).
M1Read cardNumber(int port, int baud, const QString& key);

// cardNumber with [M1_setting] duankou, botelv and mm; a read that failed or
// gave an empty number adds "读卡失败" to its messages.
devices::CardRead configuredCardNumber();

} // namespace M1_dll_pas
