/*
 * Fills combo boxes from the database and edits a comma-separated list in a small dialog. The two
 * staff pickers share one convention: a box's index is also the index into staffIds, so both must
 * keep the same order and length.
 */
#include "core/forms/SharedForms.h"

#include "core/Operator.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Shared
{

// Appends to what the box already holds; the value field becomes the item's user data. An empty
// result leaves the selection alone, and an SqlError goes to the caller.
void FillComboFromQuery(Tdm& dm, QComboBox* combo, const QString& sql, const QString& textField,
                        const QString& valueField, const QVariantList& binds)
{
    QSqlQuery query = core::runQuery(dm.database(), sql, binds);
    bool any = false;
    while (query.next()) {
        combo->addItem(query.value(textField).toString().trimmed(),
                       query.value(valueField).toString().trimmed());
        any = true;
    }
    if (any)
        combo->setCurrentIndex(0);
}

// Shows one item per line. commaText is both input and result, and is written only after OK, so
// cancelling leaves it unchanged.
bool EditListDialog(const QString& caption, const QString& prompt, QString& commaText,
                    QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("EditListDialog"));
    dialog.setWindowTitle(caption);
    dialog.setFixedSize(180, 140);
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* top = new QLabel(prompt, &dialog);
    top->setFixedHeight(30);
    auto* memo = new QPlainTextEdit(&dialog);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setPlainText(splitCommaText(commaText).join(QLatin1Char('\n')));
    memo->moveCursor(QTextCursor::End);

    auto* bottom = new QWidget(&dialog);
    bottom->setFixedHeight(35);
    auto* ok = new QPushButton(QStringLiteral("确定"), bottom);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    ok->move(10, 5);
    auto* cancel = new QPushButton(QStringLiteral("取消"), bottom);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->move(90, 5);
    ok->setFixedWidth(75);
    cancel->setFixedWidth(75);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(memo, 1);
    layout->addWidget(bottom);
    memo->setFocus();

    if (kit::runModal(dialog) != QDialog::Accepted)
        return false;
    commaText = joinCommaText(memo->toPlainText().split(QLatin1Char('\n')));
    return true;
}

// Expects empty boxes, since names are appended and must line up with staffIds. Returns the chosen
// index, or -1 when nobody is logged in, the operator has no listed staff member or the lookup
// fails.
int FillHandlerPicker(Tdm& dm, QComboBox* handler, QStringList& staffIds, QComboBox* alsoNamed)
{
    QStringList names;
    int staffId = 0;
    try {
        LoadStaffLists(dm, staffIds, names);
        if (hasLoggedIn())
            staffId = QueryInteger(dm, QStringLiteral("select ywyid from log where id = ?"),
                                   {currentOperator().id});
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    handler->addItems(names);
    if (alsoNamed)
        alsoNamed->addItems(names);
    // With staffIds 3, 7, 9 and ywyid 7 the index is 1 and the box is locked to that person; at -1
    // it stays enabled for a choice by hand.
    const int index = staffId == 0 ? -1 : int(staffIds.indexOf(QString::number(staffId)));
    handler->setCurrentIndex(index);
    handler->setEnabled(index < 0);
    return index;
}

// An id of 0 or one not in staffIds falls back to the first entry, or to no selection when the
// list is empty.
void SelectConsultant(QComboBox* consultant, const QStringList& staffIds, int consultantId)
{
    const int index = consultantId == 0 ? -1 : int(staffIds.indexOf(QString::number(consultantId)));
    consultant->setCurrentIndex(index >= 0 ? index : (staffIds.isEmpty() ? -1 : 0));
}

} // namespace Shared
