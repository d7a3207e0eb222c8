#pragma once

#include "core/Outcome.h"
#include "sales/MemberSaleDraft.h"
#include "sales/MemberSaleSave.h"
#include "sales/SaleMember.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>

// From what the sale form holds to the record the save takes: the form reads
// its controls into a MemberSaleInput and calls these.
namespace sales
{

inline const QString badSaleAmount = QStringLiteral("请输入正确的消费金额");
inline const QString badSalePoints = QStringLiteral("请输入正确的积分");

// The amount box's text as the amount of the sale, in whole cents from here
// on: the payment, the header, the payment row and the balance all see the
// same figure. Refused with "请输入正确的消费金额" when it is no amount (with
// the size message when it is too large).
core::Result<double> saleAmount(const QString& amountText);
// The points box's text as the sale's points: empty counts as 0; what is no
// number is refused, never stored as 0 unseen.
core::Result<double> salePoints(const QString& pointsText);

struct MemberSaleInput {
    double amount = 0; // saleAmount() of the amount box
    double points = 0; // salePoints() of the points box
    QString description;
    QString spec;
    QString model;
    std::array<QString, 4> others;
    QDateTime bought;
    QDateTime installed;
    QString billNo;
    int handlerId = 0; // 0 = nobody picked
    QByteArray photoJpeg;
    int rating = 0; // index of the rating; none picked counts as 0
};

// The record of the sale of the draft's lines to `member`, paid by `payment`.
MemberSaleRecord memberSaleRecord(const MemberSaleDraft& draft, const SaleMember& member,
                                  const MemberSaleInput& input, const jzmx& payment);

} // namespace sales
