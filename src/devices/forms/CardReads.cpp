/*
 * Shows the messages of card reads on behalf of the forms. The IC reads pass through told(), which
 * turns a failure into nullopt, while the M1 reads show their own messages.
 */
#include "devices/forms/CardReads.h"

#include "devices/IC_dll_pas.h"
#include "kit/Messenger.h"

namespace
{
std::optional<QString> told(const core::Result<QString>& number)
{
    if (number)
        return number.value();
    kit::messenger().show(number.message());
    return std::nullopt;
}
} // namespace

namespace IC_dll_pas
{

std::optional<QString> ReadCardNo()
{
    return told(cardNumber());
}

std::optional<QString> ReadCardNoChecked()
{
    return told(checkedCardNumber());
}

} // namespace IC_dll_pas

namespace M1_dll_pas
{

QString ReadCardNo(int port, int baud, const QString& key)
{
    const M1Read read = cardNumber(port, baud, key);
    if (!read.number) {
        kit::messenger().show(read.number.message());
        return {};
    }
    // A warning does not void the read: it is shown and the number is still returned.
    if (!read.warning.isEmpty())
        kit::messenger().show(read.warning);
    return read.number.value();
}

devices::CardRead ReadConfiguredCardNo()
{
    const devices::CardRead read = configuredCardNumber();
    // The messages also stay in the returned read, so a caller that shows them again would tell
    // the operator twice.
    for (const QString& message : read.messages)
        kit::messenger().show(message);
    return read;
}

} // namespace M1_dll_pas
