#pragma once

#include "core/Outcome.h"

#include <QByteArray>
#include <QString>
#include <functional>

// What the two card writers share: which card is written, the checks of the
// number before anything reaches a card, and the questions a writer asks.
namespace devices
{

// "新卡": a card still carrying the factory code or key, which the write
// replaces by the shop's; "已发售的卡": a card the shop issued before.
enum class CardIssue { NewCard, IssuedCard };

// Asks the operator a yes/no question; true to go on. Rules ask through it
// and never open a message box themselves.
using Confirm = std::function<bool(const QString& question)>;

inline const QString cardWritten = QStringLiteral("写入卡信息成功");
inline const QString weakSecretQuestion =
    QStringLiteral("企业密码为空或仍是出厂密码，这样发出的卡任何人都能改写。仍要写入新卡吗？");

// The number as it goes onto a card: the typed text without surrounding
// blanks, left-padded with "0" to `width` characters. An empty number, one
// with other than printable ASCII characters or one longer than `width` is
// refused with its reason, so a card never carries a cut number.
core::Result<QByteArray> cardNumberToWrite(const QString& typed, int width);

} // namespace devices
