#pragma once

#include "core/Outcome.h"
#include "sales/Customer.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class Tdm;

// The open bills of the front desk and how a customer comes to have one. A
// bill is its customer's hy row (state 1 member, 2 temporary customer) with
// temppid = the bill number, its lines in tempxsc and, for a temporary
// customer, his prepaid row in TempXS.
namespace desk
{

// Why a bill's card no longer passes the desk's guard; the bill stays listed
// so it can still be cancelled or moved.
enum class CardFlag { None, Stopped, Refunded, Expired };

struct Bill {
    int memberId = 0;
    QString name; // hy.mingcheng
    QString cardNo;
    int cardKindId = 0;
    double balance = 0; // hy.ye
    int state = 0;      // 1 member, 2 temporary customer
    int billNumber = 0; // hy.temppid
    QString carType;    // hy.personsex
    CardFlag flag = CardFlag::None;

    // The car type's position in members::carTypes, -1 for any other text.
    int carTypeIndex() const;
    // The name with the card's marker when it is flagged.
    QString caption() const;
};

// The marker the bill list shows for a flagged card; empty for None.
QString flagMarker(CardFlag flag);

// Every open bill, of one car type (empty: all), by bill number. A card that
// expires today is valid all day; one stopped, refunded or expired while its
// customer sits at the desk is listed with its flag. Throws core::SqlError.
QList<Bill> listBills(const QSqlDatabase& db, const QString& carType, const QDate& today);
// One customer's open bill; nullopt when he has none. Throws core::SqlError.
std::optional<Bill> loadBill(const QSqlDatabase& db, int memberId, const QDate& today);

// A member the search found (never a customer already at the desk).
struct FoundMember {
    int id = 0;
    QString cardNo;
    QString name;
    QString pinyin;
};

// Members without an open bill (state 0) whose name, card number, initials
// or phone contain `text` (trimmed; matched literally, "%" and "_" too); an
// empty text finds nobody.
// Throws core::SqlError.
QList<FoundMember> searchFreeMembers(const QSqlDatabase& db, const QString& text);

// "没有查找到该客户"
extern const QString noCustomerFound;
// A member already at the desk when he was to be attached.
extern const QString memberAlreadyServed;
// "会员开单失败，请重试": the database failed (its text is the detail, for the log).
extern const QString memberNotSeated;

// Opens a bill for member `memberId`, reading his row again: refused with the
// front desk's guard text, or when he already has a bill; nothing happens
// (bill number 0) when `tabCarType` is a car type and not his. The new bill
// number otherwise; a database failure is memberNotSeated, or
// core::databaseBusy when another program held the lock.
core::Result<int> attachMember(Tdm& dm, int memberId, const QString& tabCarType);

// Whether a customer of `carType` shows under the tab of `tabCarType`
// (empty: "全部").
bool showsUnderTab(const QString& carType, const QString& tabCarType);

// What the picker, the line dialog and the checkout read of the selected
// bill's customer.
struct BillTerms {
    sales::CardKindTerms terms;
    QString pointsRule; // "消费…元积一分…", kept with the sale
};
BillTerms termsFor(const sales::CardKindTerms& terms);
// The terms of customer `memberId`: a walk-in customer's without card kind.
// Throws core::SqlError.
BillTerms loadBillTerms(Tdm& dm, int memberId);

} // namespace desk
