#pragma once

#include "sales/CommissionReduction.h"
#include "sales/Customer.h"
#include "sales/LinePricing.h"
#include "sales/SaleLine.h"

#include <QList>
#include <QString>
#include <optional>

class Tdm;

// The lines of a member-consumption sale while the operator collects them:
// barcode entry, the line operations, the payment kind's effect on the
// commissions, and the totals and points the form shows. Nothing here is
// stored until the sale is saved.
namespace sales
{

// Stored with the sale in xs.state: "消费" + rate + the remainder rule's
// words; empty for a rule without words.
QString pointsRuleText(const CardKindTerms& terms);

inline const QString barcodeNotFound = QStringLiteral("不存在该条码的商品记录，或该条码商品有多条");

struct ScanResult {
    bool ok = false;
    QString message; // the refusal to show
    int line = -1;   // the line added or counted up
};

class MemberSaleDraft
{
public:
    MemberSaleDraft() = default;
    // `pointsMode` is [option] JiFenFangShi: 0 by card kind, 1 by category.
    MemberSaleDraft(const CardKindTerms& terms, const Rounding& rounding, int pointsMode);

    const CardKindTerms& terms() const { return m_terms; }
    const Rounding& rounding() const { return m_rounding; }
    int pointsMode() const { return m_pointsMode; }

    const QList<SaleLine>& lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }

    // A scanned barcode: one more of goods already in the list (its first
    // line), else a new line priced by the barcode rule. Throws core::SqlError.
    ScanResult scanBarcode(Tdm& dm, const QString& barcode);

    void addLine(const SaleLine& line);
    void replaceLine(int index, const SaleLine& line);
    void removeLine(int index);
    // The lines beyond the first `count` ("取消" of the goods picker).
    void dropLinesFrom(int count);
    void clear();

    // The payment kind chosen in "结账方式". Stored value may take the
    // recharge commission off the technicians' and assistants' shares.
    void setPaymentKind(const QString& kind);
    QString paymentKind() const { return m_paymentKind; }
    // What a line confirmed now gets as its shares' reduction.
    CommissionReduction reduction() const;

    // The sum of the lines' amounts as they will be stored, each in whole
    // cents (storedLine()): the amount box starts here, so an amount left as
    // it is gives no discount.
    double total() const;
    // The sum of the technicians' shares (the hidden "职员提成" total).
    double technicianCommission() const;

    // Each line's points by its category (the grid's "商品积分"); all 0 in
    // points mode 0. Throws core::SqlError.
    QList<double> linePoints(Tdm& dm) const;
    // The sale's points from its lines; nothing when the card kind's
    // remainder rule is unknown (the box keeps what it shows). Throws core::SqlError.
    std::optional<double> points(Tdm& dm) const;
    // While the operator types an amount: by card kind from the typed amount
    // without the goods' points flags; by category the lines' points.
    std::optional<double> pointsWhileTyping(double typedAmount,
                                            const QList<double>& linePoints) const;

private:
    CardKindTerms m_terms;
    Rounding m_rounding;
    int m_pointsMode = 0;
    QString m_paymentKind;
    QList<SaleLine> m_lines;
};

} // namespace sales
