/*
 * Holds the one logged-in operator of the process and answers what he may do. setCurrentOperator
 * stores a copy that the checks read, so changes to the caller's object have no effect on them.
 */
#include "core/Operator.h"

#include <optional>
#include <stdexcept>

namespace
{
std::optional<Tlog>& loggedIn()
{
    static std::optional<Tlog> value;
    return value;
}
} // namespace

bool Tlog::allows(int number) const
{
    if (isAdministrator())
        return true;
    // Rights count from 1 and characters from 0, so right 3 is read at index 2; a number outside
    // the string is denied.
    return number >= 1 && number <= qxext.size() && qxext.at(number - 1) == QLatin1Char('1');
}

QString Tlog::paddedRights(const QString& stored, bool columnExists)
{
    if (!columnExists)
        return QString(rightsLength, QLatin1Char('0'));
    QString rights = stored;
    if (rights.size() < rightsLength)
        rights += QString(rightsLength - rights.size(), QLatin1Char('0'));
    return rights;
}

bool hasLoggedIn()
{
    return loggedIn().has_value();
}

const Tlog& currentOperator()
{
    // Callers must ask hasLoggedIn first, as the checks below do.
    if (!loggedIn())
        throw std::logic_error("no operator has logged in");
    return *loggedIn();
}

void setCurrentOperator(const Tlog& op)
{
    loggedIn() = op;
}

void clearCurrentOperator()
{
    loggedIn().reset();
}

core::Outcome rightCheck(int number)
{
    if (hasLoggedIn() && currentOperator().allows(number))
        return core::Outcome::ok();
    return core::Outcome::refused(QStringLiteral("您没有权限操作此选项"));
}

core::Outcome deleteCheck()
{
    if (hasLoggedIn() && currentOperator().mayDelete())
        return core::Outcome::ok();
    return core::Outcome::refused(QStringLiteral("您没有对数据进行删除的权限"));
}

bool isAdministrator()
{
    return hasLoggedIn() && currentOperator().isAdministrator();
}
