#pragma once

#include <QList>
#include <QString>
#include <optional>

// Points bands of card kinds (hycard) and member grades (DJJF): a lower and
// an upper bound, both included; an upper bound of -1 means none.
namespace members
{

constexpr double noUpperBound = -1;

struct Band {
    QString name;
    double lower = 0;
    double upper = 0;
};

// Whether a new band [lower, upper] may join `byLower` (the stored bands
// ordered by their lower bound), skipping the band named `editedName`: an
// empty text, or the message of the first band it runs into. No two bands
// share a point, an open band included: a bounded band below an open one
// ends before the open one starts.
QString bandConflict(const QList<Band>& byLower, double upper, double lower,
                     const QString& editedName);

// The band a points total belongs in, for a member now in `current` (its
// stored band, nullopt when no band has the current name): the current band
// is kept while the points are below its upper bound; otherwise the band
// that holds the points, in a gap or above all bands the highest band below
// them, and below the first band `currentName` unchanged.
QString bandForPoints(const QList<Band>& byLower, double points, const QString& currentName,
                      const std::optional<Band>& current);

// The editor checks of typed bounds, shared by card kinds and grades: the
// lower bound a number of 0 or more, the upper bound a number, and above the
// lower one unless it is -1. An empty text when they pass.
QString checkBoundsInput(const QString& lower, const QString& upper);

} // namespace members
