#pragma once

#include "sales/Customer.h"

#include <QString>
#include <optional>

class Tdm;

// The member a member-consumption sale is made for, as the sale form shows
// him and the save and the receipt read him.
namespace sales
{

struct SaleMember {
    int id = 0;         // hy.id
    QString cardno;     // hy.cardno
    int cardkindno = 0; // hy.cardkindno; 0 = no card kind
    QString mingcheng;  // hy.mingcheng
    QString bkriqi;     // issue date, "yyyy-MM-dd"
    QString dianhua;    // phone
    QString dizhi;      // address
    QString area;       // description
    double ye = 0;      // stored-value balance; NULL reads as 0
    double DaiJQ = 0;   // voucher balance; NULL reads as 0
    QString CardDJ;     // grade name
    QString gradeRule;  // "最低消费满" + XFDX + "打" + XFZK + "折"
    QString personsex;  // car type

    Customer customer() const { return {cardkindno, cardno}; }
};

// The member's current row, or nothing when there is no member of that id.
// Throws core::SqlError.
std::optional<SaleMember> loadSaleMember(Tdm& dm, int memberId);

} // namespace sales
