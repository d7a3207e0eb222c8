/*
 * Holds the fixed table of hubs and works out from the operator's rights which tabs of a hub show
 * and which one opens. Lookups hand out references and pointers into one static list, so callers
 * may keep them for the whole run. The planning step takes the right check as a function, which
 * lets the rule run without a logged-in operator.
 */
#include "hubs/HubTable.h"

#include "core/Operator.h"
#include "core/RightsCatalogue.h"

namespace hubs
{

const QList<HubDefinition>& hubDefinitions()
{
    using S = QString;
    // Both index lists count from 0 in the tab list before them. A tab with a non-zero right must
    // stand in the first list, since a guarded tab that is not tested stays hidden; a tab left out
    // of the second gets no form.
    static const QList<HubDefinition> all{
        {S("TFrmXiaoFeiTJ"),
         S("消费数据统计"),
         S("pgctr"),
         {{S("会员结帐单"), S("Tjz_ck_frm"), rights::MemberStatement},
          {S("会员消费查看"), S("Txs_ck_frm"), rights::MemberSalesReport},
          {S("会员记次消费"), S("Tchongsp_xsck_frm"), rights::CountSaleReport},
          {S("会员消费统计"), S("Tfrm_hyxf"), 0}},
         {1, 2, 0},
         {1, 2, 0, 3},
         true},
        {S("TFrmHyCardCZ_JL"),
         S("会员卡操作记录"),
         S("pgctr"),
         {{S("办卡时间查询"), S("Thy_ck_frm"), rights::CardIssueReport},
          {S("会员退卡记录"), S("Thytk_frm"), 0},
          {S("会员转账查看"), S("Tck_cardoperate_frm"), rights::TransferReport}},
         {0, 2},
         {0, 1, 2}},
        {S("TFrmHuiYChongK"),
         S("会员充卡记录"),
         S("pgctr"),
         {{S("会员充值记录"), S("Tchongmoneyck_frm"), rights::RechargeReport},
          {S("会员充次记录"), S("Tchongsp_xxck_frm"), rights::CountRechargeReport},
          {S("会员套餐充值记录"), S("TFrmTaoC_CZCK"), 0}},
         {0, 1},
         {0, 1, 2}},
        {S("TFrmJiFenCZJL"),
         S("积分操作记录"),
         S("pgctr"),
         {{S("积分赠送记录"), S("Taddjf_ck_frm"), rights::PointsGiftReport},
          {S("兑换赠品记录"), S("Tdhsp_ck_frm"), rights::GiftExchangeReport}},
         {0, 1},
         {0, 1}},
        {S("TFrmGongSiQTSZ_CK"),
         S("公司其它收支查询"),
         S("pgCtr"),
         {{S("其它收入列表"), S("Tgsqtsrlb_frm"), rights::OtherIncomeList},
          {S("其它支出列表"), S("Tgsqtzclb_frm"), rights::OtherExpenseList}},
         {0, 1},
         {0, 1}},
        {S("TFrmGongSiQTSZ"),
         S("公司其它收支"),
         S("pgCtr"),
         {{S("公司其它收入"), S("Tgsqtsr_frm"), rights::OtherIncome},
          {S("公司其它支出"), S("Tgsqtzc_frm"), rights::OtherExpense}},
         {0, 1},
         {1, 0}},
    };
    return all;
}

const HubDefinition* hubDefinition(const QString& id)
{
    for (const HubDefinition& hub : hubDefinitions())
        if (hub.id == id)
            return &hub;
    return nullptr;
}

TabPlan planTabs(const HubDefinition& hub, const std::function<bool(int right)>& allowed)
{
    TabPlan plan;
    for (const HubTab& tab : hub.tabs)
        plan.visible << (tab.right == 0);
    // Later entries overwrite earlier ones: with the order {1, 2, 0}, rights to tabs 1 and 2 alone
    // make 2 active, and a right to tab 0 as well makes it 0.
    for (int index : hub.testOrder) {
        const bool may = allowed(hub.tabs[index].right);
        plan.visible[index] = may;
        if (may)
            plan.active = index;
    }
    return plan;
}

TabPlan planTabs(const HubDefinition& hub)
{
    return planTabs(hub, [](int right) { return rightCheck(right).isOk(); });
}

} // namespace hubs
