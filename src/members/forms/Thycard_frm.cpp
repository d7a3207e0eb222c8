/*
 * Runs the modal card-kind setup dialog: a list of the hycard rows with buttons to add, change or
 * delete one, a grade page kept hidden, and a check box kept as a setting. The constructor builds
 * the widgets and reads the check box, while the rows are loaded only when the dialog is first
 * shown. Change and delete start from the key of the current row, and the list is reloaded through
 * refreshAt only after the work succeeded. Closing passes through done, which stores the check box
 * before the dialog ends.
 */
#include "members/forms/Thycard_frm.h"

#include "core/RightsCatalogue.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/OperatorChecks.h"
#include "core/forms/ShowOutcome.h"
#include "grid/FormSizing.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "members/AutoUpgrade.h"
#include "members/CardKinds.h"
#include "members/forms/Controls.h"
#include "members/forms/GradePage.h"
#include "members/forms/Thycard_add_frm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using members::forms::refreshAt;

namespace
{

// A kind that earns points by goods category has no rate to describe.
QVariant pointsRule(const grid::RowSet& rows, int row)
{
    // With jffs 1 the text in shuoming is ignored. A NULL jffs converts to 0 and so shows
    // shuoming.
    if (rows.value(row, QStringLiteral("jffs")).toInt() == 1)
        return QStringLiteral("按商品分类积分");
    return rows.value(row, QStringLiteral("shuoming"));
}

// First half of the name a column layout is kept under. FormShow appends the grid's object name,
// giving hycard_frmDBGridEh1 for the kinds, so changing either half loses touch with layouts
// already saved.
const QString layoutSection = QStringLiteral("hycard_frm");
} // namespace

Thycard_frm::Thycard_frm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("hycard_frm"));
    setWindowTitle(QStringLiteral("会员卡设置"));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));

    auto* kinds = new QWidget(m_pages);
    kinds->setObjectName(QStringLiteral("TabSheet1"));
    QPushButton* add = kit::plainButton(
        kinds, {.objectName = QStringLiteral("btnAdd"), .caption = QStringLiteral("新增")});
    QPushButton* change = kit::plainButton(
        kinds, {.objectName = QStringLiteral("btnChange"), .caption = QStringLiteral("修改")});
    QPushButton* remove = kit::plainButton(
        kinds, {.objectName = QStringLiteral("btnDelete"), .caption = QStringLiteral("删除")});
    m_grid = new grid::ListGrid(kinds);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    // The guize cell is filled by pointsRule from the row's jffs and shuoming, not from a stored
    // field of that name.
    m_grid->setColumns({
        grid::text(QStringLiteral("kaleixing"), QStringLiteral("会员卡类型"))
            .footerLabel(QStringLiteral("合计：")),
        grid::text(QStringLiteral("guize"), QStringLiteral("积分规则"))
            .computed(pointsRule)
            .count(),
        grid::number(QStringLiteral("spdz"), QStringLiteral("服务商品打折"), 2),
        grid::number(QStringLiteral("spdz_jkc"), QStringLiteral("计库存商品打折"), 2),
        grid::number(QStringLiteral("JFXX"), QStringLiteral("积分下线")),
        grid::number(QStringLiteral("JFSX"), QStringLiteral("积分上线")),
        grid::text(QStringLiteral("bz"), QStringLiteral("备注")),
        grid::integer(QStringLiteral("jffs"), QStringLiteral("积分方式")).hidden(),
    });
    m_grid->setFilterMenuVisible(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(change);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    auto* kindsLayout = new QVBoxLayout(kinds);
    kindsLayout->addLayout(buttons);
    kindsLayout->addWidget(m_grid, 1);

    // Built although its tab is hidden below, because FormShow opens this page and sets up its
    // list together with the kinds.
    m_grades = new GradePage(m_pages);
    m_grades->setObjectName(QStringLiteral("TabSheet2"));

    auto* other = new QWidget(m_pages);
    other->setObjectName(QStringLiteral("TabSheet3"));
    m_autoUpgrade = new QCheckBox(QStringLiteral("会员卡自动升级"), other);
    m_autoUpgrade->setObjectName(QStringLiteral("chkAutoUpgrade"));
    auto* otherLayout = new QVBoxLayout(other);
    otherLayout->addWidget(m_autoUpgrade);
    otherLayout->addStretch(1);

    m_pages->addTab(kinds, QStringLiteral("会员卡类型设置"));
    const int gradeTab = m_pages->addTab(m_grades, QStringLiteral("会员卡等级设置"));
    m_pages->addTab(other, QStringLiteral("会员卡其它设置"));
    // Operators do not keep grades: the page stays out of sight.
    m_pages->setTabVisible(gradeTab, false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);

    // A missing setting counts as off. The box must show the stored state before the dialog can
    // close: done writes it back each time, so a box left unchecked here would switch the upgrade
    // off just by opening and closing the form.
    m_autoUpgrade->setChecked(
        dm().settings().readBool(QStringLiteral("HyCark"), QStringLiteral("autoUdp"), false));

    connect(add, &QPushButton::clicked, this, &Thycard_frm::btnAddClick);
    connect(change, &QPushButton::clicked, this, &Thycard_frm::btnChangeClick);
    connect(remove, &QPushButton::clicked, this, &Thycard_frm::btnDeleteClick);
}

