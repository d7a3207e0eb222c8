#pragma once

#include "kit/IniStore.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class QLineEdit;

// The data module: the one database connection, the settings store on
// data/sys.ini and the small shared query routines every form uses.
class Tdm
{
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

    // Loads the commission settings of table xtsz into the DM_pas values and
    // the shop marker from [dianbie] dianbie. Throws core::SqlError.
    void LoadCommissionSettings();
    // The commission of one sale line for a staff member in role 0
    // (technician), 1 (assistant) or 2 (helper) by DM_pas::SaleCommissionMode.
    // Unknown staff or goods, or ids that are not numbers, earn 0.
    double CalcStaffCommission(const QString& staffId, const QString& goodsId, int role,
                               double price, double quantity, double discount);

    // Amounts (see core/Amounts.h): the amount cut toward zero to the rounding
    // place, its capital numerals, and the key filter of the amount boxes
    // (a refused key becomes QChar(0)).
    double TruncAmount(int place, double amount);
    void AmountToChinese(double amount, QString& result);
    void AmountKeyFilter(QLineEdit* edit, QChar& key);

    // The next document number of today: prefix + yyMMdd + four digits.
    QString NextDocumentNo(const QString& column, const QString& table, const QString& prefix);
    // New numbers from the one rising sequence of table tceshi.
    QString NewSerialText(const QString& prefix);
    int NewSerialId();

    // Kicks the cash drawer on [CashBoxSetting] Port; a failure is shown
    // through the messenger and gives false.
    bool OpenCashDrawer();

    // One line of the system log for the logged-in operator, dated today.
    // Throws core::SqlError (also when nobody has logged in).
    void WriteLog(const QString& category, const QString& content);

    // Queues one event message in sendSMS with the flag "未发". Throws core::SqlError.
    void QueueSms(const QString& phone, const QString& message);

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
