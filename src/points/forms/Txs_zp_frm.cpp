/*
 * Runs the dialog in which a member gives up points for one gift. The constructor loads the member
 * and shows his remaining points; SpeedButton3Click then fills m_item and proposes the gift's
 * points. On confirm, checkExchange judges the member, the gift, the typed points, the note and
 * the date together, and saveExchange writes the record it returns. Until a gift is picked m_item
 * stays empty, and checkExchange receives it that way.
 */
#include "points/forms/Txs_zp_frm.h"

#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "goods/forms/GoodsEntry.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"
#include "points/forms/PointsFormParts.h"
#include "sales/NumberText.h"
#include "sales/WriteContext.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

Txs_zp_frm::Txs_zp_frm(Tdm& dm, int memberId, QWidget* parent)
    : EnterDialog(parent), m_dm(dm), m_member(points::forms::loadShownMember(dm, memberId))
{
    setObjectName(QStringLiteral("xs_zp_frm"));
    setWindowTitle(QStringLiteral("兑换赠品"));
    // Not const, unlike in the points gift: the remaining points are appended below as a fourth
    // row.
    points::forms::MemberBoxes member = points::forms::memberBoxes(dm, m_member, this);
    auto* remaining = new QLineEdit(sales::plainNumber(m_member.jifen), this);
    remaining->setObjectName(QStringLiteral("edtjifen"));
    remaining->setReadOnly(true);
    member.rows << std::pair{points::forms::memberCaption(dm, "jifen", "剩余积分"),
                             static_cast<QWidget*>(remaining)};
    // Hidden and in no grid row: the box only carries the member's personsex under its object
    // name.
    auto* carType = new QLineEdit(m_member.personsex, this);
    carType->setObjectName(QStringLiteral("edtcx"));
    carType->setVisible(false);
    m_points = new QLineEdit(this);
    m_points->setObjectName(QStringLiteral("edtxfjifen"));
    m_gift = new QLineEdit(this);
    m_gift->setObjectName(QStringLiteral("edtspmingcheng"));
    m_gift->setReadOnly(true);
    QPushButton* find = kit::plainButton(
        this, {.objectName = QStringLiteral("SpeedButton3"), .caption = QStringLiteral("查找")});
    // Push buttons in a dialog are auto-default, so without this Enter could open the goods list
    // instead of going on with the input.
    find->setAutoDefault(false);
    m_note = points::forms::noteMemo(this);
    m_when = points::forms::whenBox(this);
    const Buttons buttons = confirmAndCancel(
        [this] { sBitBtn1Click(); }, [this] { reject(); },
        {.confirm = QStringLiteral("sBitBtn1"), .cancel = QStringLiteral("sBitBtn2")});

    auto* grid = new QGridLayout(this);
    int row = 0;
    points::forms::addRows(grid, member.rows, row);
    points::forms::addRows(grid, {{QStringLiteral("选择赠品："), m_gift}}, row);
    // addRows has already moved row on and let the gift box span columns 1 and 2. Adding the box
    // again at row - 1 narrows it to column 1, which frees column 2 for the find button. With four
    // member rows (0 to 3) the gift is in row 4 and row is 5.
    grid->addWidget(m_gift, row - 1, 1);
    grid->addWidget(find, row - 1, 2);
    points::forms::addRows(grid,
                           {{QStringLiteral("消费积分："), m_points},
                            {QStringLiteral("日期："), m_when},
                            {QStringLiteral("备注："), m_note}},
                           row);
    grid->addWidget(buttons.confirm, row, 1);
    grid->addWidget(buttons.cancel, row, 2);
    connect(find, &QPushButton::clicked, this, &Txs_zp_frm::SpeedButton3Click);
}

void Txs_zp_frm::SpeedButton3Click()
{
    // The list itself asks whether to go on with a gift out of stock.
    const std::optional<goods::GoodsRow> picked =
        goods::pickGoods(this, goods::PickerCaller::GiftExchange);
    // Leaving the list without a choice keeps the gift and points picked before.
    if (!picked)
        return;
    m_item = points::GiftItem{picked->id, picked->mingcheng, picked->xhjifen};
    m_gift->setText(picked->mingcheng);
    m_gift->setToolTip(QString::number(picked->id));
    // The gift's own figure is only a proposal: the box stays editable, and the typed text goes to
    // checkExchange beside m_item, which keeps the original xhjifen.
    m_points->setText(sales::plainNumber(picked->xhjifen));
    m_points->setFocus();
}

void Txs_zp_frm::sBitBtn1Click()
{
    const core::Result<points::ExchangeRecord> record = points::checkExchange(
        m_member, {m_item, m_points->text(), m_note->toPlainText(), m_when->dateTime()});
    // A refusal is shown and the dialog keeps its gift, points, note and date for another try.
    if (!record) {
        kit::messenger().show(record.message());
        return;
    }
    const core::Result<points::SavedExchange> saved =
        points::saveExchange(sales::writeContext(m_dm), record.value());
    if (!saved) {
        // Everything was rolled back: the form stays for another try.
        core::showOutcome(saved.outcome());
        return;
    }
    accept();
}
