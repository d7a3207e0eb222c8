#pragma once

#include <QtGlobal>

namespace core
{

// Points as a whole number, the one way every road rounds them (the sale's
// accumulated points, the upgrade's fill of hy.LeiJJF): the four-decimal value
// first, then half to even, so 14.5 gives 14, 15.5 gives 16 and -2.5 gives -2.
// Worked in whole ten-thousandths: no floating-point mode can change it.
qint64 wholePoints(double points);

// The accumulated points a member starts from: his points made whole, never
// below 0. A new member gets them as he is added (by hand or by an import);
// databases of an earlier version get them once from the upgrade.
qint64 startingAccumulated(double points);

} // namespace core
