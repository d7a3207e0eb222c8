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

// The buttons both set-up forms end in: Button10 "保存", Button11 "取消"
// (closes the form) and RzBitBtn3 "读写卡".
struct SetupButtons {
    QPushButton* save;
    QPushButton* cancel;
    QPushButton* cardWriter;
};
SetupButtons setupButtons(QDialog& dialog);

// Tells how a set-up save went: "保存成功", or why not all of it was stored.
void showSetupSave(const core::Outcome& saved);

} // namespace devices::forms
