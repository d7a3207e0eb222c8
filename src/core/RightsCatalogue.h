#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The catalogue of operator rights: right N is granted when character N
// (counted from 1) of an operator's rights string is "1". The numbers are
// fixed; table pass keeps a copy that the start-up completes.
namespace rights
{

// Named rights, so callers never carry bare numbers; each name follows the
// right's caption in the catalogue.
inline constexpr int GoodsSetup = 1;          // 商品设置
inline constexpr int MemberCardSetup = 2;     // 会员卡设置
inline constexpr int RechargeRuleSetup = 3;   // 充值方式及规则设置
inline constexpr int CheckoutMethodSetup = 4; // 自定义结账设置
inline constexpr int OperatorSetup = 5;       // 操作员设置
inline constexpr int CommissionSetup = 6;     // 员工提成设置
inline constexpr int StaffSetup = 7;          // 职员信息设置
inline constexpr int PurchasesAndReturns = 8; // 进退货
inline constexpr int FrontDesk = 9;           // 营业前台
inline constexpr int MemberSale = 10;         // 会员消费
inline constexpr int CountSale = 11;          // 计次消费
inline constexpr int PointsGift = 12;         // 积分赠送
inline constexpr int GiftExchange = 13;       // 兑换赠品
inline constexpr int MemberRecharge = 14;     // 会员充值
inline constexpr int CountRecharge = 15;      // 会员冲次
inline constexpr int NewMember = 16;          // 新增会员
// Right 16 opens the members page and every action of the member list; its
// refusal says so in its own words.
inline const QString newMemberRefusal = QStringLiteral("您没有新增会员的权限");
inline constexpr int ClearBusinessData = 17;    // 清除业务数据
inline constexpr int ClearAllData = 18;         // 清除所有数据
inline constexpr int BackupRestore = 19;        // 数据备份/恢复
inline constexpr int OtherIncome = 20;          // 公司其它收入
inline constexpr int OtherExpense = 21;         // 公司其它支出
inline constexpr int OtherIncomeList = 22;      // 公司其它收入列表
inline constexpr int OtherExpenseList = 23;     // 公司其它支出列表
inline constexpr int Reminders = 24;            // 事件提醒
inline constexpr int PurchasesReport = 25;      // 进退货查看
inline constexpr int SalesDetail = 26;          // 销售详情
inline constexpr int MemberSalesReport = 27;    // 会员消费查看
inline constexpr int MemberStatement = 28;      // 会员结账单
inline constexpr int RechargeReport = 29;       // 会员充值查看
inline constexpr int TransferReport = 30;       // 会员转账查看
inline constexpr int CountSaleReport = 31;      // 会员计次消费
inline constexpr int PointsGiftReport = 32;     // 积分赠送查看
inline constexpr int GiftExchangeReport = 33;   // 兑换赠品查看
inline constexpr int OpeningBalanceReport = 34; // 会员初始金额
inline constexpr int BusinessSummary = 35;      // 营业汇总
inline constexpr int CountRechargeReport = 36;  // 会员冲次查看
inline constexpr int CardIssueReport = 37;      // 办卡时间查询
inline constexpr int CommissionReport = 38;     // 员工提成查询
inline constexpr int StaffSalesReport = 39;     // 员工销售查询
inline constexpr int ViewCostPrice = 41;        // 查看商品进价

struct Right {
    int number = 0;
    QString group;
    QString caption; // the name kept in pass.name
};

// The four groups, in the order the catalogue keeps them.
const QStringList& groups();
// Every right, group by group in catalogue order (the system-settings group
// ends with 41 after 24; 40 is not used).
const QList<Right>& catalogue();

const Right* byNumber(int number);
const Right* byCaption(const QString& caption);

} // namespace rights
