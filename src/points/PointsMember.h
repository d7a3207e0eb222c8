#pragma once

#include "core/Outcome.h"
#include "sales/WriteContext.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// Points given or exchanged by hand change the member's current points
// (hy.jifen) only: never his accumulated points (LeiJJF) nor his card kind.
namespace points
{

inline const QString notAdded = QStringLiteral("添加失败");
// The note column holds 200 characters.
inline constexpr int noteLength = 200;
inline const QString noteTooLong = QStringLiteral("备注里边可以写200个字");

// The member as both forms show him.
struct PointsMember {
    int id = 0;
    QString cardno;
    QString mingcheng;
    int cardKindId = 0;
    QString bkriqi;    // "yyyy-MM-dd"
    double jifen = 0;  // NULL reads as 0
    QString personsex; // car type
};

// The member's row, or nothing when there is none of that id. Throws core::SqlError.
std::optional<PointsMember> loadPointsMember(const QSqlDatabase& db, int memberId);

// What a save refuses before it starts: a note beyond noteLength.
core::Outcome noteCheck(const QString& note);
// Inside a road's transaction: the member passes the full guard as he
// stands now (the form's guard ran when it opened). Throws core::SqlError.
core::Outcome guardNow(const sales::WriteContext& context, int memberId);

} // namespace points
