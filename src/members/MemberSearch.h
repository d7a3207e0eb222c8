#pragma once

#include "grid/rules/LookupQuery.h"
#include "members/Guards.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class QSqlDatabase;
class Tdm;

// The member page's rules: finding a member by any part of his card number,
// name, pinyin initials or phone, the queries of his history, the spending
// total and the eight member operations with their checks.
namespace members
{

// Every column of hy for the members the card-number box finds. A text that
// is some member's whole card number (a card read, a typed number) finds
// that card alone, through the card-number index, so that a number which is
// also part of another member's phone or name never picks the other one.
// Any other text finds the members whose name, card number, pinyin or phone
// contains it, in the order of their ids; a text of three characters or more
// (without "%" or "_") through the full-text index hy_search. Either way temporary front-desk
// customers (state 2) and refunded cards (sfyinchang 3) are left out: a refunded card's number
// finds nobody. The text is bound, never pasted; in the any-part search a
// "%" or "_" matches as a wildcard, as it always has. Throws core::SqlError.
// Control characters (a NUL, a tab, a line break pasted or sent by a
// reader) are dropped first: no member's text holds them, and the index's
// query language would stumble over them.
grid::Statement memberSearch(const QSqlDatabase& db, const QString& text);
// `typed` without its control characters.
QString searchText(const QString& typed);
// What narrows an any-part search for `text` to the members the full-text
// index hy_search finds (" and id in (...)" with its bind), appended to
// `statement`; nothing for a text the index cannot answer (under three
// characters, or with "%" or "_"). The caller's LIKE still decides.
void narrowBySearchIndex(grid::Statement& statement, const QString& text);
// The one member picked from the list.
grid::Statement memberById(int memberId);
// No member at all (the page after a clear).
grid::Statement noMember();

// The card-state label: after a search "暂停" or "正常"; after a pick also
// "停用" for a refunded card.
QString cardStateText(int sfyinchang, bool picked);

// The member's history, m = his id (0 for none gives empty lists).
// Newest first; xsState 客户消费/客户退货. With a range, only the sales of
// those days, both included.
grid::Statement memberSales(int memberId, const QDate& from = {}, const QDate& to = {});
grid::Statement saleLines(int saleId);
grid::Statement storedGoods(int memberId); // remaining prepaid counts per goods and expiry
grid::Statement countPurchases(int memberId);
grid::Statement countConsumption(int memberId);
grid::Statement noSales();

// "合计金额：" + the sales amounts plus the count purchases' amounts.
QString spendingTotalText(double salesSum, double countPurchaseSum);
// The same sums read from the database, as the page's two footers give them.
double memberSpending(Tdm& dm, int memberId);

// What is done after an operation's form has closed.
enum class AfterOperation {
    ReopenMember,           // the member row again
    ReopenMemberAndHistory, // the member row and the history
    ReopenCounts,           // the stored goods and the two count lists
};

struct MemberOperation {
    QString commandId; // the button, also the registry entry
    Guard guard;       // Full: no card kind, stopped, refunded, expired; CardState: the last three
    bool asksPassword;
    AfterOperation after;
    int key; // Qt::Key of its function key; 0 for none
};

// The eight operations in the order of their buttons.
const QList<MemberOperation>& memberOperations();
// The operation of a button or function key; nullptr for none.
const MemberOperation* operationByCommand(const QString& commandId);
const MemberOperation* operationByKey(int key);

// What an operation hands to its form: every column of the member row but
// the password (the form asks the member through memberPasswordChecker),
// with "memberId", "cardKindId" and "consultantId" (hy.zyid). A form reads
// anything else it shows (grade rule, receipt copies) itself.
QVariantMap operationOptions(const QVariantMap& memberRow);

} // namespace members
