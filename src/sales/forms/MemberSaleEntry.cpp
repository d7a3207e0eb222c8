/*
 * Opens the sale form for one member after the operator's right and then the member's guard have
 * passed.
 */
#include "sales/forms/MemberSaleEntry.h"

#include "core/RightsCatalogue.h"
#include "core/Tdm.h"
#include "core/forms/OperatorChecks.h"
#include "kit/forms/Forms.h"
#include "members/forms/MemberGuard.h"

#include <QDialog>

namespace sales
{

bool openMemberSale(QWidget* parent, int memberId)
{
    if (!hasRight(rights::MemberSale) ||
        !members::passesGuard(dm(), memberId, members::Guard::CardState))
        return false;
    // A cancelled form gives false, just as a refusal above does.
    return kit::openForm(QStringLiteral("Txs_xs_frm"), parent,
                         {{QStringLiteral("memberId"), memberId}}) == QDialog::Accepted;
}

} // namespace sales
