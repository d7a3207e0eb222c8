#pragma once

#include <QString>
#include <QStringList>

namespace report
{

// The file names of the templates that ship with the program ("提货单.fr3", …).
QStringList defaultTemplateNames();
// The text of one shipped template; empty for a name that is not shipped.
QString defaultTemplateText(const QString& name);

// Copies the shipped templates into `reportFolder` (made when missing). A file
// that is already there is kept as it is: a shop's own design is never lost.
// False with the reason in `error` when a folder or file could not be written.
bool installDefaultTemplates(const QString& reportFolder, QString* error = nullptr);

} // namespace report
