#pragma once

#include "core/Shared.h"

#include <QStringList>

class QComboBox;
class QWidget;

// The shared routines that fill or open widgets.
namespace Shared
{

// Appends each row's trimmed text field as an item with the trimmed value
// field as its data; items already in the box stay in front. Selects the
// first item when the query returned a row. Throws core::SqlError.
void FillComboFromQuery(Tdm& dm, QComboBox* combo, const QString& sql, const QString& textField,
                        const QString& valueField, const QVariantList& binds = {});

// A small modal dialog (objectName "EditListDialog") with a memo holding the
// comma text one entry a line. On "确定" the lines go back into `commaText`
// and the result is true.
bool EditListDialog(const QString& caption, const QString& prompt, QString& commaText,
                    QWidget* parent = nullptr);

// Fills the handler box (and `alsoNamed`, when given) with the staff list,
// their ids into `staffIds`. An operator who is a staff member is picked and
// the box locked, so his work names him and nobody else; otherwise nobody is
// picked. A database error is shown. Returns the picked index, or -1.
int FillHandlerPicker(Tdm& dm, QComboBox* handler, QStringList& staffIds,
                      QComboBox* alsoNamed = nullptr);

// The consultant box at the member's consultant when he is one of
// `staffIds`, else at the first of the staff (nobody when there is none).
void SelectConsultant(QComboBox* consultant, const QStringList& staffIds, int consultantId);

} // namespace Shared
