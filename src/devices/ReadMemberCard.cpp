/*
 * Turns one press of a read button into an ordered list of steps for the form, reading the SLE4442
 * card first and the M1 card second, each only if switched on.
 */
#include "devices/ReadMemberCard.h"

#include "core/Tdm.h"
#include "devices/IC_dll_pas.h"
#include "devices/M1_dll_pas.h"
#include "kit/IniStore.h"

namespace devices
{

namespace
{
bool readsCodeBack(MemberCardCaller caller)
{
    return caller == MemberCardCaller::MemberEditor || caller == MemberCardCaller::MemberList;
}
} // namespace

QList<CardReadStep> memberCardReads(MemberCardCaller caller)
{
    QList<CardReadStep> steps;
    const kit::IniStore& settings = dm().settings();
    if (settings.readBool(QStringLiteral("IC_setting"), QStringLiteral("isIC"), false)) {
        const core::Result<QString> number =
            readsCodeBack(caller) ? IC_dll_pas::checkedCardNumber() : IC_dll_pas::cardNumber();
        if (!number) {
            // No number is set, so the box keeps its text, and the M1 reader is not tried.
            steps << CardReadStep{{number.message()}, std::nullopt};
            return steps;
        }
        steps << CardReadStep{{}, number.value()};
    }
    if (settings.readBool(QStringLiteral("M1_setting"), QStringLiteral("isM1"), false)) {
        const CardRead read = M1_dll_pas::configuredCardNumber();
        // A failed read passes an empty string, not nullopt, so the box is cleared. With both
        // readers on, this step comes after the SLE4442 number and replaces it.
        steps << CardReadStep{read.messages, read.kind == CardRead::NothingRead
                                                 ? std::nullopt
                                                 : std::optional<QString>(read.number)};
    }
    return steps;
}

bool submitsAfterRead(MemberCardCaller caller)
{
    return caller != MemberCardCaller::MemberEditor;
}

} // namespace devices
