#include "sms/forms/SmsForms.h"

#include "core/Tdm.h"
#include "kit/HomeFolder.h"
#include "kit/forms/Forms.h"
#include "sms/forms/TSMSFORM.h"
#include "sms/forms/TSMSInfo_frm.h"
#include "sms/forms/TSet_frm.h"
#include "sms/forms/TfrmSendSglMsg.h"

namespace sms::forms
{

void registerSmsForms()
{
    kit::registerForm(QStringLiteral("TSMSInfo_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<TSMSInfo_frm>(dm(), parent);
                      });
    kit::registerForm(
        QStringLiteral("TfrmSendSglMsg"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            return std::make_unique<TfrmSendSglMsg>(
                dm(), options.value(QStringLiteral("phone")).toString(),
                options.value(QStringLiteral("name")).toString(), parent);
        });
    kit::registerForm(
        QStringLiteral("TSMSFORM"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            auto tool = std::make_unique<TSMSFORM>(kit::homeFolder(), parent);
            tool->SetPhoneListMode(options.value(QStringLiteral("phoneList")).toStringList());
            return tool;
        });
    kit::registerForm(QStringLiteral("TSet_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<TSet_frm>(kit::homeFolder(), parent);
                      });
}

} // namespace sms::forms
