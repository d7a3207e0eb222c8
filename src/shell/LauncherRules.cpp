/*
 * Holds the launcher's fixed tables of areas and menu items and the small decisions made on them,
 * apart from any widget code. Each area and item names its command by an id from commands() in
 * Commands.cpp: the tables say what is shown, the registry says what runs and which right it
 * needs. A mistyped id still compiles and is noticed when it is looked up. NavigationGate is the
 * one part whose state changes.
 */
#include "shell/LauncherRules.h"

namespace shell
{

// The first three areas leave the window's frame and title picture alone; the last three, whose
// pages hold the report and settings buttons, set frameless and topPanel and name a title picture.
// The values follow the field order of Area.
const QList<Area>& areas()
{
    static const QList<Area> all{
        {0,
         QStringLiteral("btnYingYQT"),
         QStringLiteral("imgYingYQT"),
         QStringLiteral("营业前台"),
         QStringLiteral("btnYingYQTClick"),
         false,
         false,
         {}},
        {1,
         QStringLiteral("btnHuiYXF"),
         QStringLiteral("imgHuiYXF"),
         QStringLiteral("会员消费"),
         QStringLiteral("btnHuiYXFClick"),
         false,
         false,
         {}},
        // The designer named this one "btm"; the name stays, as tests find it by it.
        {2,
         QStringLiteral("btmHuiYGL"),
         QStringLiteral("imgHuiYGL"),
         QStringLiteral("会员管理"),
         QStringLiteral("btnHuiYGLClick"),
         false,
         false,
         {}},
        {3, QStringLiteral("btnTongJBB"), QStringLiteral("imgTongJBB"), QStringLiteral("统计报表"),
         QStringLiteral("btnTongJBBClick"), true, true, QStringLiteral("imgTJTitle")},
        {4, QStringLiteral("btnJiCSZ"), QStringLiteral("imgJiCSZ"), QStringLiteral("基础设置"),
         QStringLiteral("btnJiCSZClick"), true, true, QStringLiteral("imgJCTitle")},
        {5, QStringLiteral("btnXiTSZ"), QStringLiteral("imgXiTSZ"), QStringLiteral("系统设置"),
         QStringLiteral("btnXiTSZClick"), true, true, QStringLiteral("imgXTTitle")},
    };
    return all;
}

// Compares the stored tag and not the list position, so the order of areas() may change without
// harm.
const Area* areaByTag(int tag)
{
    for (const Area& area : areas())
        if (area.tag == tag)
            return &area;
    return nullptr;
}

const QList<MenuItem>& launcherMenu()
{
    using Shown = MenuItem::Shown;
    using Separator = MenuItem::Separator;
    // Values left out at the end take the defaults of MenuItem: always shown, no separator, main
    // window needed. The item's name and its command need not match: N1 runs "N6Click". Items
    // marked Never stay in the list, and their commands stay in the registry.
    static const QList<MenuItem> all{
        {QStringLiteral("N7"), QStringLiteral("商品设置"), QStringLiteral("N7Click")},
        {QStringLiteral("N8"), QStringLiteral("会员卡设置"), QStringLiteral("N8Click")},
        {QStringLiteral("N9"), QStringLiteral("会员设置"), QStringLiteral("N9Click"), Shown::Always,
         Separator::Shown},
        {QStringLiteral("N17"), QStringLiteral("会员消费查看"), QStringLiteral("N17Click"),
         Shown::Never},
        {QStringLiteral("N11"), QStringLiteral("积分赠送查看"), QStringLiteral("N11Click"),
         Shown::Never},
        // Its separator is hidden with it and the two items above.
        {QStringLiteral("N12"), QStringLiteral("兑换赠品查看"), QStringLiteral("N12Click"),
         Shown::Never, Separator::Hidden},
        {QStringLiteral("N14"), QStringLiteral("用户管理"), QStringLiteral("N14Click"),
         Shown::AdministratorOnly},
        {QStringLiteral("N18"), QStringLiteral("备份恢复"), QStringLiteral("N18Click")},
        {QStringLiteral("N29"), QStringLiteral("升级数据库"), QStringLiteral("N29Click"),
         Shown::Always, Separator::Shown},
        // Hidden itself, it keeps its separator: the one after "升级数据库"
        // and this one stand together, and the menu shows them as one.
        {QStringLiteral("N21"), QStringLiteral("数据库连接"), QStringLiteral("N21Click"),
         Shown::Never, Separator::Shown},
        {QStringLiteral("N23"), QStringLiteral("清空业务数据"), QStringLiteral("N23Click")},
        {QStringLiteral("N24"), QStringLiteral("清空所有数据"), QStringLiteral("N24Click")},
        {QStringLiteral("N34"), QStringLiteral("取整设置"), QStringLiteral("N34Click"),
         Shown::Always, Separator::Shown},
        {QStringLiteral("N26"), QStringLiteral("更换界面"), QStringLiteral("N26Click")},
        {QStringLiteral("N30"), QStringLiteral("钱箱设置"), QStringLiteral("N30Click")},
        {QStringLiteral("N31"), QStringLiteral("导航"), QStringLiteral("N31Click")},
        {QStringLiteral("IC1"), QStringLiteral("IC卡设置"), QStringLiteral("IC1Click")},
        {QStringLiteral("M11"), QStringLiteral("M1卡设置"), QStringLiteral("M11Click")},
        {QStringLiteral("N32"), QStringLiteral("自动备份设置"), QStringLiteral("N32Click")},
        {QStringLiteral("N33"), QStringLiteral("短信设置"), QStringLiteral("N33Click"),
         Shown::Always, Separator::Shown},
        {QStringLiteral("N37"), QStringLiteral("设置店别"), QStringLiteral("N37Click")},
        {QStringLiteral("N36"), QStringLiteral("操作日志"), QStringLiteral("N36Click")},
        {QStringLiteral("N1"), QStringLiteral("关于"), QStringLiteral("N6Click"), Shown::Always,
         Separator::None, false},
    };
    return all;
}

// Decides about visibility alone. "清空业务数据" is shown to every operator although its command names a
// right, which is tested by allows and not here. The administrator flag counts for
// AdministratorOnly items and is ignored for the others.
bool isShown(const MenuItem& item, bool administrator)
{
    switch (item.shown) {
    case MenuItem::Shown::Always:
        return true;
    case MenuItem::Shown::Never:
        return false;
    case MenuItem::Shown::AdministratorOnly:
        return administrator;
    }
    // The switch has no default, so a compiler can warn when a new Shown value is not handled; a
    // value outside the enumeration counts as hidden.
    return false;
}

bool NavigationGate::tick()
{
    if (m_counter == 1000)
        return false;
    // The counter goes from 0 straight to this mark, and opened() compares with the same number,
    // so the two must change together. Nothing sets it back; a second gate object would open the
    // window again.
    m_counter = 1000;
    return true;
}

} // namespace shell
