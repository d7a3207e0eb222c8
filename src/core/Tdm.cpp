#include "core/Tdm.h"

#include "core/DatabaseOpening.h"
#include "core/SqlError.h"
#include "core/SqliteHandle.h"
#include "core/schema/SchemaUpgrade.h"
#include "kit/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>
#include <sqlite3.h>
#include <stdexcept>
#include <unistd.h>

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

Tdm::StartReport Tdm::create()
{
    if (!kit::makePrivateFolder(dataFolder()))
        throw std::runtime_error(QStringLiteral("无法创建文件夹 %1")
                                     .arg(QDir::toNativeSeparators(dataFolder()))
                                     .toStdString());
    // The database and the settings (the card codes among them) are the
    // shop's user's alone, also where an older set-up left them readable by
    // all; a file we may not change keeps its mode. The settings are saved
    // over a new file that takes the old one's mode, so it is set once here.
    const QString settingsFile = dataFolder() + QStringLiteral("/sys.ini");
    kit::makePrivateFile(settingsFile);
    if (QFileInfo::exists(databasePath()))
        kit::makePrivateFile(databasePath());
    m_settings.open(settingsFile);

    skinName = m_settings.readString(QStringLiteral("newskin"), QStringLiteral("skinname"));
    skinHue = m_settings.readInt(QStringLiteral("newskin"), QStringLiteral("skinhue"), 0);
    skinSat = m_settings.readInt(QStringLiteral("newskin"), QStringLiteral("skinsat"), 0);

    DM_pas::PointsMode =
        m_settings.readInt(QStringLiteral("option"), QStringLiteral("JiFenFangShi"), 0);

    StartReport report;
    report.database = connect();
    if (!report.database)
        return report;

    report.upgrade = schema::runUpgrade(*this, {});

    // Loaded whatever the upgrade's outcome: without them every sale of the
    // day would store no commission and receipts would lose the shop marker.
    try {
        LoadCommissionSettings();
    } catch (const core::SqlError& e) {
        report.commission = core::failure(e, e.text());
    }
    return report;
}

namespace
{
// What the first statements on a fresh connection tell about the file.
// Opening succeeds on any file; the first read tells garbage, a locked file
// or a foreign format apart from a database, and an empty file (an empty
// database to SQLite) holds none of the shop's tables. Gives SQLite's text
// of a failed probe.
QString probe(QSqlDatabase& db, opening::Probe& facts)
{
    QString failure;
    try {
        QSqlQuery tables = core::runQuery(db, QStringLiteral("select count(*) from sqlite_master"));
        facts.holdsTables = tables.next() && tables.value(0).toInt() > 0;
        tables.finish();
        for (const char* setting :
             {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=OFF"})
            core::runQuery(db, QString::fromLatin1(setting)).finish();
    } catch (const core::SqlError& e) {
        facts.engineCode = e.engineCode() ? e.engineCode() : SQLITE_ERROR;
        failure = e.text();
    }
    if (sqlite3* handle = core::sqliteHandle(db))
        facts.fileReadOnly = sqlite3_db_readonly(handle, "main") == 1;
    return failure;
}

// The rollback journal is made beside the database: a folder that takes no
// new file makes every write fail.
bool folderWritable(const QString& file)
{
    return ::access(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), W_OK) == 0;
}
} // namespace

core::Outcome Tdm::connect()
{
    DM_pas::DatabaseFile = databasePath();
    closeConnection();
    opening::Probe facts;
    // SQLite would quietly create an empty database in place of a missing file.
    const QFileInfo file(DM_pas::DatabaseFile);
    facts.fileExists = file.exists() && file.isFile();
    QString detail;
    if (facts.fileExists) {
        if (!m_db.isValid())
            m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        m_db.setDatabaseName(DM_pas::DatabaseFile);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
        if (m_db.open()) {
            detail = probe(m_db, facts);
            facts.folderWritable = folderWritable(DM_pas::DatabaseFile);
        } else {
            const core::SqlError error(m_db.lastError());
            facts.engineCode = error.engineCode() ? error.engineCode() : SQLITE_CANTOPEN;
            detail = error.text();
        }
    }
    const opening::State state = opening::classify(facts);
    if (state == opening::State::Open)
        return core::Outcome::ok();
    closeConnection();
    return core::Outcome::failed(opening::message(state), detail);
}

void Tdm::closeConnection()
{
    if (m_db.isValid() && m_db.isOpen())
        m_db.close();
}

QSqlQuery Tdm::OpenTempQuery(const QString& sql, const QVariantList& binds)
{
    return core::runQuery(m_db, sql, binds);
}
