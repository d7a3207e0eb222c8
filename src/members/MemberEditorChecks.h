#pragma once

#include "core/Outcome.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// What the member editor's "确定" checks before anything is stored: the
// fields as typed, read into the values the saves take.
namespace members
{

enum class EditorMode { Adding, Changing };

// The editor's fields as the operator left them.
struct MemberEntry {
    bool batch = false;
    QString cardNo; // single mode
    QString startNo;
    QString endNo;
    QString name;
    std::optional<int> cardKindNo; // nothing chosen yet; 0 is "非会员散客"
    QString cardKind;
    QString points;
    QDateTime issued;
    QString validUntil; // empty: valid for ever
    QDateTime birthday;
    QString password;
    QString confirmation;
    QString phone;
    QString address;
    QString area;
    QString balance;
    QString vouchers;
    int consultantId = 0; // 0: no consultant
    QString consultantName;
    QString carType;
};

// A range of card numbers, each written with leading zeros to `width`.
struct CardRange {
    qint64 first = 0;
    qint64 last = 0;
    int width = 0;
    qint64 count() const { return last - first + 1; }
    QString numberAt(qint64 index) const;
};

// The entry once it passed: numbers read, money rounded to cents once so
// the member row and its opening-balance row hold the same values.
struct CheckedEntry {
    MemberEntry entry;
    CardRange cards; // single mode: no range, the one number in entry.cardNo
    double points = 0;
    double balance = 0;
    double vouchers = 0;
    std::optional<QDate> validUntil;
};

inline const QString startNotInteger = QStringLiteral("起始会员卡号输入不是有效整数");
inline const QString endNotInteger = QStringLiteral("结束会员卡号输入不是有效整数");
inline const QString lengthsDiffer = QStringLiteral("起始会员卡号，必须和结束会员卡号长度相等");
inline const QString endBelowStart = QStringLiteral("结束会员卡号不能小于起始会员卡号");
inline constexpr qint64 batchLimit = 10000;
inline const QString batchTooLarge =
    QStringLiteral("批量新增一次最多10000张会员卡，请缩小卡号范围");
inline const QString nameRequired = QStringLiteral("会员姓名为必填项");
inline const QString cardNoRequired = QStringLiteral("会员卡卡号为必填项");
inline const QString kindRequired = QStringLiteral("请选择会员卡类型");
inline const QString passwordsDiffer = QStringLiteral("密码和确认密码不一致，请从新填写密码");
inline const QString validUntilNotAfterIssue = QStringLiteral("有效日期必须大于办卡日期！");
inline const QString validUntilNotADate =
    QStringLiteral("有效期至输入不是有效日期，请按yyyy-mm-dd填写");
inline const QString vouchersOutOfRange = QStringLiteral("代金券余额输入超限！");
inline const QString balanceOutOfRange = QStringLiteral("储值卡余额输入超限！");
inline const QString pointsNotANumber = QStringLiteral("积分输入不是有效数字");

// What goes onto a card at once lies from 0 to this: a new card's balance
// and vouchers, and each recharge's amounts (with the same two messages).
inline constexpr double storedValueLimit = 999999;

// The car types offered for personsex, in their order.
inline const QStringList carTypes = {QStringLiteral("轿车"),    QStringLiteral("跑车"),
                                     QStringLiteral("商务车"),  QStringLiteral("面包车"),
                                     QStringLiteral("越野车"),  QStringLiteral("微型车"),
                                     QStringLiteral("其它车型")};

// The checks of "确定" in their order; the first that fails is the refusal.
// In batch mode the card number takes the start number's text. While
// changing, the balance fields are not checked (they stay as stored).
core::Result<CheckedEntry> checkEntry(const MemberEntry& entry, EditorMode mode);

// The batch's closing message for the numbers skipped as existing.
QString skippedCardsMessage(const QStringList& skipped);

} // namespace members
