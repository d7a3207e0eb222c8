/*
 * Enters the record lists and the refund detail in the form registry under string ids. Openers
 * such as Thytk_frm name a form only by its id, so an id must be registered before it is opened
 * and be spelled alike on both sides.
 */
#include "records/forms/RecordListForms.h"

#include "kit/forms/Forms.h"
#include "records/forms/MovementRecordForms.h"
#include "records/forms/PointsRecordsForm.h"
#include "records/forms/THyTKInfo_Frm.h"
#include "records/forms/Tchongmoneyck_frm.h"
#include "records/forms/Thy_ck_frm.h"
#include "records/forms/Thytk_frm.h"
#include "records/forms/Tjz_ck_frm.h"

namespace records::forms
{

void registerRecordListForms()
{
    kit::registerPlainForm<Tchongmoneyck_frm>(QStringLiteral("Tchongmoneyck_frm"));
    kit::registerPlainForm<Tjz_ck_frm>(QStringLiteral("Tjz_ck_frm"));
    kit::registerPlainForm<Thy_ck_frm>(QStringLiteral("Thy_ck_frm"));
    kit::registerPlainForm<Thytk_frm>(QStringLiteral("Thytk_frm"));
    kit::registerPlainForm<Tck_cardoperate_frm>(QStringLiteral("Tck_cardoperate_frm"));
    kit::registerPlainForm<Tdhsp_ck_frm>(QStringLiteral("Tdhsp_ck_frm"));
    kit::registerPlainForm<Taddjf_ck_frm>(QStringLiteral("Taddjf_ck_frm"));
    kit::registerPlainForm<Tchongsp_xsck_frm>(QStringLiteral("Tchongsp_xsck_frm"));
    kit::registerPlainForm<Tchongsp_xxck_frm>(QStringLiteral("Tchongsp_xxck_frm"));
    // The refund detail needs the options its opener passes, so its factory hands them to the
    // constructor; the plain forms above are built from a parent alone.
    kit::registerForm(
        QStringLiteral("THyTKInfo_Frm"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            return std::make_unique<THyTKInfo_Frm>(options, parent);
        });
}

} // namespace records::forms
