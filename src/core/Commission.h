#pragma once

#include <QString>
#include <optional>

class Tdm;

// The staff commission of one sale line by the shop's commission mode; the
// rule behind Tdm::CalcStaffCommission, kept apart from the database so the
// sale-line dialogs can price the same modes.
namespace commission
{

enum Role { Technician = 0, Assistant = 1, Helper = 2 };

// What the goods row contributes: its kind and commission amounts.
struct Goods {
    bool service = false;        // sp.splx is exactly "服务项目"
    double baseAmount = 0;       // sp.jztc
    double technicianAmount = 0; // sp.jstc
    double assistantAmount = 0;  // sp.zltc
    double costPrice = 0;        // sp.danjia
};

// The staff member's rates as fractions (0.1 = 10%).
struct Staff {
    double goodsRate = 0;   // zy.ticheng, on goods that are not services
    double serviceRate = 0; // zy.zyfwtc, on services
};

struct Line {
    double price = 0;
    double quantity = 0;
    double discount = 1; // factor, 1 = none
};

// What a mode works from. The data module's rule and the two sale-line
// dialogs price the same modes from different figures of the line.
struct Figures {
    double quantity = 0;
    double rateAmount = 0;   // mode 2: what the staff rate is taken of
    double saleAmount = 0;   // modes 6 and 7: the line's amount
    double netUnitPrice = 0; // mode 3: the unit price the base amount comes off
};

double forFigures(int mode, int role, const Staff& staff, const Goods& goods,
                  const Figures& figures, double technicianRate, double assistantRate);

// The rows a commission reads; nothing when the id is no number or names no
// row. Empty or unreadable rates and amounts count as 0. Throws core::SqlError.
std::optional<Staff> loadStaff(Tdm& dm, const QString& staffId);
std::optional<Goods> loadGoods(Tdm& dm, const QString& goodsId);

// Modes 0 to 7 for roles 0 and 1 (the helper's amount does not depend on the
// mode; the caller reads it); any other mode or role earns 0. Not rounded.
// `technicianRate` and `assistantRate` are the percents of mode 7.
double forLine(int mode, int role, const Staff& staff, const Goods& goods, const Line& line,
               double technicianRate, double assistantRate);

} // namespace commission
