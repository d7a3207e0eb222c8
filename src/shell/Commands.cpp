/*
 * Holds the registry of everything the shell can open and answers who may open it. The small
 * builders fill one static list of commands, and lookups by id, captions by form and the rights
 * checks all read that list. A command is checked by its own rights, while a form opened by its id
 * is checked by a door that formDoor() gathers from the commands leading to it. Both checks end in
 * holdsOneOf(), which asks the logged-in operator. The lists are built at first use and never
 * change, so references and pointers into them stay valid.
 */
#include "shell/Commands.h"

#include "core/Operator.h"
#include "core/RightsCatalogue.h"

#include <QHash>
#include <stdexcept>

namespace shell
{

namespace
{
using Rights = QList<int>;

// The refusal stays empty, so refusalText() gives the general message unless withRefusal() wraps
// the result.
Command form(const char* id, const QString& caption, Rights rights, const char* formId)
{
    return {
        QString::fromLatin1(id), caption, std::move(rights), QString::fromLatin1(formId), {}, {},
        CommandKind::Form};
}

// A page may have no form id: such a page is found by its command id only and adds nothing to the
// door of a named form.
Command page(const char* id, const QString& caption, Rights rights, const char* formId = "",
             const QString& refusal = {})
{
    return {QString::fromLatin1(id),
            caption,
            std::move(rights),
            QString::fromLatin1(formId),
            refusal,
            {},
            CommandKind::Page};
}

// Works on its own copy and returns it, so it can wrap form() right inside the registry's
// initializer list.
Command withRefusal(Command command, const QString& refusal)
{
    command.refusal = refusal;
    return command;
}

// Options tell apart commands that open the same form; the registry scans compare form ids only
// and do not look at them.
Command withOptions(Command command, QVariantMap options)
{
    command.options = std::move(options);
    return command;
}

// The forms' own captions; a placeholder stands under this title.
const QHash<QString, QString>& captions()
{
    // Also names forms that no command opens, such as Tlog_frm, for which commandCaption() falls
    // back to this table. A form missing here is missing from formIds() too.
    static const QHash<QString, QString> all{
        {QStringLiteral("Tlog_frm"), QStringLiteral("登录")},
        {QStringLiteral("Tmain_pos_frm"), QStringLiteral("营业前台")},
        {QStringLiteral("Thy_frm"), QStringLiteral("会员信息")},
        {QStringLiteral("Txs_xiangqing_frm"), QStringLiteral("销售详情")},
        {QStringLiteral("Ttj_cw_frm"), QStringLiteral("营业汇总")},
        {QStringLiteral("TFrmGongSiQTSZ_CK"), QStringLiteral("公司其它收支查询")},
        {QStringLiteral("TFrmXiaoFeiTJ"), QStringLiteral("消费数据统计")},
        {QStringLiteral("TFrmHyCardCZ_JL"), QStringLiteral("会员卡操作记录")},
        {QStringLiteral("Tjh_ck_frm"), QStringLiteral("进货查看")},
        {QStringLiteral("TFrmHuiYChongK"), QStringLiteral("会员充卡记录")},
        {QStringLiteral("Tygtc_ck_frm"), QStringLiteral("员工提成查看")},
        {QStringLiteral("TFrmJiFenCZJL"), QStringLiteral("积分操作记录")},
        {QStringLiteral("Tzy_xsck_frm"), QStringLiteral("员工销售查询")},
        {QStringLiteral("Tsz_xsjz_frm"), QStringLiteral("自定义结账")},
        {QStringLiteral("TSMSInfo_frm"), QStringLiteral("短信设置")},
        {QStringLiteral("ClearBusinessData"), QStringLiteral("清除消费数据")},
        {QStringLiteral("ClearAllData"), QStringLiteral("清除所有数据")},
        {QStringLiteral("Tlogpass_frm"), QStringLiteral("权限管理")},
        {QStringLiteral("TFbackup"), QStringLiteral("数据备份/恢复")},
        {QStringLiteral("Thytixing_frm"), QStringLiteral("事件提醒")},
        {QStringLiteral("Tupdata_frm"), QStringLiteral("升级数据库")},
        {QStringLiteral("TFrmXPPrinter"), QStringLiteral("小票设置")},
        {QStringLiteral("Tzp_frm"), QStringLiteral("商品设置")},
        {QStringLiteral("Tjh_xs_frm"), QStringLiteral("进退货")},
        {QStringLiteral("Tywy_tc_frm"), QStringLiteral("员工提成设置")},
        {QStringLiteral("Tzy_frm"), QStringLiteral("职员信息")},
        {QStringLiteral("Thycard_frm"), QStringLiteral("会员卡设置")},
        {QStringLiteral("TFrmGongSiQTSZ"), QStringLiteral("公司其它收支")},
        {QStringLiteral("Tchongmoneygz_frm"), QStringLiteral("充值规则设置")},
        {QStringLiteral("Txs_ck_frm"), QStringLiteral("会员消费查看")},
        {QStringLiteral("Taddjf_ck_frm"), QStringLiteral("赠送积分查看")},
        {QStringLiteral("Tdhsp_ck_frm"), QStringLiteral("兑换积分查看")},
        {QStringLiteral("Tcon_frm"), QStringLiteral("数据库连接")},
        {QStringLiteral("TSetM0"), QStringLiteral("取整设置")},
        {QStringLiteral("Tskin_frm"), QStringLiteral("窗体设置")},
        {QStringLiteral("TfrmCashBoxSetting"), QStringLiteral("钱箱设置")},
        {QStringLiteral("Tdaohang_frm"), QStringLiteral("导航界面")},
        {QStringLiteral("Tic_setting_frm"), QStringLiteral("ic卡设置")},
        {QStringLiteral("TM1_seting_frm"), QStringLiteral("M1卡设置")},
        {QStringLiteral("Txtsz2_frm"), QStringLiteral("自动备份设置")},
        {QStringLiteral("Tdianbie_frm"), QStringLiteral("店别")},
        {QStringLiteral("Trecord_frm"), QStringLiteral("系统日志")},
        {QStringLiteral("TAboutCompFrm"), QStringLiteral("关于. . .")},
        {QStringLiteral("Txs_xs_frm"), QStringLiteral("会员消费")},
        {QStringLiteral("Txs_jf_frm"), QStringLiteral("积分赠送")},
        {QStringLiteral("Thychongmoney_frm"), QStringLiteral("会员充值")},
        {QStringLiteral("Tkhth_frm"), QStringLiteral("客户退货")},
        {QStringLiteral("Thy_chongsp_frm"), QStringLiteral("会员充次")},
        {QStringLiteral("Txs_chongsp_frm"), QStringLiteral("会员计次消费")},
        {QStringLiteral("Txs_zp_frm"), QStringLiteral("兑换赠品")},
        {QStringLiteral("TFrmTaoCan_CZ"), QStringLiteral("套餐充值")},
        {QStringLiteral("TfrmSendSglMsg"), QStringLiteral("发送短信")},
        {QStringLiteral("Txs_xx_frm"), QStringLiteral("销售明细")},
        {QStringLiteral("Tkhth_xx_frm"), QStringLiteral("客户退货查看详细")},
    };
    return all;
}
} // namespace

// The rights of an entry are alternatives: holding one of them is enough, and an empty list lets
// everybody in, even before login. Ids must stay unique, since findCommand() stops at the first
// match. Order counts for forms with several entries, because commandCaption() takes the caption
// of the first. Adding a right to one entry also widens the door of its form, as formDoor() joins
// the rights of all entries that lead there.
const QList<Command>& commands()
{
    static const QList<Command> all{
        // The main window's pages, chosen by the launcher's six areas.
        page("btnYingYQTClick", QStringLiteral("营业前台"), {rights::FrontDesk}, "Tmain_pos_frm"),
        page("btnHuiYXFClick", QStringLiteral("会员消费"), {}),
        page("btnHuiYGLClick", QStringLiteral("会员管理"), {rights::NewMember}, "Thy_frm",
             rights::newMemberRefusal),
        page("btnTongJBBClick", QStringLiteral("统计报表"), {}),
        page("btnJiCSZClick", QStringLiteral("基础设置"), {}),
        page("btnXiTSZClick", QStringLiteral("系统设置"), {}),

        // The 统计报表 page.
        form("RzBmpButton35", QStringLiteral(" 销售详情"), {rights::SalesDetail},
             "Txs_xiangqing_frm"),
        form("RzBmpButton36", QStringLiteral("营业汇总"), {rights::BusinessSummary}, "Ttj_cw_frm"),
        form("RzBmpButton25", QStringLiteral("公司其它收支查询"),
             {rights::OtherIncomeList, rights::OtherExpenseList}, "TFrmGongSiQTSZ_CK"),
        form("RzBmpButton7", QStringLiteral("消费数据统计"),
             {rights::MemberSalesReport, rights::CountSaleReport, rights::MemberStatement},
             "TFrmXiaoFeiTJ"),
        form("RzBmpButton8", QStringLiteral("会员卡操作记录"),
             {rights::CardIssueReport, rights::TransferReport}, "TFrmHyCardCZ_JL"),
        form("RzBmpButton34", QStringLiteral("进退货查看"), {rights::PurchasesReport},
             "Tjh_ck_frm"),
        form("RzBmpButton20", QStringLiteral("会员充卡记录"),
             {rights::RechargeReport, rights::CountRechargeReport}, "TFrmHuiYChongK"),
        form("RzBmpButton33", QStringLiteral("员工提成查询"), {rights::CommissionReport},
             "Tygtc_ck_frm"),
        form("RzBmpButton21", QStringLiteral("积分操作记录"),
             {rights::PointsGiftReport, rights::GiftExchangeReport}, "TFrmJiFenCZJL"),
        form("RzBmpButton37", QStringLiteral("员工销售查询"), {rights::StaffSalesReport},
             "Tzy_xsck_frm"),

        // The 系统设置 page.
        form("RzBmpButton41", QStringLiteral("自定义结账设置"), {rights::CheckoutMethodSetup},
             "Tsz_xsjz_frm"),
        form("RzBmpButton38", QStringLiteral("短信提示设置"), {}, "TSMSInfo_frm"),
        form("RzBmpButton42", QStringLiteral("清除消费数据"), {rights::ClearBusinessData},
             "ClearBusinessData"),
        form("RzBmpButton39", QStringLiteral("操作员设置"), {rights::OperatorSetup},
             "Tlogpass_frm"),
        withOptions(form("RzBmpButton40", QStringLiteral("数据备份/恢复"), {rights::BackupRestore},
                         "TFbackup"),
                    {{QStringLiteral("page"), 0}}),
        form("RzBmpButton43", QStringLiteral("清除所有数据"), {rights::ClearAllData},
             "ClearAllData"),
        form("RzBmpButton45", QStringLiteral("事件提醒"), {rights::Reminders}, "Thytixing_frm"),
        form("RzBmpButton51", QStringLiteral("数据库升级"), {}, "Tupdata_frm"),
        form("RzBmpButton52", QStringLiteral("小票设置"), {}, "TFrmXPPrinter"),

        // The 基础设置 page. "商品设置" and "会员卡设置" run the menu commands of
        // the same forms, which test the same right again with the same outcome.
        form("RzBmpButton27", QStringLiteral("商品设置"), {rights::GoodsSetup}, "Tzp_frm"),
        form("RzBmpButton32", QStringLiteral("进退货"), {rights::PurchasesAndReturns},
             "Tjh_xs_frm"),
        form("RzBmpButton28", QStringLiteral("员工提成设置"), {rights::CommissionSetup},
             "Tywy_tc_frm"),
        form("RzBmpButton29", QStringLiteral("职员信息设置"), {rights::StaffSetup}, "Tzy_frm"),
        form("RzBmpButton30", QStringLiteral("会员卡设置"), {rights::MemberCardSetup},
             "Thycard_frm"),
        form("RzBmpButton26", QStringLiteral("公司其它收支"),
             {rights::OtherExpense, rights::OtherIncome}, "TFrmGongSiQTSZ"),
        form("RzBmpButton31", QStringLiteral("充值方式及规则设置"), {rights::RechargeRuleSetup},
             "Tchongmoneygz_frm"),

        // The menu commands the launcher's "全局设置" menu runs.
        form("N7Click", QStringLiteral("商品设置"), {rights::GoodsSetup}, "Tzp_frm"),
        form("N8Click", QStringLiteral("会员卡设置"), {rights::MemberCardSetup}, "Thycard_frm"),
        // The member list as a window: the door of the members page.
        withRefusal(form("N9Click", QStringLiteral("会员设置"), {rights::NewMember}, "Thy_frm"),
                    rights::newMemberRefusal),
        form("N17Click", QStringLiteral("会员消费查看"), {rights::MemberSalesReport}, "Txs_ck_frm"),
        form("N11Click", QStringLiteral("积分赠送查看"), {rights::PointsGiftReport},
             "Taddjf_ck_frm"),
        form("N12Click", QStringLiteral("兑换赠品查看"), {rights::GiftExchangeReport},
             "Tdhsp_ck_frm"),
        form("N14Click", QStringLiteral("用户管理"), {rights::OperatorSetup}, "Tlogpass_frm"),
        withOptions(
            form("N18Click", QStringLiteral("备份恢复"), {rights::BackupRestore}, "TFbackup"),
            {{QStringLiteral("page"), 0}}),
        form("N29Click", QStringLiteral("升级数据库"), {}, "Tupdata_frm"),
        form("N21Click", QStringLiteral("数据库连接"), {}, "Tcon_frm"),
        form("N23Click", QStringLiteral("清空业务数据"), {rights::ClearBusinessData},
             "ClearBusinessData"),
        form("N24Click", QStringLiteral("清空所有数据"), {rights::ClearAllData}, "ClearAllData"),
        form("N34Click", QStringLiteral("取整设置"), {}, "TSetM0"),
        form("N26Click", QStringLiteral("更换界面"), {}, "Tskin_frm"),
        form("N30Click", QStringLiteral("钱箱设置"), {}, "TfrmCashBoxSetting"),
        form("N31Click", QStringLiteral("导航"), {}, "Tdaohang_frm"),
        // The navigation window's "库存": the goods list as a stock view.
        withOptions(form("sBitBtn4", QStringLiteral("库存"), {}, "Tzp_frm"),
                    {{QStringLiteral("mode"), QStringLiteral("stockView")}}),
        form("IC1Click", QStringLiteral("IC卡设置"), {}, "Tic_setting_frm"),
        form("M11Click", QStringLiteral("M1卡设置"), {}, "TM1_seting_frm"),
        // Where the whole database is copied at exit: the backup right's.
        form("N32Click", QStringLiteral("自动备份设置"), {rights::BackupRestore}, "Txtsz2_frm"),
        form("N33Click", QStringLiteral("短信设置"), {}, "TSMSInfo_frm"),
        form("N37Click", QStringLiteral("设置店别"), {}, "Tdianbie_frm"),
        form("N36Click", QStringLiteral("操作日志"), {}, "Trecord_frm"),
        form("N6Click", QStringLiteral("关于"), {}, "TAboutCompFrm"),

        // The member page's operations; their member guards come with the page.
        form("RzBmpButton4", QStringLiteral("会员消费"), {rights::MemberSale}, "Txs_xs_frm"),
        form("RzBmpButton13", QStringLiteral("积分赠送"), {rights::PointsGift}, "Txs_jf_frm"),
        form("RzBmpButton16", QStringLiteral("会员充值"), {rights::MemberRecharge},
             "Thychongmoney_frm"),
        form("RzBmpButton22", QStringLiteral("会员退货"), {}, "Tkhth_frm"),
        form("RzBmpButton12", QStringLiteral("会员充次"), {rights::CountRecharge},
             "Thy_chongsp_frm"),
        form("RzBmpButton11", QStringLiteral("计次消费"), {rights::CountSale}, "Txs_chongsp_frm"),
        form("RzBmpButton14", QStringLiteral("兑换赠品"), {rights::GiftExchange}, "Txs_zp_frm"),
        form("RzBmpButton53", QStringLiteral("套餐充值"), {}, "TFrmTaoCan_CZ"),
        form("RzBmpButton50", QStringLiteral("发短信"), {}, "TfrmSendSglMsg"),
        // The sales list's pop-up menu: the details of a sale, or of a return.
        form("showSaleDetails", QStringLiteral("查看明细"), {}, "Txs_xx_frm"),
        form("showReturnDetails", QStringLiteral("查看明细"), {}, "Tkhth_xx_frm"),
    };
    return all;
}

// Matches the id exactly, including case. The pointer leads into the static list, so it must not
// be deleted and may be kept; it is null for an unknown id.
const Command* findCommand(const QString& id)
{
    for (const Command& c : commands())
        if (c.id == id)
            return &c;
    return nullptr;
}

// For ids that must exist: an unknown one throws instead of returning null. Use findCommand()
// where the id may be absent.
const Command& command(const QString& id)
{
    if (const Command* found = findCommand(id))
        return *found;
    throw std::logic_error("unknown command " + id.toStdString());
}

QStringList formIds()
{
    QStringList ids = captions().keys();
    // A QHash gives its keys in no fixed order; sorting makes the list the same on every run.
    ids.sort();
    return ids;
}

QString formCaption(const QString& formId)
{
    // An unknown form shows its own id, so the title is not left blank.
    return captions().value(formId, formId);
}

// The caption the operator clicked on, not the form's own title: for Thy_frm this gives "会员管理"
// from the first command that opens it, where formCaption() gives "会员信息". Only when no command
// opens the form is the form's title used, and an id unknown to both gives an empty string.
QString commandCaption(const QString& formId)
{
    for (const Command& c : commands())
        if (c.formId == formId)
            return c.caption.trimmed();
    return captions().value(formId);
}

namespace
{
// The forms of the member list's actions, which no command of the registry
// opens: they ask the members page's right, the catalogue naming none of
// their own (the recharge has its own command, and so its right).
const QHash<QString, FormDoor>& listActionDoors()
{
    // One door shared by all entries below, so a change to it changes the right and the refusal of
    // all these forms together.
    static const FormDoor membersPage{{rights::NewMember}, rights::newMemberRefusal};
    static const QHash<QString, FormDoor> all{
        {QStringLiteral("Thy_add_frm"), membersPage},       // 新增, 修改
        {QStringLiteral("Tbuka_frm"), membersPage},         // 补\换卡
        {QStringLiteral("THuiYTK_Frm"), membersPage},       // 退卡
        {QStringLiteral("Tcard_operate_frm"), membersPage}, // 转账
        {QStringLiteral("Tkh_dr_frm"), membersPage},        // 导入
    };
    return all;
}

// The one place where rights meet the operator; both allows() functions come here.
bool holdsOneOf(const QList<int>& rights)
{
    // Tested before the login, so commands without rights, such as the database connection
    // N21Click, are open while nobody is logged in.
    if (rights.isEmpty())
        return true;
    // Must come before currentOperator(), which is asked only once somebody has logged in.
    if (!hasLoggedIn())
        return false;
    const Tlog& op = currentOperator();
    for (int right : rights)
        if (op.allows(right))
            return true;
    return false;
}
} // namespace

// The rights for opening a form directly by its id. Nothing means that the form asks for no right,
// which is also the answer for an id that no table knows, so a new form that needs a right must
// get a command with rights or an entry in listActionDoors(). The special cases stand before the
// scan because it sees only the form id and would miss them.
std::optional<FormDoor> formDoor(const QString& formId, const QVariantMap& options)
{
    // Thy_frm with a non-empty pickMode asks for no right; without it the scan below would demand
    // rights::NewMember.
    if (formId == QLatin1String("Thy_frm") &&
        !options.value(QStringLiteral("pickMode")).toString().isEmpty())
        return std::nullopt;
    // The stock view opens without a right, in line with its command sBitBtn4, while the same form
    // without that mode asks for rights::GoodsSetup.
    if (formId == QLatin1String("Tzp_frm") && isStockView(options))
        return std::nullopt;
    // No command names these forms, so without this lookup the scan would find no rights and leave
    // them open.
    if (const auto it = listActionDoors().constFind(formId); it != listActionDoors().constEnd())
        return *it;
    // The package editor is a part of the recharge rules' form and asks its right.
    if (formId == QLatin1String("TFrmTaoCan_Add"))
        return formDoor(QStringLiteral("Tchongmoneygz_frm"), {});
    // Collects the rights of all commands that open the form. TFrmXiaoFeiTJ gets three rights from
    // its single command, and one of them is enough to pass.
    FormDoor door;
    for (const Command& c : commands()) {
        // A command without rights is skipped and does not loosen the door: sBitBtn4 opens Tzp_frm
        // freely, yet the plain form still asks for the right that RzBmpButton27 and N7Click name.
        if (c.formId != formId || c.rights.isEmpty())
            continue;
        // Those two commands name the same right, so the check keeps it in the door once.
        for (int right : c.rights)
            if (!door.rights.contains(right))
                door.rights << right;
        // The first command with a text of its own decides the message; when none has one, it
        // stays empty.
        if (door.refusal.isEmpty())
            door.refusal = c.refusal;
    }
    // Reached by unknown ids and by forms whose commands all lack rights, such as Tkhth_frm. A
    // door that is returned therefore holds at least one right.
    if (door.rights.isEmpty())
        return std::nullopt;
    return door;
}

// Doors made by formDoor() are never without rights, so for them this is false until somebody logs
// in.
bool allows(const FormDoor& door)
{
    return holdsOneOf(door.rights);
}

// Without a "mode" option the value reads as an empty string, which makes this false; the
// comparison is exact, including case.
bool isStockView(const QVariantMap& options)
{
    return options.value(QStringLiteral("mode")).toString() == QLatin1String("stockView");
}

// Only the commands for the members page, btnHuiYGLClick and N9Click, bring their own text; the
// others get the general message.
QString refusalText(const Command& command)
{
    return command.refusal.isEmpty() ? QStringLiteral("您没有权限操作此选项") : command.refusal;
}

// Looks at this command's own rights only, not at the door of its form: RzBmpButton22 passes for
// everybody, and N7Click needs rights::GoodsSetup although sBitBtn4 opens the same form without
// it.
bool allows(const Command& command)
{
    return holdsOneOf(command.rights);
}

} // namespace shell
