#pragma once

#include <QString>

class Tdm;

// The shared look-ups on card kinds (hycard) and member grades (DJJF).
namespace PubFun
{

// What a look-up gives when it fails (the table cannot be read, a number
// that is none).
inline const QString lookupError = QStringLiteral("ERROR错误");

struct GradeDiscount {
    double minSpending = 0; // XFDX
    double discount = 1;    // XFZK
};

// The first grade of that name, or 0 and 1 when there is none.
// Throws core::SqlError.
GradeDiscount GetGradeDiscount(Tdm& dm, const QString& grade);

// Whether the band from `lower` to `upper` (texts; -1 = no upper bound) is
// free among the card kinds, skipping the kind named `editedName` (empty
// when adding): an empty text, the message to show, or lookupError.
QString CheckCardKindRange(Tdm& dm, const QString& upper, const QString& lower,
                           const QString& editedName);
// The same over the member grades.
QString CheckGradeRange(Tdm& dm, const QString& upper, const QString& lower,
                        const QString& editedName);

// The card kind a member with `points` (text) should carry, now carrying
// `currentKind`; lookupError when the look-up fails, and the caller then
// keeps the member's kind.
QString GetCardKindByPoints(Tdm& dm, const QString& points, const QString& currentKind);

// What the editors show for a band check's result: the look-up's failure as
// "数据库打开错误，数据保存失败！", any other text unchanged.
QString rangeRefusal(const QString& checkResult);

// hycard.id of the first kind of that name, -1 when none or on failure.
int GetCardKindId(Tdm& dm, const QString& name);

} // namespace PubFun
