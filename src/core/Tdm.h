#pragma once

#include "core/Outcome.h"
#include "kit/IniStore.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// The data module: the one database connection, the settings store on
// data/sys.ini and the small shared query routines every form uses.
class Tdm
{
public:
    // How long a statement waits for another program's lock before it fails
    // as busy: long enough for another till's sale to commit.
    static constexpr int busyTimeoutMs = 5000;

    // What the creation found, step by step; nothing of it is shown here.
    struct StartReport {
        // Failed when the database cannot be used: the start must end.
        core::Outcome database = core::Outcome::ok();
        // Failed when the schema upgrade stopped (rolled back); the start goes on.
        core::Outcome upgrade = core::Outcome::ok();
        // Failed when the commission settings could not be read; the start goes on.
        core::Outcome commission = core::Outcome::ok();
    };

    // `home` is the folder beside the program (kit::homeFolder() in the program).
    explicit Tdm(const QString& home);
    ~Tdm();
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    // The creation sequence: data folder, settings, the skin's settings,
    // points mode, the connection, the schema upgrade and the commission
    // settings. A database that cannot be used stops it there. A data folder
    // that cannot be made throws std::runtime_error with the system's text.
    // The program starts through core::forms::startDataModule, which applies
    // the skin and shows what this reports.
    StartReport create();

    // (Re)opens the connection on data/dravolenhydb.db. Fails, with the
    // reason the operator reads (missing or not a database, held by another
    // program, read-only) and SQLite's text as detail, when it cannot be used;
    // the connection is then closed.
    core::Outcome connect();
    // connect(), showing its failure and ending the process with code 0
    // (defined with the forms: src/core/forms/DataModuleForms.cpp).
    void ConnectDatabase();
    void closeConnection();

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

    // Loads the commission settings of table xtsz into the DM_pas values and
    // the shop marker from [dianbie] dianbie. Throws core::SqlError.
    void LoadCommissionSettings();
    // The commission of one sale line for a staff member in role 0
    // (technician), 1 (assistant) or 2 (helper) by DM_pas::SaleCommissionMode.
    // Unknown staff or goods, or ids that are not numbers, earn 0.
    double CalcStaffCommission(const QString& staffId, const QString& goodsId, int role,
                               double price, double quantity, double discount);

    // Amounts (see core/Amounts.h): the amount cut toward zero to the rounding
    // place and its capital numerals. The amount boxes' key filter is a form's
    // (core/forms/AmountKeyFilter.h).
    double TruncAmount(int place, double amount);
    void AmountToChinese(double amount, QString& result);

    // The next document number of today: prefix + yyMMdd + four digits.
    QString NextDocumentNo(const QString& column, const QString& table, const QString& prefix);
    // New numbers from the one rising sequence of table tceshi.
    QString NewSerialText(const QString& prefix);
    int NewSerialId();

    // Kicks the cash drawer on [CashBoxSetting] Port; a failure says why.
    core::Outcome kickCashDrawer();
    // kickCashDrawer(), showing its failure through the messenger; false on
    // failure (defined with the forms: src/core/forms/DataModuleForms.cpp).
    bool OpenCashDrawer();

    // One line of the system log for the logged-in operator, dated today.
    // Throws core::SqlError (also when nobody has logged in).
    void WriteLog(const QString& category, const QString& content);

    // Queues one event message in sendSMS with the flag "未发". Throws core::SqlError.
    void QueueSms(const QString& phone, const QString& message);

    // Shop marker printed on receipts as "店别".
    QString ShopMarker;

    // Skin as read from [newskin]; the look follows it when the name is set.
    QString skinName;
    int skinHue = 0;
    int skinSat = 0;

private:
    QString m_home;
    QString m_connectionName;
    QSqlDatabase m_db;
    kit::IniStore m_settings;
};

// The one data module of the running program (set by Tdm's constructor).
Tdm& dm();
bool hasDm();

namespace DM_pas
{
// Full path of the database file, set by Tdm::ConnectDatabase.
extern QString DatabaseFile;
// [option] JiFenFangShi: 0 points by card kind, 1 by goods category.
extern int PointsMode;

// The commission settings of table xtsz, loaded once at start and changed
// only by the form that edits them.
extern double IntroCommission;    // 员工介绍会员提成: amount for introducing a member
extern double RechargeCommission; // 会员充值员工提成: percent of a recharge
extern QString
    CardPayCommissionFlag; // 会员卡结帐提成: "1" takes the recharge part off card payments
extern double CountCommission; // 会员充次员工提成: percent of prepaid counts
extern int SaleCommissionMode; // 会员销售员工提成方式: 0 to 7
extern double TechnicianRate;  // 技师提成: percent, mode 7
extern double AssistantRate;   // 助理提成: percent, mode 7
} // namespace DM_pas
