#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QDialog;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace core
{
class Outcome;
}

namespace devices::forms
{

// A fixed list showing `stored`, or its first entry when `stored` is none of them.
QComboBox* fixedList(QWidget* parent, const QString& objectName, const QStringList& entries,
                     const QString& stored);
// A box for a code or key: what it holds is shown masked.
QLineEdit* secretBox(QWidget* parent, const QString& objectName, const QString& text);

// What both set-up forms are made of below their fields: RzBitBtn3
// "读写卡", Button10 "保存", Button11 "取消" (closes the form) and a status
// line with `status`. Lays out the dialog with `fields` above them.
struct SetupButtons {
    QPushButton* save;
    QPushButton* cancel;
    QPushButton* cardWriter;
};
SetupButtons setupLayout(QDialog& dialog, QGridLayout* fields, const QString& status);

// Tells how a step went: `success`, or why it did not go through.
void tellOutcome(const core::Outcome& outcome, const QString& success);

} // namespace devices::forms
