/*
 * Runs the dialog that gives a member points by hand. The constructor loads the member once and
 * lays out his boxes above the inputs. On confirm the raw texts go through checkGift, which turns
 * them into a record, and only that record reaches saveGift. The dialog closes with OK after a
 * successful save and otherwise stays open with its input.
 */
#include "points/forms/Txs_jf_frm.h"

#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Messenger.h"
#include "points/PointsGift.h"
#include "points/forms/PointsFormParts.h"
#include "sales/WriteContext.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// m_member is filled before the body runs, because memberBoxes copies its texts into the boxes.
// Later checks use this same loaded member.
Txs_jf_frm::Txs_jf_frm(Tdm& dm, int memberId, QWidget* parent)
    : EnterDialog(parent), m_dm(dm), m_member(points::forms::loadShownMember(dm, memberId))
{
    setObjectName(QStringLiteral("xs_jf_frm"));
    setWindowTitle(QStringLiteral("积分赠送"));
    const points::forms::MemberBoxes member = points::forms::memberBoxes(dm, m_member, this);
    m_points = new QLineEdit(this);
    m_points->setObjectName(QStringLiteral("edtjifen"));
    m_note = points::forms::noteMemo(this);
    m_when = points::forms::whenBox(this);
    const Buttons buttons = confirmAndCancel(
        [this] { sBitBtn1Click(); }, [this] { reject(); },
        {.confirm = QStringLiteral("sBitBtn1"), .cancel = QStringLiteral("sBitBtn2")});
    auto* status = new QLabel(QStringLiteral("备注里边可以写200个字"), this);
    status->setObjectName(QStringLiteral("StatusBar1"));

    auto* grid = new QGridLayout(this);
    int row = 0;
    points::forms::addRows(grid, member.rows, row);
    points::forms::addRows(grid,
                           {{QStringLiteral("赠送积分："), m_points},
                            {QStringLiteral("赠送事由："), m_note},
                            {QStringLiteral("赠送日期："), m_when}},
                           row);
    grid->addWidget(buttons.confirm, row, 1);
    grid->addWidget(buttons.cancel, row++, 2);
    grid->addWidget(status, row, 0, 1, 3);
    m_points->setFocus();
}

void Txs_jf_frm::sBitBtn1Click()
{
    // The points are passed as typed text, so checkGift decides what counts as a number. A refusal
    // puts the focus back into the points box.
    const core::Result<points::GiftRecord> record =
        points::checkGift(m_member, {m_points->text(), m_note->toPlainText(), m_when->dateTime()});
    if (!record) {
        kit::messenger().show(record.message());
        m_points->setFocus();
        return;
    }
    // record.value() may be read only here, after the check above has ruled out a refusal. The
    // write context is made anew for each try.
    const core::Result<points::SavedGift> saved =
        points::saveGift(sales::writeContext(m_dm), record.value());
    if (!saved) {
        // Everything was rolled back: the form stays for another try.
        core::showOutcome(saved.outcome());
        return;
    }
    accept();
}
