#pragma once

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

// Modes 0 to 7 for roles 0 and 1 (the helper's amount does not depend on the
// mode; the caller reads it); any other mode or role earns 0. Not rounded.
// `technicianRate` and `assistantRate` are the percents of mode 7.
double forLine(int mode, int role, const Staff& staff, const Goods& goods, const Line& line,
               double technicianRate, double assistantRate);

} // namespace commission
