#pragma once

#include "grid/ListPrinting.h"

#include <QList>
#include <QString>
#include <functional>

namespace grid
{
class LookupForm;
}

namespace records::forms
{

// A button of a record list ahead of "打印" and "设计".
struct RecordButton {
    QString objectName;
    QString caption;
    std::function<void()> action;
};

// The list's own buttons, then "打印" (btnPrint) and "设计" (btnDesign) on
// the list's template, in the form's button bar.
void addRecordButtons(grid::LookupForm& form, const grid::ListReport& printout,
                      const QList<RecordButton>& own = {});

} // namespace records::forms
