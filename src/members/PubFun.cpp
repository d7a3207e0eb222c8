/*
 * Answers questions about card kinds and grades, whose point ranges lie in the columns JFXX and
 * JFSX of hycard and DJJF. The range checks turn their texts into numbers, read the table's bands
 * afresh and leave the decision to the band rules in members. Most failures come back as a value,
 * lookupError or -1, but GetGradeDiscount lets core::SqlError through, so its callers must handle
 * it.
 */
#include "members/PubFun.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/NumberParse.h"
#include "members/Bands.h"

#include <QVariant>
#include <optional>

namespace PubFun
{

namespace
{
// Every band of the table, by lower bound; ties keep the order of adding.
QList<members::Band> readBands(Tdm& dm, const QString& table, const QString& nameField)
{
    // Table and column names cannot be bound as values, so they are pasted in; the callers here
    // pass only fixed names.
    QSqlQuery rows = core::runQuery(dm.database(), QStringLiteral("select %1, JFXX, JFSX from %2 "
                                                                  "order by JFXX, id")
                                                       .arg(nameField, table));
    QList<members::Band> bands;
    while (rows.next())
        bands.append(
            {rows.value(0).toString(), rows.value(1).toDouble(), rows.value(2).toDouble()});
    return bands;
}

// Shared by both range checks. A bound that is no number gives lookupError before the table is
// read, and so does a failed query; callers therefore need no try block for SQL errors.
QString checkRange(Tdm& dm, const QString& table, const QString& nameField, const QString& upper,
                   const QString& lower, const QString& editedName)
{
    const std::optional<double> u = kit::parseNumber(upper);
    const std::optional<double> l = kit::parseNumber(lower);
    if (!u || !l)
        return lookupError;
    try {
        return members::bandConflict(readBands(dm, table, nameField), *u, *l, editedName);
    } catch (const core::SqlError&) {
        return lookupError;
    }
}
} // namespace

GradeDiscount GetGradeDiscount(Tdm& dm, const QString& grade)
{
    QSqlQuery row = core::runQuery(
        dm.database(),
        QStringLiteral("select XFDX, XFZK from DJJF where HYDJ = ? order by id limit 1"), {grade});
    GradeDiscount result;
    // Without a row the defaults of GradeDiscount stand: spending from 0 and a factor of 1.
    if (row.next()) {
        result.minSpending = row.value(0).toDouble();
        result.discount = row.value(1).toDouble();
    }
    return result;
}

QString CheckCardKindRange(Tdm& dm, const QString& upper, const QString& lower,
                           const QString& editedName)
{
    return checkRange(dm, QStringLiteral("hycard"), QStringLiteral("kaleixing"), upper, lower,
                      editedName);
}

QString CheckGradeRange(Tdm& dm, const QString& upper, const QString& lower,
                        const QString& editedName)
{
    return checkRange(dm, QStringLiteral("DJJF"), QStringLiteral("HYDJ"), upper, lower, editedName);
}

QString GetCardKindByPoints(Tdm& dm, const QString& points, const QString& currentKind)
{
    const std::optional<double> total = kit::parseNumber(points);
    if (!total)
        return lookupError;
    try {
        QSqlQuery row = core::runQuery(
            dm.database(),
            QStringLiteral("select kaleixing, JFXX, JFSX from hycard where kaleixing = ? "
                           "order by id limit 1"),
            {currentKind});
        // Stays empty when no card kind has the name in currentKind, so bandForPoints can tell a
        // missing kind from one with the bounds 0 and 0.
        std::optional<members::Band> current;
        if (row.next())
            current = members::Band{row.value(0).toString(), row.value(1).toDouble(),
                                    row.value(2).toDouble()};
        // Ends the first select before readBands runs the next one on the same connection.
        row.finish();
        return members::bandForPoints(
            readBands(dm, QStringLiteral("hycard"), QStringLiteral("kaleixing")), *total,
            currentKind, current);
    } catch (const core::SqlError&) {
        return lookupError;
    }
}

QString rangeRefusal(const QString& checkResult)
{
    if (checkResult == lookupError)
        return QStringLiteral("数据库打开错误，数据保存失败！");
    return checkResult;
}

int GetCardKindId(Tdm& dm, const QString& name)
{
    try {
        QSqlQuery row = core::runQuery(
            dm.database(),
            QStringLiteral("select id from hycard where kaleixing = ? order by id limit 1"),
            {name});
        // A missing kind and a failed query both give -1, so a caller cannot tell them apart.
        return row.next() ? row.value(0).toInt() : -1;
    } catch (const core::SqlError&) {
        return -1;
    }
}

} // namespace PubFun
