/*
 * Moves stored value and vouchers from one hy row to another and tells both members by message.
 * checkTransfer turns the typed texts into a TransferRecord, judged against the balances the form
 * shows. saveTransfer then reads both members again and judges the move against their current
 * rows, in one transaction. Its SavedTransfer comes back only after the commit, and
 * queueTransferMessages needs it for phones and balances, so messages follow a stored transfer.
 * transferTargets builds the separate query that finds the receiving member.
 */
#include "cards/MemberTransfer.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Clock.h"
#include "kit/Formats.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "members/Guards.h"
#include "members/MemberSearch.h"
#include "sales/PaymentChecks.h"
#include "sales/WriteSteps.h"

#include <QDebug>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace cards
{

namespace
{

// A typed figure as a transfer takes it: empty is 0, else a plain number of
// zero or more, rounded once to four decimals.
std::optional<double> typedFigure(const QString& text)
{
    const std::optional<double> number = kit::parseBoxNumber(text);
    // The sign is judged on the number as typed, before rounding. The empty result carries no
    // reason, so checkTransfer asks figureRefusal for the words.
    if (!number || money::compare(*number, 0) < 0)
        return std::nullopt;
    return money::round4(*number);
}

QString figureRefusal(const QString& text, const QString& caption, const QString& refusal)
{
    // A number refused only for its size says so; anything else the transfer's own words.
    return kit::isTooLarge(text.trimmed()) ? kit::boxRefusal(text, caption) : refusal;
}

// What a record can never mean, whatever the form checked: empty when it may be saved.
QString recordRefusal(const TransferRecord& r)
{
    // These tests see the record as given, before saveTransfer rounds it, and a figure that cannot
    // be held is refused before it is compared.
    if (!kit::isHoldable(r.amount) || money::compare(r.amount, 0) < 0)
        return badTransferAmount;
    if (!kit::isHoldable(r.vouchers) || money::compare(r.vouchers, 0) < 0)
        return badTransferVouchers;
    // One figure may be zero as long as the other is not: 0 money with 5 vouchers passes, 0 with 0
    // is refused as a bad amount.
    if (money::isZero(r.amount) && money::isZero(r.vouchers))
        return badTransferAmount;
    // Tested before the missing target, as in checkTransfer, so two members that both have id 0
    // are refused as the same card.
    if (r.target.id == r.source.id)
        return sameCardTransfer;
    if (r.target.id <= 0)
        return noTransferTarget;
    return {};
}

// The step's words for a short balance are the sale's; a transfer says its own.
core::Outcome inTransferWords(const core::Outcome& outcome)
{
    // The sale's refusal is recognised by its text alone, so this holds only while the step
    // refuses with these very constants. Other outcomes pass through unchanged.
    if (outcome.isRefused() && outcome.message() == sales::balanceShort)
        return core::Outcome::refused(transferBalanceShort);
    if (outcome.isRefused() && outcome.message() == sales::vouchersShort)
        return core::Outcome::refused(transferVouchersShort);
    return outcome;
}

core::Outcome notSaved(const core::SqlError& error)
{
    // The error's detail goes to the log, while the outcome is built with the transfer's general
    // failure text.
    qWarning().noquote() << "member transfer not saved:" << error.text();
    return core::failure(error, transferFailed);
}

QString warningIfAbove(const QString& text, double shown, const QString& warning)
{
    // Rounded as typedFigure rounds, so the warning and the later check judge the same value. A
    // negative number gives no warning here; typedFigure refuses it later.
    const std::optional<double> figure = kit::parseBoxNumber(text);
    return figure && money::compare(money::round4(*figure), shown) > 0 ? warning : QString();
}

} // namespace

std::optional<TransferMember> loadTransferMember(const QSqlDatabase& db, int memberId)
{
    QSqlQuery row = core::runQuery(db,
                                   QStringLiteral("select id, cardno, mingcheng, dianhua, "
                                                  "coalesce(ye, 0), coalesce(DaiJQ, 0) "
                                                  "from hy where id = ?"),
                                   {memberId});
    if (!row.next())
        return std::nullopt;
    // Columns are read by position, so this order must stay in step with the select list above.
    return TransferMember{row.value(0).toInt(),    row.value(1).toString(),
                          row.value(2).toString(), row.value(3).toString(),
                          row.value(4).toDouble(), row.value(5).toDouble()};
}

QString amountWarning(const QString& amountText, const TransferMember& source)
{
    return warningIfAbove(amountText, source.ye, transferBalanceShort);
}

QString vouchersWarning(const QString& vouchersText, const TransferMember& source)
{
    return warningIfAbove(vouchersText, source.DaiJQ, transferVouchersWarning);
}

core::Result<TransferRecord> checkTransfer(const TransferMember& source,
                                           const std::optional<TransferMember>& target,
                                           const TransferEntry& entry)
{
    const std::optional<double> amount = typedFigure(entry.amount);
    if (!amount)
        return core::Outcome::refused(
            figureRefusal(entry.amount, QStringLiteral("转账金额"), badTransferAmount));
    const std::optional<double> vouchers = typedFigure(entry.vouchers);
    if (!vouchers)
        return core::Outcome::refused(
            figureRefusal(entry.vouchers, QStringLiteral("代金券"), badTransferVouchers));
    // Vouchers alone may move; a transfer that moves nothing is no transfer.
    if (money::isZero(*amount) && money::isZero(*vouchers))
        return core::Outcome::refused(badTransferAmount);
    // A whole balance may be moved: with 100 shown, 100 passes and 100.01 is refused. The shown
    // figure may be out of date by now, so saveTransfer has the step judge it again.
    if (money::compare(*amount, source.ye) > 0)
        return core::Outcome::refused(transferBalanceShort);
    if (money::compare(*vouchers, source.DaiJQ) > 0)
        return core::Outcome::refused(transferVouchersShort);
    // A chosen source card gets its own message. The next test covers both no choice and a member
    // without a real id.
    if (target && target->id == source.id)
        return core::Outcome::refused(sameCardTransfer);
    if (!target || target->id <= 0)
        return core::Outcome::refused(noTransferTarget);
    return TransferRecord{source, *target, *amount, *vouchers, entry.note, entry.date};
}

core::Result<SavedTransfer> saveTransfer(const sales::WriteContext& context,
                                         const TransferRecord& given)
{
    if (const QString refusal = recordRefusal(given); !refusal.isEmpty())
        return core::Outcome::refused(refusal);
    // A working copy, so that the check inside the step, the stored row and both moves use one
    // rounded figure even for a record that did not come from checkTransfer. For example, 12.34567
    // becomes 12.3457 everywhere.
    TransferRecord r = given;
    r.amount = money::round4(r.amount);
    r.vouchers = money::round4(r.vouchers);
    try {
        // Every return before commit() leaves the transaction uncommitted, which is how a refusal
        // halfway through keeps the source from losing money the target never got.
        core::Transaction transaction(context.db);
        // The guards ran when the members were chosen; a card stopped,
        // refunded or expired since then neither gives nor takes.
        for (int member : {r.source.id, r.target.id})
            if (const core::Outcome guard = members::checkGuardNow(
                    context.db, member, members::Guard::Full, context.clock->today());
                !guard)
                return guard;
        SavedTransfer saved;
        // Card numbers, names and phones for the row and the messages come from here, not from the
        // form's copies, which may have aged.
        const std::optional<TransferMember> source = loadTransferMember(context.db, r.source.id);
        const std::optional<TransferMember> target = loadTransferMember(context.db, r.target.id);
        if (!source || !target)
            return notSaved(core::SqlError(QStringLiteral("member gone")));
        saved.sourceBefore = *source;
        saved.targetBefore = *target;
        // The source first: the step refuses what he does not hold now.
        const core::Result<sales::MemberMoved> out = sales::moveMember(
            transaction, context,
            {.memberId = r.source.id, .storedValue = r.amount, .vouchers = r.vouchers});
        // Only this call takes something away, so only its refusal can need the transfer's own
        // words for a short balance.
        if (!out)
            return inTransferWords(out.outcome());
        // The step takes positive figures from a member, so the target gets the same figures
        // negated: moving 30 passes 30 for the source and -30 here.
        const core::Result<sales::MemberMoved> in = sales::moveMember(
            transaction, context,
            {.memberId = r.target.id, .storedValue = -r.amount, .vouchers = -r.vouchers});
        if (!in)
            return in.outcome();
        core::Statement insert(
            context.db,
            QStringLiteral("insert into changehymoney (fkhbh, fcardno, fjine, fDaiJQ, tkhbh, "
                           "tcardno, tjine, tDaiJQ, jine, DaiJQ, bz, riqi) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Values follow the column list: the source's id, card and balances, then the target's,
        // then the figures moved. The balances are those the step reports from before each move,
        // so a source with 100 who gives 30 is recorded with 100.
        insert.run({r.source.id, source->cardno, out->before.ye, out->before.DaiJQ, r.target.id,
                    target->cardno, in->before.ye, in->before.DaiJQ, r.amount, r.vouchers, r.note,
                    formats::date(r.date)});
        saved.rowId = insert.lastInsertId().toInt();
        // Read back inside the transaction, so the after balances are the database's own results
        // and not a subtraction done here. A member who cannot be read back stops the commit.
        const std::optional<TransferMember> sourceNow = loadTransferMember(context.db, r.source.id);
        const std::optional<TransferMember> targetNow = loadTransferMember(context.db, r.target.id);
        if (!sourceNow || !targetNow)
            return notSaved(core::SqlError(QStringLiteral("member gone")));
        saved.sourceAfter = sourceNow->ye;
        saved.targetAfter = targetNow->ye;
        transaction.commit();
        return saved;
    } catch (const core::SqlError& error) {
        return notSaved(error);
    } catch (const std::exception& error) {
        // Other standard exceptions are wrapped so that they too are logged and come out as a
        // failed transfer instead of escaping to the caller.
        return notSaved(core::SqlError(QString::fromUtf8(error.what())));
    }
}

sms::Values transferMessageValues(const TransferRecord& record, const SavedTransfer& saved)
{
    // The balances come from the save and the amount from the record. Both receivers get this one
    // set, so it names source and target alike, and the vouchers moved have no placeholder.
    return {{QStringLiteral("[转出会员姓名]"), saved.sourceBefore.mingcheng},
            {QStringLiteral("[转出会员卡号]"), saved.sourceBefore.cardno},
            {QStringLiteral("[转出前会员余额]"), sms::amountText(saved.sourceBefore.ye)},
            {QStringLiteral("[转出后会员余额]"), sms::amountText(saved.sourceAfter)},
            {QStringLiteral("[转出金额]"), sms::amountText(record.amount)},
            {QStringLiteral("[转入会员姓名]"), saved.targetBefore.mingcheng},
            {QStringLiteral("[转入会员卡号]"), saved.targetBefore.cardno},
            {QStringLiteral("[转入前会员余额]"), sms::amountText(saved.targetBefore.ye)},
            {QStringLiteral("[转入后会员余额]"), sms::amountText(saved.targetAfter)},
            {QStringLiteral("[时间]"), sms::timeText()}};
}

int queueTransferMessages(Tdm& dm, const TransferRecord& record, const SavedTransfer& saved)
{
    const sms::Values values = transferMessageValues(record, saved);
    // The source's message decides: when it is not queued, the target's is not tried and the count
    // is 0.
    if (!sms::queueEvent(dm, sms::event::transfer, saved.sourceBefore.dianhua, values))
        return 0;
    const QString targetPhone = saved.targetBefore.dianhua;
    // The source's message already counts, so a short or empty target phone still gives 1.
    if (targetPhone.size() < 11)
        return 1;
    return sms::queueEvent(dm, sms::event::transfer, targetPhone, values) ? 2 : 1;
}

grid::Statement transferTargets(const QString& typed)
{
    // A null card kind counts as 0 and drops the member, while a null state counts as 0 and keeps
    // him.
    grid::Statement q{
        QStringLiteral("select id, cardno, mingcheng, cardkind, cardkindno, dianhua, "
                       "dizhi, bkriqi, yxriqi, sfyinchang from hy "
                       "where coalesce(cardkindno, 0) <> 0 and coalesce(state, 0) <> 2"),
        {}};
    const QString text = members::searchText(typed);
    if (!text.isEmpty()) {
        QString escaped = text;
        // The backslash must be doubled first, otherwise the ones added for "%" and "_" would be
        // doubled too. Typed 5%_a becomes 5\%\_a and is bound as %5\%\_a%.
        escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('%'), QLatin1String("\\%"))
            .replace(QLatin1Char('_'), QLatin1String("\\_"));
        const QString pattern = QLatin1Char('%') + escaped + QLatin1Char('%');
        q.sql += QStringLiteral(" and (mingcheng like ? escape '\\' or cardno like ? escape '\\' "
                                "or pinyin like ? escape '\\')");
        // One bind for each of the three placeholders just added; the two must change together.
        q.binds << pattern << pattern << pattern;
        // Takes the plain search text, not the escaped pattern.
        members::narrowBySearchIndex(q, text);
    }
    // Comes last because the conditions above are joined onto the end of the statement.
    q.sql += QStringLiteral(" order by id");
    return q;
}

} // namespace cards
