#pragma once

#include "core/Outcome.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The SLE4442 card reads. A card number is the 15 bytes from address 32 up to
// the first zero byte. Every read opens the reader and closes it again. The
// reads that tell the operator why they failed, ReadCardNo and
// ReadCardNoChecked, are the forms' (devices/forms/CardReads.h); these
// return the reason instead.
namespace IC_dll_pas
{

// Opens the reader on [IC_setting] duankou and botelv as they stand in
// data/sys.ini; a handle <= 0 means it did not open (the caller reports it
// and still closes the handle with ic_exit).
int InitReader();

// The front desk's and main window's read: card type, code, number. Refused
// with the reader's message when the read failed.
core::Result<QString> cardNumber();
// The member editor's and member list's read: code, code read back and
// compared, number. Refused with the reader's message when the read failed.
core::Result<QString> checkedCardNumber();

// The three code bytes the shop's cards carry: [IC_setting] mm, or the
// factory code when it is empty or not six hexadecimal digits.
QByteArray SecurityCode();

// How a presentation treats a card close to its lock.
struct CodeGuard {
    // Told when the card has no try left.
    QString lockedMessage = QStringLiteral("此卡密码错误次数过多，已被锁定，不能再使用");
    // Asked before the card's last try is spent; without it the last try is
    // never spent.
    std::function<bool(const QString& question)> spendLastTry;
};

// Presents `code` to the card on the open reader, but only while the card
// has more than one try left (or the guard's question allows the last), so
// that a wrong code (a blank card, a card of another shop) can never use up
// its last try and lock it unasked. Ok when the card accepted the code, else
// refused with why. Every presentation of the code goes through here.
core::Outcome PresentCode(int handle, const QByteArray& code, const CodeGuard& guard = {});

} // namespace IC_dll_pas
