#include "members/MemberEditorSave.h"

#include "core/PinyinInitials.h"
#include "core/SmsQueue.h"
#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/SystemLog.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "core/WholePoints.h"
#include "kit/Formats.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "members/MemberPassword.h"

#include <QSqlQuery>
#include <tuple>

namespace members
{
namespace
{

// A missing day becomes a null string variant, which binds as SQL NULL, so "valid for ever" is
// stored as no date at all and not as an empty text.
QVariant optionalDate(const std::optional<QDate>& day)
{
    return day ? QVariant(formats::date(*day)) : QVariant(QMetaType::fromType<QString>());
}

// The kind's name as stored now: a kind removed since the editor opened
// refuses the save. Key 0 is the walk-in customer, who has no hycard row.
std::optional<QString> storedKindName(const QSqlDatabase& db, const MemberEntry& e)
{
    // The dereference needs a chosen kind, so callers must pass an entry whose cardKindNo holds a
    // value. For key 0 the name comes from the entry itself, as there is no row to read it from.
    if (*e.cardKindNo == 0)
        return e.cardKind;
    QSqlQuery kind = core::runQuery(db, QStringLiteral("select kaleixing from hycard where id = ?"),
                                    {*e.cardKindNo});
    if (!kind.next())
        return std::nullopt;
    return kind.value(0).toString();
}

// What the consultant who brought the member in earns for it; without a
// consultant nobody does, and a commission for "staff 0" would only swell
// the commission lists.
double introCommissionFor(const EditorContext& ctx, int consultantId)
{
    return consultantId > 0 ? money::round4(ctx.introCommission) : 0.0;
}

// Taken and KindGone are found before the first insert, so nothing has been written when they come
// back. Database errors are not among the results: they leave addOneCard as core::SqlError and are
// caught in addMembers.
enum class CardResult { Added, Taken, KindGone };

// One card: row, log line and opening row in one transaction.
CardResult addOneCard(const EditorContext& ctx, const CheckedEntry& checked, const QString& cardNo,
                      const QString& passwordHash, int& memberId)
{
    const MemberEntry& e = checked.entry;
    QSqlDatabase db = ctx.dm.database();
    core::Transaction transaction(db);
    // Looked up inside the immediate transaction, which already holds the write lock, so no other
    // till can take the number between this select and the insert below.
    QSqlQuery taken =
        core::runQuery(db, QStringLiteral("select 1 from hy where cardno = ? limit 1"), {cardNo});
    if (taken.next())
        return CardResult::Taken;
    const std::optional<QString> kindName = storedKindName(db, e);
    if (!kindName)
        return CardResult::KindGone;

    // The bind list must follow the column list exactly: twenty values for twenty placeholders,
    // while state, sfyinchang and temppid are the literal zeros at the end. A new column needs its
    // placeholder and its value at the same position.
    QSqlQuery insert = core::runQuery(
        db,
        QStringLiteral(
            "insert into hy (cardno, mingcheng, pinyin, cardkind, cardkindno, jifen, LeiJJF, "
            "bkriqi, "
            "buyfirst, mm, dianhua, dizhi, area, ye, DaiJQ, zyid, zyxm, zytc, yxriqi, personsex, "
            "state, sfyinchang, temppid) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
        {cardNo,
         e.name,
         THzSpell::PinyinInitials(e.name),
         *kindName,
         *e.cardKindNo,
         checked.points,
         core::startingAccumulated(checked.points),
         formats::dateTime(e.issued),
         formats::date(e.birthday.date()),
         passwordHash,
         e.phone,
         e.address,
         e.area,
         checked.balance,
         checked.vouchers,
         e.consultantId,
         e.consultantName,
         introCommissionFor(ctx, e.consultantId),
         optionalDate(checked.validUntil),
         e.carType});
    // Read from the insert's own query, because the opening row below and the photo after the
    // commit both refer to the member by this id. The caller may use it only when the result is
    // Added.
    memberId = insert.lastInsertId().toInt();
    systemlog::write(ctx.dm, ctx.op, systemlog::basicOperation,
                     QStringLiteral("新增了会员卡：") + e.name);
    // Either amount alone is enough for the row. With balance 0 and vouchers 50 it stores 0 in
    // sfmoney and czmoney and 50 in DaiJQ; with both at 0 no row is written.
    if (!money::isZero(checked.balance) || !money::isZero(checked.vouchers)) {
        core::runQuery(db,
                       QStringLiteral("insert into hychongmoney (hybianhao, hycardno, cardkindno, "
                                      "riqi, sfmoney, czmoney, shuoming, bz, fkfangshi, DaiJQ) "
                                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {memberId, cardNo, *e.cardKindNo, formats::date(ctx.now.date()),
                        checked.balance, checked.balance, openingRemark, openingRemark,
                        openingRemark, checked.vouchers});
    }
    // Until this commit the member, the log line and the opening row stand or fall together; an
    // SqlError thrown by an earlier step skips it.
    transaction.commit();
    return CardResult::Added;
}

// What follows a commit cannot undo it: its failures become warnings.
void afterCommit(const EditorContext& ctx, const CheckedEntry& checked, const QString& cardNo,
                 int memberId, const PhotoEdit& photo, AddReport& report)
{
    // The photo is stored under the member's id, which exists only once the row is in. In a batch
    // each added member gets the same photo edit under its own id.
    const core::Outcome stored = storePhoto(ctx.dm.home(), memberId, photo);
    if (!stored)
        report.warnings << stored.message();
    const MemberEntry& e = checked.entry;
    // Caught here so that a message that cannot be queued does not reach the caller as a failed
    // add: the card is already committed, and in a batch the remaining numbers must still be
    // processed.
    try {
        sms::queueEvent(ctx.dm, sms::event::newCard, e.phone,
                        {{QStringLiteral("[会员姓名]"), e.name},
                         {QStringLiteral("[会员卡号]"), cardNo},
                         {QStringLiteral("[会员余额]"), sms::amountText(checked.balance)},
                         {QStringLiteral("[时间]"), formats::dateTime(ctx.now)}});
    } catch (const core::SqlError&) {
        report.warnings << QStringLiteral("会员卡%1已办理，但办卡短信未能加入发送队列").arg(cardNo);
    }
}

} // namespace

core::Result<AddReport> addMembers(const EditorContext& ctx, const CheckedEntry& checked,
                                   const PhotoEdit& photo)
{
    AddReport report;
    const bool batch = checked.entry.batch;
    // The range includes both ends: 98 to 101 with width 4 gives 101 - 98 + 1 = 4, so i runs from
    // 0 to 3 and the cards are 0098, 0099, 0100 and 0101.
    const qint64 count = batch ? checked.cards.count() : 1;
    // Hashed once, before any write lock: Argon2id takes its time on purpose,
    // and other tills would wait on it card after card.
    const QString passwordHash = hashMemberPassword(checked.entry.password);
    for (qint64 i = 0; i < count; ++i) {
        const QString cardNo = batch ? checked.cards.numberAt(i) : checked.entry.cardNo;
        int memberId = 0;
        try {
            switch (addOneCard(ctx, checked, cardNo, passwordHash, memberId)) {
            case CardResult::Taken:
                // A single card has nothing to go on to, so a used number refuses the whole save.
                // In a batch it is only noted, and the continue below moves the for loop to the
                // next number.
                if (!batch)
                    return core::Outcome::refused(cardNoTaken);
                report.skipped << cardNo;
                continue;
            case CardResult::KindGone:
                return core::Outcome::refused(kindRequired);
            // This break leaves only the switch; control then goes past the catch to the lines
            // that record the card and call afterCommit.
            case CardResult::Added:
                break;
            }
        } catch (const core::SqlError& e) {
            const core::Outcome failed = core::failure(e, addFailed);
            if (!batch)
                return failed;
            report.failures << failed;
            continue;
        }
        // Reached only for a committed card, so memberIds and addedCards grow together and the
        // same index in both means the same card.
        report.memberIds << memberId;
        report.addedCards << cardNo;
        afterCommit(ctx, checked, cardNo, memberId, photo, report);
    }
    return report;
}

std::optional<QString> passwordToStore(const QString& password, const QString& confirmation)
{
    if (password == passwordStandIn && confirmation == passwordStandIn)
        return std::nullopt;
    return hashMemberPassword(password);
}

namespace
{

// The points as the box showed them when the editor opened.
double shownPoints(const MemberEntry& loaded)
{
    // Rounded to four places like the difference it is used in, so that both sides of the
    // subtraction have the same precision.
    return money::round4(kit::numberOr(loaded.points.trimmed()));
}

// The columns the operator changed from the editor as it opened, with what
// each gets; the others keep what the counter or another till wrote since.
struct ChangedColumns {
    // The two lists run in step: the nth placeholder in sets takes the nth value in binds. Column
    // names are joined into the SQL as text, so they must be fixed names from the code and never
    // typed input.
    QStringList sets;
    QVariantList binds;
    void set(const QString& column, const QVariant& value)
    {
        sets << column + QStringLiteral(" = ?");
        binds << value;
    }
};

ChangedColumns changedColumns(const EditorContext& ctx, const CheckedEntry& checked,
                              const MemberEntry& loaded, const QString& kindName)
{
    const MemberEntry& e = checked.entry;
    ChangedColumns c;
    // The initials are derived from the name, so the two columns are written together; otherwise a
    // search by initials would still find the old name.
    if (e.name != loaded.name) {
        c.set(QStringLiteral("mingcheng"), e.name);
        c.set(QStringLiteral("pinyin"), THzSpell::PinyinInitials(e.name));
    }
    // The number decides, not the name. When it is unchanged neither column is written, and when
    // it changed kindName must be the name changeMember has just read from the database.
    if (e.cardKindNo != loaded.cardKindNo) {
        c.set(QStringLiteral("cardkind"), kindName);
        c.set(QStringLiteral("cardkindno"), *e.cardKindNo);
    }
    // Points move by what the operator added or took, on top of what the
    // sales since gave or took, as the goods editor moves stock.
    const double pointsMoved = money::round4(checked.points - shownPoints(loaded));
    // With 100 shown, 150 typed and 120 stored by now, pointsMoved is 50 and the row ends at 170.
    // Typing "100.0" over "100" changes the text but moves 0, so nothing is written; an untouched
    // text writes nothing whatever rounding did to the numbers. The expression is appended
    // directly because set() can only write a plain value.
    if (e.points.trimmed() != loaded.points.trimmed() && !money::isZero(pointsMoved)) {
        c.sets << QStringLiteral("jifen = round(coalesce(jifen, 0) + ?, 4)");
        c.binds << pointsMoved;
    }
    // Compared in the stored text form, so a difference that this form does not show is not taken
    // for a change.
    if (formats::dateTime(e.issued) != formats::dateTime(loaded.issued))
        c.set(QStringLiteral("bkriqi"), formats::dateTime(e.issued));
    if (e.birthday.date() != loaded.birthday.date())
        c.set(QStringLiteral("buyfirst"), formats::date(e.birthday.date()));
    // The column names deduce to const char*, which gives the tuples one common type, as the
    // braced list requires.
    for (const auto& [column, typed, shown] :
         {std::tuple{"dianhua", e.phone, loaded.phone},
          std::tuple{"dizhi", e.address, loaded.address}, std::tuple{"area", e.area, loaded.area},
          std::tuple{"personsex", e.carType, loaded.carType}})
        if (typed != shown)
            c.set(QString::fromLatin1(column), typed);
    // The introduction commission goes with the consultant: a new one earns
    // today's rate, nobody earns nothing.
    if (e.consultantId != loaded.consultantId) {
        c.set(QStringLiteral("zyid"), e.consultantId);
        c.set(QStringLiteral("zyxm"), e.consultantName);
        c.set(QStringLiteral("zytc"), introCommissionFor(ctx, e.consultantId));
    }
    // A cleared valid-until keeps the stored date: the field cannot tell
    // "for ever" from "not looked at".
    if (checked.validUntil && formats::date(*checked.validUntil) != loaded.validUntil.trimmed())
        c.set(QStringLiteral("yxriqi"), formats::date(*checked.validUntil));
    // The test is for a value, not for text: an empty string is a value too and clears the stored
    // password, while nullopt leaves mm out of the update.
    if (const std::optional<QString> mm = passwordToStore(e.password, e.confirmation))
        c.set(QStringLiteral("mm"), *mm);
    return c;
}

} // namespace

core::Outcome changeMember(const EditorContext& ctx, int memberId, const CheckedEntry& checked,
                           const MemberEntry& loaded, const PhotoEdit& photo, QStringList* warnings)
{
    const MemberEntry& e = checked.entry;
    try {
        QSqlDatabase db = ctx.dm.database();
        core::Transaction transaction(db);
        // An update of an id that no longer exists would succeed with no row touched, so the
        // member is looked up first, in the same transaction.
        if (!core::runQuery(db, QStringLiteral("select 1 from hy where id = ?"), {memberId}).next())
            return core::Outcome::refused(memberGone);
        QString kindName = e.cardKind;
        // The kind is looked up only when it was changed. A member whose kind has since been
        // removed can therefore still have other fields edited.
        if (e.cardKindNo != loaded.cardKindNo) {
            const std::optional<QString> stored = storedKindName(db, e);
            if (!stored)
                return core::Outcome::refused(kindRequired);
            kindName = *stored;
        }
        ChangedColumns changed = changedColumns(ctx, checked, loaded, kindName);
        // With no changed column the statement would have an empty set list, which is not valid
        // SQL. The log line below is written either way.
        if (!changed.sets.isEmpty()) {
            // The id goes last because its placeholder stands in the where clause, after those of
            // the set list.
            changed.binds << memberId;
            core::Statement update(db, QStringLiteral("update hy set %1 where id = ?")
                                           .arg(changed.sets.join(QStringLiteral(", "))));
            update.run(changed.binds);
        }
        systemlog::write(ctx.dm, ctx.op, systemlog::basicOperation,
                         QStringLiteral("修改会员卡：") + e.name);
        transaction.commit();
    } catch (const core::SqlError& error) {
        return core::failure(error, error.text());
    }
    const core::Outcome stored = storePhoto(ctx.dm.home(), memberId, photo);
    // A caller that passes no list still gets ok when the photo fails, since the row is committed;
    // the message is then dropped.
    if (!stored && warnings)
        *warnings << stored.message();
    return core::Outcome::ok();
}

QList<QPair<QString, QString>> receiptValues(const CheckedEntry& checked)
{
    // The two amounts are formatted from the checked numbers, so the receipt shows what was stored
    // and not the text as typed.
    const MemberEntry& e = checked.entry;
    return {{QStringLiteral("会员卡号"), e.cardNo},
            {QStringLiteral("会员名称"), e.name},
            {QStringLiteral("会员地址"), e.address},
            {QStringLiteral("会员电话"), e.phone},
            {QStringLiteral("办卡日期"), formats::date(e.issued.date())},
            {QStringLiteral("描述"), e.area},
            {QStringLiteral("会籍顾问"), e.consultantName},
            {QStringLiteral("代金券余额"), money::format(checked.vouchers)},
            {QStringLiteral("储值卡余额"), money::format(checked.balance)},
            {QStringLiteral("卡类型"), e.cardKind}};
}

namespace
{

// Stored dates may carry a time or not.
QDateTime storedDateTime(const QVariant& value)
{
    // The longer form is tried first. A value with only a day becomes midnight of that day, and
    // one that fits neither form gives an invalid QDateTime.
    const QDateTime at = formats::parseDateTime(value.toString());
    if (at.isValid())
        return at;
    const QDate day = formats::parseDate(value.toString());
    return day.isValid() ? day.startOfDay() : QDateTime();
}

} // namespace

core::Result<MemberEntry> loadMemberEntry(Tdm& dm, int memberId)
{
    // The values below are read by position, so a column added in the middle of this select shifts
    // the indexes after it.
    QSqlQuery row = core::runQuery(
        dm.database(),
        QStringLiteral("select cardno, mingcheng, cardkindno, cardkind, jifen, bkriqi, yxriqi, "
                       "buyfirst, mm, dianhua, dizhi, area, ye, DaiJQ, zyid, zyxm, personsex "
                       "from hy where id = ?"),
        {memberId});
    if (!row.next())
        return core::Outcome::refused(memberGone);
    MemberEntry e;
    e.cardNo = row.value(0).toString();
    e.name = row.value(1).toString();
    // A NULL kind reads as 0, the walk-in customer, so the loaded entry always has a kind number.
    e.cardKindNo = row.value(2).toInt();
    e.cardKind = row.value(3).toString();
    // Fifteen significant digits hide binary noise: a stored 0.30000000000000004 shows as "0.3",
    // and 120.0 as "120". changedColumns later measures the typed points against this text.
    e.points = QString::number(row.value(4).toDouble(), 'g', 15);
    e.issued = storedDateTime(row.value(5));
    const QDate validUntil = formats::parseDate(row.value(6).toString());
    // A missing or unreadable date leaves the field empty, which the editor shows as valid for
    // ever.
    if (validUntil.isValid())
        e.validUntil = formats::date(validUntil);
    e.birthday = storedDateTime(row.value(7));
    if (!row.value(8).toString().isEmpty())
        e.password = e.confirmation = passwordStandIn;
    e.phone = row.value(9).toString();
    e.address = row.value(10).toString();
    e.area = row.value(11).toString();
    e.balance = money::format(row.value(12).toDouble());
    e.vouchers = money::format(row.value(13).toDouble());
    e.consultantId = row.value(14).toInt();
    e.consultantName = row.value(15).toString();
    e.carType = row.value(16).toString();
    return e;
}

} // namespace members
