#include "shell/forms/FormWiring.h"

#include "cards/forms/CardForms.h"
#include "cards/forms/RechargeForms.h"
#include "cards/forms/RechargeRuleForms.h"
#include "cards/forms/TransferForms.h"
#include "core/Tdm.h"
#include "core/forms/LoginForm.h"
#include "core/forms/TFbackup.h"
#include "core/forms/TlogpassForms.h"
#include "core/forms/updata_frm.h"
#include "counts/forms/CountForms.h"
#include "desk/forms/CheckoutForms.h"
#include "desk/forms/DeskForms.h"
#include "devices/forms/DeviceForms.h"
#include "goods/forms/GoodsEditorForms.h"
#include "goods/forms/Tzp_frm.h"
#include "hubs/forms/ReportHub.h"
#include "kit/forms/Forms.h"
#include "ledger/forms/LedgerForms.h"
#include "members/forms/MemberListForms.h"
#include "members/forms/Thy_add_frm.h"
#include "members/forms/Thycard_frm.h"
#include "packages/forms/PackageForms.h"
#include "points/forms/PointsForms.h"
#include "purchasing/forms/PurchasingForms.h"
#include "records/forms/RecordListForms.h"
#include "records/forms/SaleDetailForms.h"
#include "records/forms/SaleRecordForms.h"
#include "reminders/forms/ReminderForms.h"
#include "report/forms/SettingsForms.h"
#include "sales/forms/ReturnForms.h"
#include "sales/forms/SalesForms.h"
#include "shell/forms/CommandRunner.h"
#include "shell/forms/DataClearingAction.h"
#include "shell/forms/Placeholder.h"
#include "shell/forms/TAboutCompFrm.h"
#include "shell/forms/Tdaohang_frm.h"
#include "sms/forms/SmsForms.h"
#include "staff/forms/StaffForms.h"
#include "staff/forms/StaffQueryForms.h"
#include "summary/forms/SummaryForms.h"
#include "systemlog/forms/Trecord_frm.h"

namespace shell
{

void installForms()
{
    kit::setMissingFormFactory(&placeholderFor);
    // Every form opened by id asks the rights of its commands first.
    kit::setFormGate(&mayOpen);
    // One line per form: a form that gets built replaces its placeholder here
    // (or registers itself from its own library's start-up).
    kit::registerPlainForm<Tlog_frm>(QStringLiteral("Tlog_frm"));
    kit::registerPlainForm<TAboutCompFrm>(QStringLiteral("TAboutCompFrm"));
    kit::registerPlainForm<Tdaohang_frm>(QStringLiteral("Tdaohang_frm"));
    kit::registerForm(QStringLiteral("Tupdata_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Tupdata_frm>(dm(), parent);
                      });
    kit::registerPlainForm<Thycard_frm>(QStringLiteral("Thycard_frm"));
    kit::registerForm(
        QStringLiteral("Tzp_frm"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            return std::make_unique<Tzp_frm>(isStockView(options)
                                                 ? goods::GoodsListMode::StockView
                                                 : goods::GoodsListMode::Maintenance,
                                             nullptr, parent);
        });
    forms::registerSalesForms();
    core::forms::registerOperatorForms();
    core::forms::registerBackupForms();
    forms::registerSettingsForms();
    members::forms::registerMemberEditorForms();
    members::forms::registerMemberListForms();
    goods::forms::registerGoodsEditorForms();
    staff::forms::registerStaffForms();
    staff::forms::registerStaffQueryForms();
    cards::forms::registerCardForms();
    cards::forms::registerRechargeRuleForms();
    cards::forms::registerRechargeForms();
    cards::forms::registerTransferForms();
    points::forms::registerPointsForms();
    packages::forms::registerPackageForms();
    counts::forms::registerCountForms();
    desk::forms::registerDeskForms();
    desk::forms::registerCheckoutForms();
    forms::registerReturnForms();
    records::forms::registerSaleRecordForms();
    records::forms::registerSaleDetailForms();
    records::forms::registerRecordListForms();
    devices::forms::registerDeviceForms();
    sms::forms::registerSmsForms();
    summary::forms::registerSummaryForms();
    purchasing::forms::registerPurchasingForms();
    ledger::forms::registerLedgerForms();
    hubs::forms::registerHubForms();
    systemlog::forms::registerSystemLogForms();
    reminders::forms::registerReminderForms();
    registerClearingActions();
}

} // namespace shell
