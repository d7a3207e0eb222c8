#pragma once

#include "devices/CardWriting.h"

class QDialog;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace devices::forms
{

// The layout both card writers share: which card lies on the reader
// (RzRadioGroup1: "新卡", the default, or "已发售的卡"), the number to write
// (Edit1, Button2 "4、写入卡号"), the number read back (Edit2, Button3
// "5、读出卡号") and RzBitBtn1 "关闭", which closes the writer.
struct CardWriterControls {
    QRadioButton* newCard = nullptr;
    QRadioButton* issuedCard = nullptr;
    QLineEdit* number = nullptr;
    QPushButton* write = nullptr;
    QLineEdit* readBack = nullptr;
    QPushButton* read = nullptr;
    QPushButton* close = nullptr;
    QVBoxLayout* layout = nullptr;

    CardIssue issue() const;
};
CardWriterControls buildCardWriter(QDialog& dialog);

// The writers' questions, asked through the messenger.
Confirm askOperator();

} // namespace devices::forms
