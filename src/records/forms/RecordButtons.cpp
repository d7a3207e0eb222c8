/*
 * Builds a list form's buttons from one list of specs, the caller's first and the two print
 * buttons last, so all are created and connected in the same loop.
 */
#include "records/forms/RecordButtons.h"

#include "grid/LookupForm.h"
#include "kit/forms/PlainButton.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace records::forms
{

void addRecordButtons(grid::LookupForm& form, const grid::ListReport& printout,
                      const QList<RecordButton>& own)
{
    // The lambdas run long after this call, so they capture this pointer and a copy of printout,
    // not the reference parameters.
    grid::LookupForm* list = &form;
    QList<RecordButton> buttons = own;
    buttons << RecordButton{QStringLiteral("btnPrint"), QStringLiteral("打印"),
                            [list, printout] { grid::printList(*list->grid(), printout, list); }}
            << RecordButton{QStringLiteral("btnDesign"), QStringLiteral("设计"),
                            [list, printout] { grid::designList(*list->grid(), printout, list); }};
    for (const RecordButton& spec : buttons) {
        QPushButton* button =
            kit::plainButton(list, {.objectName = spec.objectName, .caption = spec.caption});
        list->buttonBar()->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, list, spec.action);
    }
}

} // namespace records::forms
