#pragma once

#include <QDateTime>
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

// The line the system log keeps for each refused try.
inline const QString failedLogin = QStringLiteral("登录失败");
inline const QString failedUnknownName = QStringLiteral("登录失败：没有这个用户名");

struct Result {
    bool ok = false;
    QString message; // "您输入的密码有错误" when refused
};

// Checks the name (without regard to case) and the password. On success:
// a clear-text password is replaced by its hash, table record is created when
// missing, the line "登录系统" is written, and the operator becomes the
// current one. A refused try is written to the system log (under the
// operator it named, or nobody for a name no operator has; the typed name is
// never written, it may be a password typed into the wrong box). Throws
// core::SqlError on a database error; then nobody is logged in.
Result logIn(Tdm& dm, const QString& name, const QString& password);

// Refused tries in a row at one login form: from the third on, each makes
// the next one wait twice as long as the one before (2 s, 4 s, 8 s … at
// most a minute), so guessing a password by trying is slow. A success
// starts again from nothing.
class Attempts
{
public:
    // Whole seconds still to wait at `now`; 0 when a try may be made.
    int waitSeconds(const QDateTime& now) const;
    void failed(const QDateTime& now);
    void succeeded();
    int failures() const { return m_failures; }

private:
    int m_failures = 0;
    QDateTime m_nextTry;
};

inline const QString waitBeforeTrying = QStringLiteral("登录失败次数过多，请%1秒后再试");

} // namespace login
