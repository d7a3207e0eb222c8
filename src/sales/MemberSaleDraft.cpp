/*
 * Keeps the lines of a member sale in memory and derives the form's totals and points from them on
 * each call, so there is no cached sum to keep in step. Lines come in by barcode or ready-made
 * through addLine(); a change of payment kind recalculates the shares of the lines already there.
 * Line amounts pass through storedLine() before they enter the total or the points. Points mode 1
 * counts by goods category, any other mode by card kind.
 */
#include "sales/MemberSaleDraft.h"

#include "core/Shared.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "goods/Categories.h"
#include "goods/GoodsQueries.h"
#include "goods/GoodsRow.h"
#include "kit/Money.h"
#include "sales/NumberText.h"
#include "sales/Payment.h"
#include "sales/Points.h"

namespace sales
{

namespace
{
// Whether the goods earn points by card kind: their own flag, or with 2 the
// flag of their category (none without a category).
bool earnsPoints(Tdm& dm, int goodsId)
{
    // The left join keeps goods without a category in the result, so their own flag still counts.
    return Shared::QueryInteger(
               dm,
               QStringLiteral("select iif(a.isjf = 2, b.isjf, a.isjf) as isjf from sp a "
                              "left join spfl b on a.spfl = b.keyid where a.id = ?"),
               {goodsId}) == 1;
}

// What a line comes to as xsc keeps it: the lines, the total the amount box
// starts at, the header's discount and the points all count this figure.
double storedAmount(const SaleLine& line)
{
    return storedLine(line).jine;
}

double categoryPoints(Tdm& dm, const SaleLine& line)
{
    const double amount = storedAmount(line);
    if (money::isZero(amount))
        return 0;
    QSqlQuery category =
        core::runQuery(dm.database(),
                       QStringLiteral("select spfl.jifenbiaozhun, spfl.jifenguize from spfl, sp "
                                      "where sp.spfl = spfl.keyid and sp.id = ?"),
                       {line.spbianhao});
    // Goods without a matching category give no row here and earn nothing.
    if (!category.next())
        return 0;
    const double standard = category.value(0).toDouble();
    // A NULL rule reads as 1; toInt() alone would turn it into rule 0.
    const int rule = category.value(1).isNull() ? 1 : category.value(1).toInt();
    return pointsByCategory(amount, standard, rule);
}

double sumOf(const QList<double>& values)
{
    return money::sumOf(values, [](double value) { return value; });
}
} // namespace

QString pointsRuleText(const CardKindTerms& terms)
{
    static const QString words[] = {QStringLiteral("元积一分不满消费金额积一分"),
                                    QStringLiteral("元积一分不满消费金额不积分"),
                                    QStringLiteral("元积一分不满消费按比例积分")};
    // Must come before the lookup: the rule indexes the three words, and any other value would
    // read outside the array.
    if (terms.remainderRule < 0 || terms.remainderRule > 2)
        return {};
    return QStringLiteral("消费") + plainNumber(terms.rate) + words[terms.remainderRule];
}

// A new draft starts at card payment, so reduction() takes that case until setPaymentKind() is
// told otherwise.
MemberSaleDraft::MemberSaleDraft(const CardKindTerms& terms, const Rounding& rounding,
                                 int pointsMode)
    : m_terms(terms), m_rounding(rounding), m_pointsMode(pointsMode),
      m_paymentKind(memberCardPayment)
{
}

ScanResult MemberSaleDraft::scanBarcode(Tdm& dm, const QString& barcode)
{
    const QList<goods::GoodsRow> found = goods::findByBarcode(dm.database(), barcode);
    if (found.size() != 1)
        return {false, barcodeNotFound, -1};
    const goods::GoodsRow& goods = found.first();
    // Matched by goods id, not by barcode text; the category discount is read only for goods new
    // to the list.
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].spbianhao == goods.id) {
            addOneByScan(m_lines[i], m_rounding);
            return {true, {}, i};
        }
    }
    const double category = goods::categoryDiscount(dm, goods.spfl);
    const LineStart start = startLine(EntryPath::Barcode, goods, category, m_terms);
    m_lines.append(newLine(goods, start, m_rounding));
    return {true, {}, int(m_lines.size()) - 1};
}

void MemberSaleDraft::addLine(const SaleLine& line)
{
    m_lines.append(line);
}

void MemberSaleDraft::replaceLine(int index, const SaleLine& line)
{
    if (index >= 0 && index < m_lines.size())
        m_lines[index] = line;
}

void MemberSaleDraft::removeLine(int index)
{
    if (index >= 0 && index < m_lines.size())
        m_lines.removeAt(index);
}

void MemberSaleDraft::dropLinesFrom(int count)
{
    // A count at or beyond the size leaves the list alone; resize() with a larger count would
    // append empty lines.
    if (count >= 0 && count < m_lines.size())
        m_lines.resize(count);
}

void MemberSaleDraft::clear()
{
    m_lines.clear();
}

void MemberSaleDraft::setPaymentKind(const QString& kind)
{
    if (kind == m_paymentKind)
        return;
    // Set before reduction() is called, which reads it.
    m_paymentKind = kind;
    // Derived from each line's unreduced share, so switching back and forth
    // gives the shares back exactly.
    applyReduction(m_lines, reduction());
}

CommissionReduction MemberSaleDraft::reduction() const
{
    return cardPaymentReduction(m_paymentKind == memberCardPayment);
}

double MemberSaleDraft::total() const
{
    // Each line is rounded before the sum: two lines of 1.004 count 1.00 each and give 2.00, where
    // rounding the sum would give 2.01.
    return money::sumOf(m_lines, storedAmount);
}

double MemberSaleDraft::technicianCommission() const
{
    return money::sumOf(m_lines, [](const SaleLine& line) { return line.zytc; });
}

QList<double> MemberSaleDraft::linePoints(Tdm& dm) const
{
    QList<double> points;
    for (const SaleLine& line : m_lines)
        points << (m_pointsMode == 1 ? categoryPoints(dm, line) : 0.0);
    return points;
}

std::optional<double> MemberSaleDraft::points(Tdm& dm) const
{
    if (m_pointsMode == 1)
        return sumOf(linePoints(dm));
    // Only goods whose flag says so add to the earning amount: with lines of 100 and 50 and only
    // the first flagged, 100 goes to pointsByCardKind().
    const double earning = money::sumOf(m_lines, [&dm](const SaleLine& line) {
        return earnsPoints(dm, line.spbianhao) ? storedAmount(line) : 0.0;
    });
    return pointsByCardKind(earning, m_terms.rate, m_terms.remainderRule);
}

std::optional<double> MemberSaleDraft::pointsWhileTyping(double typedAmount,
                                                         const QList<double>& linePoints) const
{
    if (m_pointsMode == 1)
        return sumOf(linePoints);
    return pointsByCardKind(typedAmount, m_terms.rate, m_terms.remainderRule);
}

} // namespace sales
