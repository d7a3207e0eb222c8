/*
 * Shows the member grades in a list beside the fields for one grade, and hands adding, changing
 * and deleting to the functions in members. The page is in one of two modes: adding, or changing
 * the grade held in m_editing, which takeForChange loads and btnCancelClick drops. Refused or
 * failed operations are shown and leave the fields as typed; after a success the list is read
 * again through refreshAt. The constructor only builds the controls, so open() must be called to
 * fill the list.
 */
#include "members/forms/GradePage.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/OperatorChecks.h"
#include "core/forms/ShowOutcome.h"
#include "grid/ListGrid.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"
#include "members/forms/Controls.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using members::forms::lineEdit;
using members::forms::refreshAt;

GradePage::GradePage(QWidget* parent) : QWidget(parent)
{
    m_grid = new grid::ListGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh2"));
    m_grid->setColumns({
        grid::text(QStringLiteral("HYDJ"), QStringLiteral("等级名称")),
        grid::number(QStringLiteral("JFXX"), QStringLiteral("积分下线")),
        grid::number(QStringLiteral("JFSX"), QStringLiteral("积分上线")),
        grid::number(QStringLiteral("CZDX"), QStringLiteral("最低充值")).hidden(),
        grid::number(QStringLiteral("CZZK"), QStringLiteral("充值折扣")).hidden(),
        grid::number(QStringLiteral("XFDX"), QStringLiteral("最低消费")).hidden(),
        grid::number(QStringLiteral("XFZK"), QStringLiteral("消费折扣")).hidden(),
    });
    m_grid->setFilterMenuVisible(false);
    connect(m_grid->addMenuAction(QStringLiteral("删除")), &QAction::triggered, this,
            &GradePage::deleteClick);
    connect(m_grid->addMenuAction(QStringLiteral("修改")), &QAction::triggered, this,
            &GradePage::takeForChange);

    // These edits start with the page as parent; the layouts of the two group boxes below take
    // over the last four.
    m_name = lineEdit(QStringLiteral("edtGradeName"), {}, this);
    m_lower = lineEdit(QStringLiteral("edtGradeLower"), {}, this);
    m_upper = lineEdit(QStringLiteral("edtGradeUpper"), {}, this);
    // The last four edits start with neutral rules: no minimum, a factor of 1 and no bonus. As
    // their boxes are hidden, a new grade is added with just these values.
    m_minSpending = lineEdit(QStringLiteral("edtMinSpending"), QStringLiteral("0"), this);
    m_spendDiscount = lineEdit(QStringLiteral("edtSpendDiscount"), QStringLiteral("1"), this);
    m_minRecharge = lineEdit(QStringLiteral("edtMinRecharge"), QStringLiteral("0"), this);
    m_rechargeBonus = lineEdit(QStringLiteral("edtRechargeBonus"), QStringLiteral("0"), this);

    // The grades' own rules are kept but not offered for editing.
    auto* spending = new QGroupBox(QStringLiteral("消费规则"), this);
    spending->setObjectName(QStringLiteral("gbSpending"));
    auto* spendingLayout = new QHBoxLayout(spending);
    spendingLayout->addWidget(new QLabel(QStringLiteral("最低消费"), spending));
    spendingLayout->addWidget(m_minSpending);
    spendingLayout->addWidget(new QLabel(QStringLiteral("元"), spending));
    spendingLayout->addWidget(new QLabel(QStringLiteral("享受折扣"), spending));
    spendingLayout->addWidget(m_spendDiscount);
    // Hiding the box hides its edits with it, and an explicitly hidden child stays hidden when the
    // page is shown. Their texts still exist, and input() reads them.
    spending->hide();
    auto* recharge = new QGroupBox(QStringLiteral("充值规则"), this);
    recharge->setObjectName(QStringLiteral("gbRecharge"));
    auto* rechargeLayout = new QHBoxLayout(recharge);
    rechargeLayout->addWidget(new QLabel(QStringLiteral("最低充值"), recharge));
    rechargeLayout->addWidget(m_minRecharge);
    rechargeLayout->addWidget(new QLabel(QStringLiteral("元"), recharge));
    rechargeLayout->addWidget(new QLabel(QStringLiteral("送"), recharge));
    rechargeLayout->addWidget(m_rechargeBonus);
    recharge->hide();

    m_add = kit::plainButton(
        this, {.objectName = QStringLiteral("btnGradeAdd"), .caption = QStringLiteral("添加")});
    m_change = kit::plainButton(
        this, {.objectName = QStringLiteral("btnGradeChange"), .caption = QStringLiteral("修改")});
    m_cancel = kit::plainButton(
        this, {.objectName = QStringLiteral("btnGradeCancel"), .caption = QStringLiteral("取消")});

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("会员等级名称："), this), 0, 0);
    fields->addWidget(m_name, 0, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("积分下线："), this), 1, 0);
    fields->addWidget(m_lower, 1, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("积分上线："), this), 2, 0);
    fields->addWidget(m_upper, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("无穷大填写-1"), this), 2, 2);
    fields->addWidget(spending, 3, 0, 1, 3);
    fields->addWidget(recharge, 4, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_change);
    buttons->addWidget(m_cancel);
    fields->addLayout(buttons, 5, 0, 1, 3);
    // Row 6 is empty and takes the spare height, which keeps the fields together at the top.
    fields->setRowStretch(6, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(fields);

    connect(m_add, &QPushButton::clicked, this, &GradePage::btnAddClick);
    connect(m_change, &QPushButton::clicked, this, &GradePage::btnChangeClick);
    connect(m_cancel, &QPushButton::clicked, this, &GradePage::btnCancelClick);
    // The page starts in adding mode, in step with m_editing, which holds no grade yet.
    showChangeButtons(false);
}

