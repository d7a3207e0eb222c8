#include "devices/ReadMemberCard.h"

#include "core/Tdm.h"
#include "devices/IC_dll_pas.h"
#include "devices/M1_dll_pas.h"

namespace devices
{

namespace
{
void hand(MemberCardCaller caller, CardNumberBox& box, const QString& number)
{
    box.setText(number);
    if (caller != MemberCardCaller::MemberEditor)
        box.submit();
}

bool readsCodeBack(MemberCardCaller caller)
{
    return caller == MemberCardCaller::MemberEditor || caller == MemberCardCaller::MemberList;
}
} // namespace

void ReadMemberCard(MemberCardCaller caller, CardNumberBox& box)
{
    const kit::IniStore& settings = dm().settings();
    if (settings.readBool(QStringLiteral("IC_setting"), QStringLiteral("isIC"), false)) {
        const auto number =
            readsCodeBack(caller) ? IC_dll_pas::ReadCardNoChecked() : IC_dll_pas::ReadCardNo();
        if (!number)
            return;
        hand(caller, box, *number);
    }
    if (settings.readBool(QStringLiteral("M1_setting"), QStringLiteral("isM1"), false)) {
        const CardRead read = M1_dll_pas::ReadConfiguredCardNo();
        if (read.outcome != CardRead::NothingRead)
            hand(caller, box, read.number);
    }
}

} // namespace devices
