#pragma once

#include "points/GiftExchange.h"
#include "points/PointsMember.h"
#include "sales/forms/EnterDialog.h"

#include <optional>

class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class Tdm;

// "兑换赠品": the member of the option "memberId" (the member page has
// applied its guards and asked his password) gives up points for one gift
// chosen in the goods list. Closes with OK once saved; a refusal or a
// failure leaves it open.
class Txs_zp_frm : public forms::EnterDialog
{
    Q_OBJECT
public:
    Txs_zp_frm(Tdm& dm, int memberId, QWidget* parent = nullptr);

public Q_SLOTS:
    void SpeedButton3Click();
    void sBitBtn1Click();

private:
    Tdm& m_dm;
    points::PointsMember m_member;
    std::optional<points::GiftItem> m_item;
    QLineEdit* m_points;
    QLineEdit* m_gift;
    QPlainTextEdit* m_note;
    QDateTimeEdit* m_when;
};
