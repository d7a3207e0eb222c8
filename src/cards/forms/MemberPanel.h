#pragma once

#include "cards/MemberRecharge.h"
#include "core/forms/SharedForms.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QWidget;
class Tdm;

// What the forms that credit a member show of him and ask of the staff:
// the member recharge and the package sale.
namespace cards::forms
{

// A box the form fills and the operator only reads.
QLineEdit* readOnlyBox(QWidget* parent, const char* name, const QString& text = {});

// "会员信息": card number, name, issue date, phone, address and description,
// read-only under their [hy] captions (and the car type, kept hidden).
QWidget* memberPanel(Tdm& dm, const RechargeMember& member, QWidget* parent);

// The staff into both boxes (the handler as Shared::FillHandlerPicker
// chooses him), the member's consultant chosen, or the first of the staff
// when he has none or is not on the list.
void fillStaffPickers(Tdm& dm, QComboBox* handler, QComboBox* consultant, QStringList& staffIds,
                      int consultantId, Shared::HandlerBox box);

// The staff id a box names, or -1 for nobody chosen.
int staffIdAt(const QComboBox* picker, const QStringList& staffIds);

} // namespace cards::forms
