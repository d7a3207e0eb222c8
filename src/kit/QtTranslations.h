#pragma once

class QCoreApplication;

namespace kit
{

// Installs Qt's own Chinese texts (qtbase_zh_CN, from the distribution's
// Qt translations) on `app`, so the file picker, the print dialog and the
// standard buttons speak the program's language. False when the file is
// missing: those dialogs then stay in English.
bool installQtTranslations(QCoreApplication& app);

} // namespace kit
