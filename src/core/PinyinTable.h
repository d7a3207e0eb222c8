#pragma once

namespace THzSpell::detail
{

// The pinyin initial (a-z) of a Han character that GBK encodes; 0 for any other
// code point. Only the first letter of one reading is kept: that is all a search
// by initials ever looks at.
char hanInitial(char32_t codePoint);

} // namespace THzSpell::detail
