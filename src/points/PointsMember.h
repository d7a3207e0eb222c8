#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// Points given or exchanged by hand change the member's current points
// (hy.jifen) only: never his accumulated points (LeiJJF) nor his card kind.
namespace points
{

inline const QString notAdded = QStringLiteral("添加失败");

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

} // namespace points
