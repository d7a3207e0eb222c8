#pragma once

#include "core/Outcome.h"
#include "workbook/ColumnMapping.h"

#include <QDate>
#include <QStringList>
#include <functional>

class Tdm;

// The member import: every sheet row after the title row becomes a member
// of one card kind.
namespace members
{

// The fields a sheet column can be mapped to, in the pick list's order.
// "mm" is offered but stored by no row: a password from a spreadsheet would
// be kept in the clear, so imported members get none.
inline const QStringList memberImportKeys{QStringLiteral("mingcheng"), QStringLiteral("cardno"),
                                          QStringLiteral("jifen"),     QStringLiteral("bkriqi"),
                                          QStringLiteral("mm"),        QStringLiteral("dianhua"),
                                          QStringLiteral("dizhi"),     QStringLiteral("area"),
                                          QStringLiteral("buyfirst"),  QStringLiteral("ye")};
inline const QStringList memberImportRequired{QStringLiteral("mingcheng"),
                                              QStringLiteral("cardno")};

inline const QString noCardKindChosen = QStringLiteral("没有选择正确的会员卡类型，不能继续");
inline const QString importCardKindGone = QStringLiteral("所选会员卡类型已不存在，请重新选择");

struct MemberImport {
    const workbook::Sheet& sheet;
    const workbook::Mapping& mapping;
    const QList<workbook::ImportField>& fields; // for the captions refusals name
    int cardKindId = 0;
    QDate today; // for dates that are missing or no date
};

// Appends one hy row per sheet row from 1 on (rows blank in every cell
// skipped), all of the card kind, as read inside the transaction, and
// state 0; numbers that are no number count as 0, a negative balance or
// points are refused. One transaction: a refused cell or a failed row names
// the sheet row and leaves the database as it was. Calls `progress` after
// each sheet row with the rows done. Gives the members added; an imported
// balance gets no opening row.
core::Result<int> importMembers(Tdm& dm, const MemberImport& import,
                                const std::function<void(int)>& progress = {});

} // namespace members
