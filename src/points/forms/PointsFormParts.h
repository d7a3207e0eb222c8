#pragma once

#include "points/PointsMember.h"

#include <QList>
#include <QString>
#include <utility>

class QDateTimeEdit;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class Tdm;

// What the points gift and the gift exchange show alike.
namespace points::forms
{

// The member's read-only boxes: card number (the card kind id in its hint),
// name (the member id in its hint) and issue date, under the captions of
// [hy] cardno, mingcheng and bkriqi.
struct MemberBoxes {
    QList<std::pair<QString, QWidget*>> rows; // caption and box, in their order
    QLineEdit* cardno = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* issued = nullptr;
};
MemberBoxes memberBoxes(Tdm& dm, const PointsMember& member, QWidget* parent);

// A caption of [hy] `key` (or `fallback`) followed by "：".
QString memberCaption(Tdm& dm, const char* key, const char* fallback);

// The note memo "mmobz", which keeps at most noteLength characters.
QPlainTextEdit* noteMemo(QWidget* parent);
// The date box "dtpriqi": now, with its time.
QDateTimeEdit* whenBox(QWidget* parent);

// Rows of captions and controls, one under the other.
void addRows(QGridLayout* grid, const QList<std::pair<QString, QWidget*>>& rows, int& row);

// The member of `memberId`, or an empty one after an error it showed.
PointsMember loadShownMember(Tdm& dm, int memberId);

} // namespace points::forms
