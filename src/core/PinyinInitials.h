#pragma once

#include <QString>

namespace THzSpell
{

// The initials typed to find a member or an article by name: one lower-case
// letter per Chinese character, letters and digits as typed, and for the few
// signs a keyboard cannot type (circled numbers, full-width forms, Greek) the
// character a user would type instead. Whatever has no such letter is left out.
QString PinyinInitials(const QString& text);

} // namespace THzSpell
