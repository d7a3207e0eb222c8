/*
 * Registers the device dialogs by name with the form registry, so that they can be created without
 * their classes being known to the opener. The set-up forms need no options and are registered
 * plainly; the two card writers get factories that unpack their options into constructor
 * arguments.
 */
#include "devices/forms/DeviceForms.h"

#include "devices/forms/TIC_read_write_frm.h"
#include "devices/forms/TM1_read_write_frm.h"
#include "devices/forms/TM1_seting_frm.h"
#include "devices/forms/TfrmCashBoxSetting.h"
#include "devices/forms/Tic_setting_frm.h"
#include "kit/forms/Forms.h"

namespace devices::forms
{

namespace
{

QString text(const kit::FormOptions& options, const char* name)
{
    // An option that was not given comes out as an empty text, not as an error.
    return options.value(QString::fromLatin1(name)).toString();
}
} // namespace

void registerDeviceForms()
{
    kit::registerPlainForm<Tic_setting_frm>(QStringLiteral("Tic_setting_frm"));
    kit::registerPlainForm<TM1_seting_frm>(QStringLiteral("TM1_seting_frm"));
    kit::registerPlainForm<TfrmCashBoxSetting>(QStringLiteral("TfrmCashBoxSetting"));
    kit::registerForm(
        QStringLiteral("TIC_read_write_frm"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            // A missing or non-numeric handle becomes 0, which the simulated readers never give
            // out for an open port.
            return std::make_unique<TIC_read_write_frm>(
                options.value(QStringLiteral("handle"), 0).toInt(), text(options, "code"), parent);
        });
    kit::registerForm(
        QStringLiteral("TM1_read_write_frm"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            // Port and baud are passed on as text, unchecked here.
            return std::make_unique<TM1_read_write_frm>(
                text(options, "port"), text(options, "baud"), text(options, "key"), parent);
        });
}

} // namespace devices::forms
