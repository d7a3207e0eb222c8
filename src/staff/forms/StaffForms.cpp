/*
 * Ties two form ids to factories that build the matching dialog under the given parent and hand
 * over its ownership; the form options are ignored.
 */
#include "staff/forms/StaffForms.h"

#include "kit/forms/Forms.h"
#include "staff/forms/Tywy_tc_frm.h"
#include "staff/forms/Tzy_frm.h"

namespace staff::forms
{

void registerStaffForms()
{
    // The id must match the one callers use to open the form.
    kit::registerForm(QStringLiteral("Tzy_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Tzy_frm>(parent);
                      });
    kit::registerForm(QStringLiteral("Tywy_tc_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Tywy_tc_frm>(parent);
                      });
}

} // namespace staff::forms
