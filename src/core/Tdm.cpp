#include "core/Tdm.h"

#include "core/Skin.h"
#include "core/SqlError.h"
#include "core/schema/SchemaUpgrade.h"
#include "kit/Messenger.h"
#include "kit/ProcessExit.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QUuid>
#include <stdexcept>

namespace DM_pas
{
QString DatabaseFile;
int PointsMode = 0;
} // namespace DM_pas

namespace
{
Tdm* g_dm = nullptr;
} // namespace

Tdm& dm()
{
    Q_ASSERT(g_dm);
    return *g_dm;
}

bool hasDm()
{
    return g_dm != nullptr;
}

Tdm::Tdm(const QString& home)
    : m_home(QDir::cleanPath(home)),
      m_connectionName(QStringLiteral("hypos-") + QUuid::createUuid().toString(QUuid::Id128))
{
    g_dm = this;
}

Tdm::~Tdm()
{
    closeConnection();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    if (g_dm == this)
        g_dm = nullptr;
}

QString Tdm::dataFolder() const
{
    return m_home + QStringLiteral("/data");
}

QString Tdm::databasePath() const
{
    return dataFolder() + QStringLiteral("/dravolenhydb.db");
}

void Tdm::create()
{
    if (!QDir().mkpath(dataFolder()))
        throw std::runtime_error(QStringLiteral("无法创建文件夹 %1")
                                     .arg(QDir::toNativeSeparators(dataFolder()))
                                     .toStdString());
    m_settings.open(dataFolder() + QStringLiteral("/sys.ini"));

    skinName = m_settings.readString(QStringLiteral("newskin"), QStringLiteral("skinname"));
    skinHue = m_settings.readInt(QStringLiteral("newskin"), QStringLiteral("skinhue"), 0);
    skinSat = m_settings.readInt(QStringLiteral("newskin"), QStringLiteral("skinsat"), 0);
    applySkin(skinName, skinHue, skinSat);

    DM_pas::PointsMode =
        m_settings.readInt(QStringLiteral("option"), QStringLiteral("JiFenFangShi"), 0);

    ConnectDatabase();

    const schema::UpgradeResult upgrade = schema::runUpgrade(*this, {});
    upgradeError = upgrade.error;
    if (!upgrade.ok)
        kit::messenger().error(upgrade.error);

    // Loaded whatever the upgrade's outcome: without them every sale of the
    // day would store no commission and receipts would lose the shop marker.
    try {
        LoadCommissionSettings();
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
}

bool Tdm::tryConnect()
{
    DM_pas::DatabaseFile = databasePath();
    closeConnection();
    // SQLite would quietly create an empty database in place of a missing file.
    const QFileInfo file(DM_pas::DatabaseFile);
    if (!file.exists() || !file.isFile())
        return false;
    if (!m_db.isValid())
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(DM_pas::DatabaseFile);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    if (!m_db.open())
        return false;
    // Opening succeeds on any file; the first statement tells garbage, a
    // locked file or a foreign format apart from a database, and an empty
    // file (an empty database to SQLite) holds none of the shop's tables.
    QSqlQuery probe(m_db);
    const bool ok = probe.exec(QStringLiteral("select count(*) from sqlite_master")) &&
                    probe.next() && probe.value(0).toInt() > 0 &&
                    probe.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) &&
                    probe.exec(QStringLiteral("PRAGMA synchronous=FULL")) &&
                    probe.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    probe.finish();
    if (!ok) {
        closeConnection();
        return false;
    }
    return true;
}

void Tdm::ConnectDatabase()
{
    if (tryConnect())
        return;
    kit::messenger().error(QStringLiteral("请确保安装文件的数据库路径正确"));
    kit::exitProcess(0);
}

void Tdm::closeConnection()
{
    if (m_db.isValid() && m_db.isOpen())
        m_db.close();
}

void Tdm::ExecSql(const QString& sql, const QVariantList& binds)
{
    try {
        core::runQuery(m_db, sql, binds);
    } catch (const core::SqlError& e) {
        m_lastSwallowed = e.text();
    }
}

QSqlQuery Tdm::OpenTempQuery(const QString& sql, const QVariantList& binds)
{
    return core::runQuery(m_db, sql, binds);
}
