/*
 * Works out texts and switches for the main window from the ini settings and a given time, without
 * touching a widget. The settings are read again at each call, so a changed caption shows up the
 * next time it is asked for. Captions come out in the order of the key lists.
 */
#include "shell/MainWindowRules.h"

#include "kit/IniStore.h"

#include <QLocale>

namespace shell
{

namespace
{
struct Keyed {
    const char* key;
    QString fallback;
};

// The suffix is added to whatever readString returns, fallback included: with the fallback "积分"
// and the suffix "：" the caption is "积分：".
QList<Caption> read(const kit::IniStore& settings, const QString& section, const QList<Keyed>& keys,
                    const QString& suffix)
{
    QList<Caption> out;
    for (const Keyed& k : keys) {
        const QString key = QString::fromLatin1(k.key);
        out.append({key, settings.readString(section, key, k.fallback) + suffix});
    }
    return out;
}
} // namespace

QString mainWindowName()
{
    return QStringLiteral("MainForm_frm");
}

// The two names are joined without a separator.
QString gridSection(const QString& gridName)
{
    return mainWindowName() + gridName;
}

QList<Caption> memberCaptions(const kit::IniStore& settings)
{
    static const QList<Keyed> keys{
        {"cardno", QStringLiteral("会员卡号")},   {"mingcheng", QStringLiteral("会员姓名")},
        {"cardkind", QStringLiteral("卡类型")},   {"jifen", QStringLiteral("积分")},
        {"bkriqi", QStringLiteral("办卡日期")},   {"dianhua", QStringLiteral("电话")},
        {"dizhi", QStringLiteral("地址")},        {"area", QStringLiteral("描述")},
        {"buyfirst", QStringLiteral("会员生日")},
    };
    return read(settings, QStringLiteral("hy"), keys, QStringLiteral("："));
}

QList<Caption> goodsTitles(const kit::IniStore& settings)
{
    static const QList<Keyed> keys{
        {"mingcheng", QStringLiteral("商品名称")},
        {"danwei", QStringLiteral("单位")},
        {"guige", QStringLiteral("规格")},
        {"xinghao", QStringLiteral("条形码")},
    };
    return read(settings, QStringLiteral("sp"), keys, {});
}

bool cardReaderShown(const kit::IniStore& settings)
{
    // One of the two reader types is enough.
    return settings.readBool(QStringLiteral("IC_setting"), QStringLiteral("isIC"), false) ||
           settings.readBool(QStringLiteral("M1_setting"), QStringLiteral("isM1"), false);
}

ClockTexts clockTexts(const QDateTime& now)
{
    // A fixed Chinese locale keeps the weekday Chinese on any system language.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    // HH and mm are padded to two digits, and MM is the month: 9:05 on 3 March gives "09", "05"
    // and "03/03 " with the weekday.
    return {now.toString(QStringLiteral("HH")), now.toString(QStringLiteral("mm")),
            now.toString(QStringLiteral("MM/dd ")) +
                chinese.dayName(now.date().dayOfWeek(), QLocale::ShortFormat)};
}

} // namespace shell
