#include "members/Bands.h"

#include "kit/NumberParse.h"

namespace members
{

namespace
{
QString lowerInside(const QString& name)
{
    return QStringLiteral("积分下线在") + name + QStringLiteral("的区间里");
}
QString upperInside(const QString& name)
{
    return QStringLiteral("积分上线在") + name + QStringLiteral("的区间里");
}
} // namespace

QString bandConflict(const QList<Band>& byLower, double upper, double lower,
                     const QString& editedName)
{
    const bool open = upper == noUpperBound;
    for (const Band& row : byLower) {
        if (!editedName.isEmpty() && row.name.compare(editedName, Qt::CaseInsensitive) == 0)
            continue;
        if (row.upper == noUpperBound) {
            if (open)
                return QStringLiteral("您已经有最大上线了，不能在增加最大上线");
            if (lower >= row.lower)
                return lowerInside(row.name);
            // A band below an open one must end before it starts, or a
            // points total in both would land in whichever band is met first.
            if (upper >= row.lower)
                return upperInside(row.name);
            continue;
        }
        if (open) {
            if (lower <= row.upper)
                return lowerInside(row.name);
            continue;
        }
        if (row.lower <= lower && lower <= row.upper)
            return lowerInside(row.name);
        if (row.lower <= upper && upper <= row.upper)
            return upperInside(row.name);
        if (row.lower >= lower && upper >= row.upper)
            return QStringLiteral("新增区间包含了") + row.name;
    }
    return {};
}

QString bandForPoints(const QList<Band>& byLower, double points, const QString& currentName,
                      const std::optional<Band>& current)
{
    // A kind is left only once its upper bound is reached; an unknown current
    // kind counts as bounded at 0.
    const double currentUpper = current ? current->upper : 0;
    if (points < currentUpper)
        return current ? current->name : currentName;

    QString result = currentName;
    const Band* previous = nullptr;
    for (const Band& row : byLower) {
        if (row.lower > points) {
            if (previous)
                result = previous->name;
            return result;
        }
        if (row.upper == noUpperBound || points <= row.upper)
            return row.name;
        // Above this band: it holds for now, a later band may take over.
        result = row.name;
        previous = &row;
    }
    return result;
}

QString checkBoundsInput(const QString& lower, const QString& upper)
{
    // Text that is no number reads as -2, which neither bound may be.
    constexpr double unreadable = -2;
    const double l = kit::numberOr(lower, unreadable);
    const double u = kit::numberOr(upper, unreadable);
    if (l < 0 || u == unreadable)
        return QStringLiteral("输入的上下线有误");
    if (u != noUpperBound && u <= l)
        return QStringLiteral("上线积分不能小于下线积分");
    return {};
}

} // namespace members
