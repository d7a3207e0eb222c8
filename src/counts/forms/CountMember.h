#pragma once

#include "kit/forms/Forms.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QWidget;
class Tdm;

namespace counts::forms
{

// The member as the member page or the member list hands him over: his
// columns, memberId, cardKindId and consultantId.
struct CountMember {
    int id = 0;
    int cardKindId = 0;
    int consultantId = 0;
    QString cardNo{}, name{}, issued{}, phone{}, address{}, description{}, carType{};
    double balance = 0;  // ye
    double vouchers = 0; // DaiJQ
};
CountMember memberFrom(const kit::FormOptions& options);

// The six member boxes (edthycardno, edthymingcheng, edthybkriqi,
// edtdianhua, edtdizhi, edtarea; the hidden edtSex) under their [hy]
// captions with "：".
QGroupBox* memberBox(Tdm& dm, const CountMember& member, QWidget* parent);

// A [hy] caption with "：" appended.
QString memberCaption(Tdm& dm, const char* key, const char* fallback);

// "是否直接打印" (sCheckBox1) from the [option] switch `key`, written back
// as soon as it is clicked (a failed write is told).
QCheckBox* printSwitch(Tdm& dm, const QString& key, bool fallback, QWidget* parent);
// "打印设计" (sBitBtn3): the designer on `templateName`.
QPushButton* designButton(const QString& templateName, QWidget* parent);

} // namespace counts::forms