void GradePage::open()
{
    // The list comes in the order of the lower bounds, so a changed bound can move a grade;
    // refreshAt then finds it by its id.
    m_grid->open(dm().database(), QStringLiteral("select * from DJJF order by JFXX"));
}

// Collects the texts as typed, the hidden ones included, without checking or converting them; that
// is left to addGrade and changeGrade, which get the result.
members::GradeInput GradePage::input() const
{
    members::GradeInput in;
    in.name = m_name->text();
    in.lower = m_lower->text();
    in.upper = m_upper->text();
    in.minSpending = m_minSpending->text();
    in.spendDiscount = m_spendDiscount->text();
    in.minRecharge = m_minRecharge->text();
    in.rechargeBonus = m_rechargeBonus->text();
    return in;
}

// Empties only the three visible fields. The hidden rule fields keep their texts, which
// btnCancelClick resets separately.
void GradePage::clearFields()
{
    m_name->clear();
    m_lower->clear();
    m_upper->clear();
}

// Adding and changing exclude each other on screen: either the add button shows, or the change and
// cancel buttons do.
void GradePage::showChangeButtons(bool changing)
{
    m_add->setVisible(!changing);
    m_change->setVisible(changing);
    m_cancel->setVisible(changing);
}

void GradePage::btnAddClick()
{
    // The result carries the id of the new grade, used below to make its row current.
    const core::Result<int> added = members::addGrade(dm(), input());
    if (!added) {
        core::showOutcome(added.outcome());
        return;
    }
    // The hidden fields need no reset here: in adding mode they still hold their defaults.
    clearFields();
    refreshAt(m_grid, added.value());
}

void GradePage::btnChangeClick()
{
    if (!m_editing)
        return;
    // Both the grade as loaded and the new texts are passed, so m_editing must stay set until this
    // call is over.
    const core::Result<int> changed = members::changeGrade(dm(), *m_editing, input());
    if (!changed) {
        core::showOutcome(changed.outcome());
        return;
    }
    // Only a stored change leaves changing mode; after a refusal the operator can correct the
    // texts and try again.
    btnCancelClick();
    refreshAt(m_grid, changed.value());
}

void GradePage::btnCancelClick()
{
    m_editing.reset();
    clearFields();
    // takeForChange filled these with the loaded grade's rules. Without the reset, the next added
    // grade would silently take them over, as the fields are not visible.
    m_minSpending->setText(QStringLiteral("0"));
    m_spendDiscount->setText(QStringLiteral("1"));
    m_minRecharge->setText(QStringLiteral("0"));
    m_rechargeBonus->setText(QStringLiteral("0"));
    showChangeButtons(false);
}

// Loads the current row's grade from the database by its id instead of taking it from the list,
// and enters changing mode once the fields are filled.
void GradePage::takeForChange()
{
    const QVariant id = m_grid->currentValue(QStringLiteral("id"));
    if (!id.isValid())
        return;
    try {
        // When loadGrade throws, nothing is assigned: an edit already begun keeps its grade,
        // fields and buttons.
        m_editing = members::loadGrade(dm(), id.toInt());
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return;
    }
    if (!m_editing)
        return;
    m_name->setText(m_editing->name);
    m_lower->setText(QString::number(m_editing->lower));
    m_upper->setText(QString::number(m_editing->upper));
    m_minSpending->setText(QString::number(m_editing->minSpending));
    m_spendDiscount->setText(QString::number(m_editing->spendDiscount));
    m_minRecharge->setText(QString::number(m_editing->minRecharge));
    // The hidden rules are filled too, so that a change of name or bounds sends the stored rules
    // back and not the defaults.
    m_rechargeBonus->setText(QString::number(m_editing->rechargeBonus));
    showChangeButtons(true);
}

void GradePage::deleteClick()
{
    const QVariant id = m_grid->currentValue(QStringLiteral("id"));
    // The operator check runs only when there is a current row to delete.
    if (!id.isValid() || !checkDelete())
        return;
    const core::Outcome deleted = members::deleteGrade(dm(), id.toInt());
    if (!deleted) {
        core::showOutcome(deleted);
        return;
    }
    // When the grade being changed is the one just deleted, the edit is ended, as its record is
    // gone. An edit of another grade goes on undisturbed.
    if (m_editing && m_editing->id == id.toInt())
        btnCancelClick();
    // A deletion leaves no row to go to, so 0 is passed; refreshAt moves the current row only if
    // it finds the id.
    refreshAt(m_grid, 0);
}
