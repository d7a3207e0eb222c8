/*
 * Lists, reads and installs the report templates built into the program as Qt resources. Reading
 * and installing take file names relative to one resource folder, the form in which the listing
 * gives them.
 */
#include "report/DefaultTemplates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace report
{

namespace
{
const QString& resourceFolder()
{
    static const QString folder = QStringLiteral(":/report/templates");
    return folder;
}
} // namespace

QStringList defaultTemplateNames()
{
    return QDir(resourceFolder()).entryList(QDir::Files, QDir::Name);
}

QString defaultTemplateText(const QString& name)
{
    QFile file(resourceFolder() + QLatin1Char('/') + name);
    // A name with a slash could point outside the folder itself, so it gets the same empty text as
    // an unknown one.
    if (name.contains(QLatin1Char('/')) || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

bool installDefaultTemplates(const QString& reportFolder, QString* error)
{
    QDir folder(reportFolder);
    // "." makes the folder itself with any missing parents, and succeeds when it already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        if (error)
            *error = QStringLiteral("无法创建文件夹 %1").arg(reportFolder);
        return false;
    }
    for (const QString& name : defaultTemplateNames()) {
        const QString target = folder.filePath(name);
        if (QFileInfo::exists(target))
            continue;
        QFile source(resourceFolder() + QLatin1Char('/') + name);
        // Copies of resources are read-only; the designer must be able to save them.
        if (!source.copy(target) ||
            !QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                               QFile::ReadOther)) {
            if (error)
                *error = QStringLiteral("无法写入文件 %1：%2").arg(target, source.errorString());
            // Stops at the first failure. Templates copied before it stay, and a later call skips
            // them.
            return false;
        }
    }
    return true;
}

} // namespace report
