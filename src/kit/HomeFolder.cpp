/*
 * Looks the folder up anew on each call: first the path given to setHomeFolder(), then HYPOS_HOME,
 * then the executable's folder.
 */
#include "kit/HomeFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace kit
{

namespace
{
QString& overridden()
{
    static QString path;
    return path;
}
} // namespace

QString homeFolder()
{
    if (!overridden().isEmpty())
        return overridden();
    const QString fromEnv = qEnvironmentVariable("HYPOS_HOME");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    return QCoreApplication::applicationDirPath();
}

void setHomeFolder(const QString& path)
{
    // An empty path lifts the override, so the environment decides again.
    overridden() = path.isEmpty() ? QString() : QDir::cleanPath(path);
}

QString homeFile(const QString& relative)
{
    return homeFolder() + QLatin1Char('/') + relative;
}

} // namespace kit
