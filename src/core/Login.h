#pragma once

#include <QString>
#include <QStringList>

class Tdm;

// Logging an operator in against table log.
namespace login
{

// An operator's password is compared with its latin letters in upper case,
// so that form is what gets hashed. An empty password stays empty.
QString hashPassword(const QString& typed);
// A stored hash is verified; any other stored value is an older database's
// clear text, compared without regard to latin case.
bool passwordMatches(const QString& stored, const QString& typed);

// The login names in the order of their ids.
QStringList operatorNames(Tdm& dm);

struct Result {
    bool ok = false;
    QString message; // "您输入的密码有错误" when refused
};

// Checks the name (without regard to case) and the password. On success:
// a clear-text password is replaced by its hash, table record is created when
// missing, the line "登录系统" is written, and the operator becomes the
// current one. Throws core::SqlError on a database error; then nobody is
// logged in and nothing is written.
Result logIn(Tdm& dm, const QString& name, const QString& password);

} // namespace login
