/*
 * Builds the fixed list of operator rights, each with its number, group and caption, and finds an
 * entry by number or by caption. Both lists are function-local statics, created on first use and
 * kept until the program ends, so the references and pointers handed out stay valid until then.
 * catalogue takes its group names from groups, and both lookups walk catalogue from the front.
 */
#include "core/RightsCatalogue.h"

namespace rights
{

const QStringList& groups()
{
    static const QStringList all{QStringLiteral("基本设置"), QStringLiteral("进货销售"),
                                 QStringLiteral("系统设置"), QStringLiteral("统计报表")};
    return all;
}

const QList<Right>& catalogue()
{
    // The groups are picked by position, so a change of order in groups() would file the rights
    // under other headings unless these indexes follow.
    const QString& kBasic = groups()[0];
    const QString& kTrade = groups()[1];
    const QString& kSystem = groups()[2];
    const QString& kReports = groups()[3];
    static const QList<Right> all{
        {1, kBasic, QStringLiteral("商品设置")},
        {2, kBasic, QStringLiteral("会员卡设置")},
        {3, kBasic, QStringLiteral("充值方式及规则设置")},
        {4, kBasic, QStringLiteral("自定义结账设置")},
        {5, kBasic, QStringLiteral("操作员设置")},
        {6, kBasic, QStringLiteral("员工提成设置")},
        {7, kBasic, QStringLiteral("职员信息设置")},
        {8, kTrade, QStringLiteral("进退货")},
        {9, kTrade, QStringLiteral("营业前台")},
        {10, kTrade, QStringLiteral("会员消费")},
        {11, kTrade, QStringLiteral("计次消费")},
        {12, kTrade, QStringLiteral("积分赠送")},
        {13, kTrade, QStringLiteral("兑换赠品")},
        {14, kTrade, QStringLiteral("会员充值")},
        {15, kTrade, QStringLiteral("会员冲次")},
        {16, kTrade, QStringLiteral("新增会员")},
        {17, kSystem, QStringLiteral("清除业务数据")},
        {18, kSystem, QStringLiteral("清除所有数据")},
        {19, kSystem, QStringLiteral("数据备份/恢复")},
        {20, kSystem, QStringLiteral("公司其它收入")},
        {21, kSystem, QStringLiteral("公司其它支出")},
        {22, kSystem, QStringLiteral("公司其它收入列表")},
        {23, kSystem, QStringLiteral("公司其它支出列表")},
        {24, kSystem, QStringLiteral("事件提醒")},
        {41, kSystem, QStringLiteral("查看商品进价")},
        {25, kReports, QStringLiteral("进退货查看")},
        {26, kReports, QStringLiteral("销售详情")},
        {27, kReports, QStringLiteral("会员消费查看")},
        {28, kReports, QStringLiteral("会员结账单")},
        {29, kReports, QStringLiteral("会员充值查看")},
        {30, kReports, QStringLiteral("会员转账查看")},
        {31, kReports, QStringLiteral("会员计次消费")},
        {32, kReports, QStringLiteral("积分赠送查看")},
        {33, kReports, QStringLiteral("兑换赠品查看")},
        {34, kReports, QStringLiteral("会员初始金额")},
        {35, kReports, QStringLiteral("营业汇总")},
        {36, kReports, QStringLiteral("会员冲次查看")},
        {37, kReports, QStringLiteral("办卡时间查询")},
        {38, kReports, QStringLiteral("员工提成查询")},
        {39, kReports, QStringLiteral("员工销售查询")},
    };
    return all;
}

// Searches by number because position and number do not run in step: 24 sits at index 23, 41 at
// index 24 and 25 at index 25. A number without an entry, such as 40, gives nullptr, which the
// caller must test for.
const Right* byNumber(int number)
{
    for (const Right& right : catalogue())
        if (right.number == number)
            return &right;
    return nullptr;
}

// The whole caption must match, as some contain others: "计次消费" is right 11 and "会员计次消费" is right
// 31.
const Right* byCaption(const QString& caption)
{
    for (const Right& right : catalogue())
        if (right.caption == caption)
            return &right;
    return nullptr;
}

} // namespace rights