void Thycard_frm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again when a hidden dialog is shown once more, and the lists should
    // load only once. The flag is set before FormShow runs, so a show event arriving meanwhile
    // cannot start it a second time.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void Thycard_frm::FormShow()
{
    grid::sizeToWorkArea(this);
    // One failure ends the loading of both lists: if the kinds cannot be read, the grades are not
    // tried and no layout is restored. The dialog itself stays open.
    try {
        m_grid->open(dm().database(), QStringLiteral("select * from hycard"));
        m_grades->open();
    } catch (const core::SqlError&) {
        kit::messenger().show(QStringLiteral("数据库操作失败！！！"));
        return;
    }
    DM_pas::SetupGrid(m_grid, layoutSection + m_grid->objectName());
    DM_pas::SetupGrid(m_grades->list(), layoutSection + m_grades->list()->objectName());
}

void Thycard_frm::btnAddClick()
{
    // Without a stored kind the editor adds one. Its savedId means something only after Accepted,
    // so a cancelled editor leaves the list as it was.
    Thycard_add_frm editor(std::nullopt, this);
    if (kit::runModal(editor) == QDialog::Accepted)
        refreshAt(m_grid, editor.savedId());
}

void Thycard_frm::btnChangeClick()
{
    const QVariant id = m_grid->currentValue(QStringLiteral("id"));
    if (!id.isValid())
        return;
    std::optional<members::CardKind> stored;
    try {
        // Read afresh by key instead of taken from the grid's row, so the editor starts from what
        // the database holds now and not from what the list loaded earlier.
        stored = members::loadCardKind(dm(), id.toInt());
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return;
    }
    // The kind may have been deleted since the list was read. An empty optional must not reach the
    // editor, which would then add a new kind instead of changing this one.
    if (!stored)
        return;
    Thycard_add_frm editor(stored, this);
    if (kit::runModal(editor) == QDialog::Accepted)
        refreshAt(m_grid, editor.savedId());
}

void Thycard_frm::btnDeleteClick()
{
    const QVariant id = m_grid->currentValue(QStringLiteral("id"));
    // The row is tested first, so checkDelete is not consulted when there is nothing to delete.
    if (!id.isValid() || !checkDelete())
        return;
    const core::Outcome deleted = members::deleteCardKind(dm(), id.toInt());
    if (!deleted) {
        core::showOutcome(deleted);
        return;
    }
    // The deleted key cannot be found again, so 0 is passed in its place.
    refreshAt(m_grid, 0);
}

void Thycard_frm::done(int result)
{
    // QDialog sends accept, reject and the window's close button through done, so this one
    // override covers them. A failed save is reported but does not keep the dialog open.
    if (!members::storeAutoUpgrade(dm(), m_autoUpgrade->isChecked()))
        kit::messenger().error(QStringLiteral("设置保存失败"));
    QDialog::done(result);
}

namespace members
{

void openCardKindForm(QWidget* parent)
{
    if (!hasRight(rights::MemberCardSetup))
        return;
    // The form lives on the stack and runModal returns once it is closed, so its widgets are
    // released when this function ends.
    Thycard_frm form(parent);
    kit::runModal(form);
}

} // namespace members
