#pragma once

#include <QList>
#include <QString>

namespace kit
{
class IniStore;
}

// The keys of [SMSInfo] in data/sys.ini: one switch and one template per
// event that queues a message. The settings form and every sender read them
// from here.
namespace sms
{

inline const QString smsInfoSection = QStringLiteral("SMSInfo");

struct Event {
    QString switchKey;
    QString templateKey;
};

namespace event
{
inline const Event newCard{QStringLiteral("bk"), QStringLiteral("bkinfo")};
inline const Event recharge{QStringLiteral("cz"), QStringLiteral("czinfo")};
inline const Event consumption{QStringLiteral("xf"), QStringLiteral("xfinfo")};
inline const Event transfer{QStringLiteral("zz"), QStringLiteral("zzinfo")};
// Kept for the files that have it; no event queues it.
inline const Event booking{QStringLiteral("yd"), QStringLiteral("ydinfo")};
inline const Event countConsumption{QStringLiteral("chongcxf"), QStringLiteral("chongcxfinfo")};
// The reminder when an item's remaining count is at or below the number;
// it uses the count-consumption template.
inline const Event lowCount{QStringLiteral("chongcSPZD"), QStringLiteral("chongcSPZDinfo")};
inline const Event countPurchase{QStringLiteral("cc"), QStringLiteral("ccinfo")};
inline const Event packageRecharge{QStringLiteral("TaoCCZ"), QStringLiteral("TaoCCZinfo")};
} // namespace event

// The business summary's template and its default.
inline const QString summaryKey = QStringLiteral("tjinfo");
inline const QString defaultSummaryTemplate =
    QStringLiteral("[日期]:会员消费[会员消费],其中现金消费[现金消费],会员充值[会员充值],"
                   "会员充次[会员充次],会员退卡[会员退卡]");

// An ini value holds one line: a template's line breaks are written as "\n"
// and a backslash as "\\". Any other backslash reads as itself, so a value
// written before by hand reads as it always did.
QString encodeTemplate(const QString& text);
QString decodeTemplate(const QString& stored);
QString readTemplate(const kit::IniStore& ini, const QString& key,
                     const QString& defaultValue = {});

} // namespace sms
