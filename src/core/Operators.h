#pragma once

#include "core/Outcome.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class QSqlDatabase;
class Tlog;

// Keeping the operators of table log: who may log in, with which password,
// deletion level and rights. Every change runs in one transaction and
// re-reads what it relies on there.
namespace operators
{

// The levels of the radio group: index 0 may delete stored records, 1 may
// not; an administrator keeps "a" and has no index.
inline constexpr int mayDeleteLevel = 0;
inline constexpr int mayNotDeleteLevel = 1;

struct OperatorRow {
    int id = 0;
    QString name;
    QString memo;
    QString qx;
    QString qxext;

    bool isAdministrator() const { return qx == QLatin1String("a"); }
    // The radio index of the level: "1" is 1, a level that is no number 0.
    int level() const;
};

struct OperatorEntry {
    int id = 0;
    QString name;
};

// What the add and modify forms hand over. An empty password on modify
// keeps the stored one.
struct OperatorInput {
    QString name;
    QString password;
    QString memo;
    int level = mayDeleteLevel;
    QSet<int> rights;
};

inline const QString duplicateName = QStringLiteral("登陆账号不能重复");
inline const QString emptyName = QStringLiteral("登陆账号不能为空");
inline const QString administratorOnly = QStringLiteral("只有管理员才能修改管理员账号");
inline const QString administratorKept = QStringLiteral("管理员账号不能删除");
inline const QString noDeleteRight = QStringLiteral("您没有对数据进行删除的权限");

// Every operator in the order of ids. Throws core::SqlError.
QList<OperatorEntry> operatorList(const QSqlDatabase& db);
// Throws core::SqlError.
std::optional<OperatorRow> loadOperator(const QSqlDatabase& db, int id);

// Whether `actor` may change `row` at all: an administrator's row is his
// account, so right 5 alone must not reach it.
core::Outcome mayChange(const Tlog& actor, const OperatorRow& row);

// Adds an operator; the new id when stored. The name must be new without
// regard to case.
core::Result<int> addOperator(const QSqlDatabase& db, const OperatorInput& input);
// Changes operator `id`. An administrator keeps "a" and every right of the
// catalogue; his row is changed only by an administrator.
core::Outcome modifyOperator(const QSqlDatabase& db, const Tlog& actor, int id,
                             const OperatorInput& input);
// Deletes operator `id`; an administrator is never deleted, and an actor of
// level "1" deletes nothing.
core::Outcome deleteOperator(const QSqlDatabase& db, const Tlog& actor, int id);

} // namespace operators
