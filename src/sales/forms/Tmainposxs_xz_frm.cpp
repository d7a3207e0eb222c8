/*
 * Picks the front-desk kind of the shared sale-line dialog and names it.
 */
#include "sales/forms/Tmainposxs_xz_frm.h"

Tmainposxs_xz_frm::Tmainposxs_xz_frm(Tdm& dm, QWidget* parent)
    : SaleLineDialog(dm, sales::LineDialogKind::FrontDesk, parent)
{
    setObjectName(QStringLiteral("mainposxs_xz_frm"));
}
