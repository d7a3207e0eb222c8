#pragma once

#include "kit/IniStore.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// The data module: the one database connection, the settings store on
// data/sys.ini and the small shared query routines every form uses.
class Tdm {
public:
    // `home` is the folder beside the program (kit::homeFolder() in the program).
    explicit Tdm(const QString& home);
    ~Tdm();
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    // The creation sequence: data folder, settings, skin, points mode, the
    // connection, the silent schema upgrade and the commission settings. A
    // database that cannot be opened ends the process (kit::exitProcess(0)).
    // A data folder that cannot be made throws std::runtime_error with the
    // system's text.
    void create();

    // (Re)opens the connection on data/dravolenhydb.db; on failure shows
    // "请确保安装文件的数据库路径正确" and ends the process with code 0.
    void ConnectDatabase();
    // Opens the connection without the message and the exit; false on failure.
    bool tryConnect();
    void closeConnection();

    // Runs one statement that returns no rows and swallows any error: the
    // schema upgrade relies on it to pass over columns that already exist.
    // The last swallowed error is kept for diagnosis.
    void ExecSql(const QString& sql, const QVariantList& binds = {});
    QString lastSwallowedError() const { return m_lastSwallowed; }

    // Runs a query and returns it positioned before its first row; throws
    // core::SqlError on failure.
    QSqlQuery OpenTempQuery(const QString& sql, const QVariantList& binds = {});

    QSqlDatabase& ADOConnection1() { return m_db; }
    QSqlDatabase database() const { return m_db; }
    kit::IniStore& RzRegIniFile1() { return m_settings; }
    kit::IniStore& settings() { return m_settings; }

    QString home() const { return m_home; }
    QString dataFolder() const;
    QString databasePath() const;

    // Loads the commission settings of table xtsz and the shop marker.
    void LoadCommissionSettings();

    // Shop marker printed on receipts as "店别".
    QString ShopMarker;
    // The error that stopped the last schema upgrade, empty when it ran through.
    QString upgradeError;

    // Skin as read from [newskin]; the look follows it when the name is set.
    QString skinName;
    int skinHue = 0;
    int skinSat = 0;

private:
    QString m_home;
    QString m_connectionName;
    QSqlDatabase m_db;
    kit::IniStore m_settings;
    QString m_lastSwallowed;
};

// The one data module of the running program (set by Tdm's constructor).
Tdm& dm();
bool hasDm();

namespace DM_pas {
// Full path of the database file, set by Tdm::ConnectDatabase.
extern QString DatabaseFile;
// [option] JiFenFangShi: 0 points by card kind, 1 by goods category.
extern int PointsMode;
} // namespace DM_pas
