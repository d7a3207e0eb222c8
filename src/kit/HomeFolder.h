#pragma once

#include <QString>

namespace kit
{

// The folder "beside the program": data/, report/, pic/ and the ini files live
// here. HYPOS_HOME overrides the executable's folder so that an installed
// program can keep its data in the user's folder and tests can use a temporary one.
QString homeFolder();
void setHomeFolder(const QString& path);

// A path inside the home folder; `relative` uses "/" separators.
QString homeFile(const QString& relative);

} // namespace kit
