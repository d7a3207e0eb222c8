#include "HomeLayout.h"

#include "core/schema/InitialDatabase.h"
#include "kit/IniStore.h"
#include "kit/PrivateFiles.h"
#include "report/DefaultTemplates.h"
#include "shell/Branding.h"

#include <QDir>
#include <QFileInfo>

namespace
{
// The branding of a new installation: our own neutral software name, under
// the title bar and on every message box. A shop's own file is kept.
bool layOutBranding(const QString& path, QString* error)
{
    if (QFileInfo::exists(path))
        return true;
    kit::IniStore branding(path);
    const QString name = GetOEMInfo::scramble(QStringLiteral("hypos 会员管理系统"), 0x5A);
    if (!branding.writeString(QStringLiteral("公司信息"), GetOEMInfo::softwareNameKey(), name)) {
        *error = QStringLiteral("无法写入 %1").arg(path);
        return false;
    }
    return true;
}
} // namespace

bool layOutHome(const QString& home, const QString& adminPassword, QString* error)
{
    QDir root(home);
    for (const char* folder : {"data", "report", "pic", "HyPhoto", "txt"}) {
        // The data folder holds the database and the settings: the shop's user's alone.
        const bool made = qstrcmp(folder, "data") == 0
                              ? kit::makePrivateFolder(root.filePath(QString::fromLatin1(folder)))
                              : root.mkpath(QString::fromLatin1(folder));
        if (!made) {
            *error =
                QStringLiteral("无法创建文件夹 %1").arg(root.filePath(QString::fromLatin1(folder)));
            return false;
        }
    }
    // Templates a newer version ships are added beside the shop's own designs.
    if (!report::installDefaultTemplates(root.filePath(QStringLiteral("report")), error))
        return false;
    if (!layOutBranding(root.filePath(QStringLiteral("softini.ini")), error))
        return false;
    const QString database = root.filePath(QStringLiteral("data/dravolenhydb.db"));
    if (QFileInfo::exists(database))
        return true;
    return schema::createInitialDatabase(database, adminPassword, error);
}
