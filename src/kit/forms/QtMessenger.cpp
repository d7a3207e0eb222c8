/*
 * Turns a question in the program's own terms into a modal QMessageBox, and the pressed button
 * back into an Answer. Button set and severity are mapped to Qt's values first; then the box is
 * built, its buttons are relabelled, and it runs.
 */
#include "kit/forms/QtMessenger.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace kit
{

Answer QtMessenger::ask(const QString& text, const QString& caption, Buttons buttons,
                        Severity severity)
{
    QMessageBox::StandardButtons standard = QMessageBox::Ok;
    switch (buttons) {
    case Buttons::Ok:
        standard = QMessageBox::Ok;
        break;
    case Buttons::OkCancel:
        standard = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case Buttons::YesNo:
        standard = QMessageBox::Yes | QMessageBox::No;
        break;
    case Buttons::YesNoCancel:
        standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    }
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (severity) {
    case Severity::Information:
        icon = QMessageBox::Information;
        break;
    case Severity::Warning:
        icon = QMessageBox::Warning;
        break;
    case Severity::Error:
        icon = QMessageBox::Critical;
        break;
    case Severity::Question:
        icon = QMessageBox::Question;
        break;
    }
    QMessageBox box(icon, caption, text, standard, QApplication::activeWindow());
    // Qt ships no Chinese button texts here; the operator reads these.
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Ok, "确定"},
        {QMessageBox::Cancel, "取消"},
        {QMessageBox::Yes, "是(&Y)"},
        {QMessageBox::No, "否(&N)"}};
    // button() gives null for a standard button the box was not built with, so one table serves
    // all button sets: for YesNo the Ok and Cancel rows are skipped.
    for (const auto& [which, label] : captions)
        if (QAbstractButton* b = box.button(which))
            b->setText(QString::fromUtf8(label));
    // Escape counts as the box's escape button: Cancel where there is one, No for YesNo, Ok when
    // it stands alone.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

} // namespace kit
