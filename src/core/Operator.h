#pragma once

#include "core/Outcome.h"

#include <QString>

// The operator who logged in. Filled once by the login and kept until the
// program ends; a later change of his rights takes effect at the next start.
class Tlog
{
public:
    int id = 0;    // log.id, written into every line of the system log
    QString name;  // log.name
    QString qx;    // level: "a" administrator, "0" may delete, "1" may not
    QString qxext; // rights string: character N is '1' when right N is granted

    // Exactly "a": "A" is no administrator.
    bool isAdministrator() const { return qx == QLatin1String("a"); }
    // Right `number` (counted from 1) without a message.
    bool allows(int number) const;
    // Level "1" deletes no stored record.
    bool mayDelete() const { return qx != QLatin1String("1"); }

    // The stored rights as the login holds them: right-padded with "0" to
    // rightsLength characters (a longer value is kept whole); all "0" when the
    // database keeps no rights column.
    static QString paddedRights(const QString& stored, bool columnExists);
    static constexpr int rightsLength = 244;
};

// The logged-in operator; hasLoggedIn() tells whether there is one yet.
bool hasLoggedIn();
const Tlog& currentOperator();
void setCurrentOperator(const Tlog& op);
// For tests: forget the operator.
void clearCurrentOperator();

// The checks every guarded command runs first, refused with the text the
// operator reads ("您没有权限操作此选项", "您没有对数据进行删除的权限");
// nobody logged in is refused as well. Forms call them through hasRight()
// and checkDelete() (core/forms/OperatorChecks.h), which show the refusal.
core::Outcome rightCheck(int number);
core::Outcome deleteCheck();
// Features reserved to the administrator; no message.
bool isAdministrator();
