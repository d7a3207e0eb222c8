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

namespace
{
template <typename Form> void plain(const char* id)
{
    kit::registerForm(QString::fromLatin1(id),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Form>(parent);
                      });
}
} // namespace

void registerRecordListForms()
{
    plain<Tchongmoneyck_frm>("Tchongmoneyck_frm");
    plain<Tjz_ck_frm>("Tjz_ck_frm");
    plain<Thy_ck_frm>("Thy_ck_frm");
    plain<Thytk_frm>("Thytk_frm");
    plain<Tck_cardoperate_frm>("Tck_cardoperate_frm");
    plain<Tdhsp_ck_frm>("Tdhsp_ck_frm");
    plain<Taddjf_ck_frm>("Taddjf_ck_frm");
    plain<Tchongsp_xsck_frm>("Tchongsp_xsck_frm");
    plain<Tchongsp_xxck_frm>("Tchongsp_xxck_frm");
    kit::registerForm(
        QStringLiteral("THyTKInfo_Frm"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            return std::make_unique<THyTKInfo_Frm>(options, parent);
        });
}

} // namespace records::forms
