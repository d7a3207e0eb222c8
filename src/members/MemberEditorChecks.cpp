#include "members/MemberEditorChecks.h"

#include "kit/Formats.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"

#include <QRegularExpression>

namespace members
{
namespace
{

// Card numbers of a batch are digits only: a sign or a blank would make
// numbers no reader ever gives.
std::optional<qint64> cardNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// An empty field counts as 0; anything else must be a plain number within
// the opening limit, to the cent.
std::optional<double> openingAmount(const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return 0.0;
    const std::optional<double> value = kit::parseNumber(typed);
    if (!value || *value < 0 || *value > storedValueLimit)
        return std::nullopt;
    return money::roundTo(*value, 2);
}

} // namespace

QString CardRange::numberAt(qint64 index) const
{
    return QStringLiteral("%1").arg(first + index, width, 10, QLatin1Char('0'));
}

core::Result<CheckedEntry> checkEntry(const MemberEntry& entry, EditorMode mode)
{
    CheckedEntry checked;
    checked.entry = entry;
    MemberEntry& e = checked.entry;
    const bool batch = mode == EditorMode::Adding && entry.batch;
    e.batch = batch;

    if (batch) {
        const std::optional<qint64> start = cardNumber(entry.startNo);
        if (!start)
            return core::Outcome::refused(startNotInteger);
        const std::optional<qint64> end = cardNumber(entry.endNo);
        if (!end)
            return core::Outcome::refused(endNotInteger);
        if (entry.startNo.size() != entry.endNo.size())
            return core::Outcome::refused(lengthsDiffer);
        if (*end < *start)
            return core::Outcome::refused(endBelowStart);
        // A slip of one digit would register a million members, each for real.
        if (*end - *start >= batchLimit)
            return core::Outcome::refused(batchTooLarge);
        checked.cards = {*start, *end, int(entry.endNo.size())};
        e.cardNo = entry.startNo;
    } else {
        e.cardNo = entry.cardNo.trimmed();
    }

    e.name = entry.name.trimmed();
    if (e.name.isEmpty())
        return core::Outcome::refused(nameRequired);
    if (e.cardNo.isEmpty())
        return core::Outcome::refused(cardNoRequired);
    if (!entry.cardKindNo)
        return core::Outcome::refused(kindRequired);
    if (entry.password != entry.confirmation)
        return core::Outcome::refused(passwordsDiffer);

    if (!entry.validUntil.trimmed().isEmpty()) {
        const QString text = entry.validUntil.trimmed();
        const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (!day.isValid())
            return core::Outcome::refused(validUntilNotADate);
        if (day <= entry.issued.date())
            return core::Outcome::refused(validUntilNotAfterIssue);
        checked.validUntil = day;
    }

    if (mode == EditorMode::Adding) {
        const std::optional<double> vouchers = openingAmount(entry.vouchers);
        if (!vouchers)
            return core::Outcome::refused(vouchersOutOfRange);
        const std::optional<double> balance = openingAmount(entry.balance);
        if (!balance)
            return core::Outcome::refused(balanceOutOfRange);
        checked.vouchers = *vouchers;
        // A walk-in customer keeps no stored value.
        checked.balance = *entry.cardKindNo == 0 ? 0.0 : *balance;
    }

    if (!entry.points.trimmed().isEmpty()) {
        const std::optional<double> points = kit::parseNumber(entry.points.trimmed());
        if (!points)
            return core::Outcome::refused(
                kit::numberRefusal(entry.points.trimmed(), pointsNotANumber));
        checked.points = money::round4(*points);
    }
    return checked;
}

QString skippedCardsMessage(const QStringList& skipped)
{
    // A line break after every number whose end falls on a multiple of 20
    // characters keeps a long list readable in the message box.
    QString numbers;
    for (const QString& number : skipped) {
        numbers += number + QLatin1Char(' ');
        if (numbers.size() % 20 == 0)
            numbers += QLatin1Char('\n');
    }
    return QStringLiteral("会员卡号：\n") + numbers + QStringLiteral("\n已存在，不能重复创建");
}

} // namespace members
