#pragma once

#include <QString>
#include <functional>

class Tdm;

// Member passwords in hy.mm: empty = no password. A password the program
// sets is stored as a salted one-way hash; a stored value not in that form
// is an older database's clear text and still counts.
namespace members
{

// The text to store for a password the operator typed: empty stays empty.
QString hashMemberPassword(const QString& typed);

// Exact, with regard to case: a hash is verified, clear text compared as it is.
bool memberPasswordMatches(const QString& stored, const QString& typed);

// Answers whether a typed text is the member's password. The password
// dialog gets only this, never the stored value.
using PasswordChecker = std::function<bool(const QString& typed)>;

// The checker for one member, reading hy.mm once; an empty function when the
// member has no password (or no row), so that no dialog is needed. A right
// entry of an older database's clear text replaces it in hy.mm by its hash,
// in a transaction of its own; when that cannot be stored the entry still
// counts and the failure goes to the log. Throws core::SqlError.
PasswordChecker memberPasswordChecker(Tdm& dm, int memberId);

} // namespace members
