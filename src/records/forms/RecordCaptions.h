#pragma once

#include "core/Tdm.h"

#include <QString>

namespace records::forms
{

// A column caption the shop renamed in data/sys.ini ([hy] cardno, [sp] mingcheng …).
inline QString iniCaption(const char* section, const char* key, const QString& fallback)
{
    return dm().settings().readString(QString::fromLatin1(section), QString::fromLatin1(key),
                                      fallback);
}

} // namespace records::forms
