#include "HomeLayout.h"

#include "core/schema/InitialDatabase.h"
#include "report/DefaultTemplates.h"

#include <QDir>
#include <QFileInfo>

bool layOutHome(const QString& home, const QString& adminPassword, QString* error)
{
    QDir root(home);
    for (const char* folder : {"data", "report", "pic", "HyPhoto", "txt"}) {
        if (!root.mkpath(QString::fromLatin1(folder))) {
            *error = QStringLiteral("无法创建文件夹 %1").arg(root.filePath(QString::fromLatin1(folder)));
            return false;
        }
    }
    // Templates a newer version ships are added beside the shop's own designs.
    if (!report::installDefaultTemplates(root.filePath(QStringLiteral("report")), error))
        return false;
    const QString database = root.filePath(QStringLiteral("data/dravolenhydb.db"));
    if (QFileInfo::exists(database))
        return true;
    return schema::createInitialDatabase(database, adminPassword, error);
}
