#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace kit
{

// The texts of a button, named so a call cannot swap them silently:
//     kit::plainButton(this, {.objectName = "btnConfirm", .caption = "确定"})
struct ButtonText {
    QString objectName; // the component name tests find it by
    QString caption;    // what the operator reads
};

// A push button that Enter never presses: in these forms Enter moves to the
// next field or searches.
QPushButton* plainButton(QWidget* parent, const ButtonText& text);

// The names of a form's "确定" and "取消" pair, btnConfirm and btnCancel
// unless the form's design names them otherwise.
struct PairNames {
    QString confirm = QStringLiteral("btnConfirm");
    QString cancel = QStringLiteral("btnCancel");
};
struct ButtonPair {
    QPushButton* confirm = nullptr;
    QPushButton* cancel = nullptr;
};

// "确定" and "取消" as plain buttons of `parent`; the form lays them out
// and connects them:
//     const auto [ok, cancel] = kit::confirmAndCancel(this, {.confirm = "btnOk"});
ButtonPair confirmAndCancel(QWidget* parent, const PairNames& names = {});

} // namespace kit
