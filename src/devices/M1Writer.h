#pragma once

#include "devices/CardWriting.h"

// The M1 card writer's write button. It opens the reader for the one write
// and closes it on every way out once it opened.
namespace devices::m1
{

// What the writer holds: the port, baud and key of its set-up form (as
// shown there), the sector and trailer boxes, and the card and number.
struct CardWrite {
    QString port;
    QString baud;
    QString key;
    QString sector;
    QString trailer;
    CardIssue issue = CardIssue::NewCard;
    QString number;
};

// "4、写入卡号": the number into block sector x 4; a new card is opened with
// the factory key and its sector's trailer then gets the shop's key A, the
// transport access bytes and the factory key B; an issued card is opened
// with the shop's key. Refused before any reader call: a key that is not 12
// hexadecimal digits, a sector outside 1 to 15, a trailer box other than the
// sector's trailer (4 x sector + 3), a number that does not fit the block;
// and a new card with the factory key as the shop's unless `confirm` agrees.
core::Outcome writeCardNumber(const CardWrite& write, const Confirm& confirm);

// The sector's trailer as 32 hexadecimal digits: key A, the transport access
// bytes "ff078069" and the factory key as key B.
QString trailerHex(const QString& keyA);

} // namespace devices::m1
