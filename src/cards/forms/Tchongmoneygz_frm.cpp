/*
 * Builds the settings form: one tab holds the recharge mode and the two bonus rule lists, the
 * other the packages. The constructor lays out and connects the widgets; the first show runs
 * FormShow, which reads the mode, opens the three lists and starts a half-second timer. Additions,
 * changes and deletions go through dialogs or the cards functions, and the list concerned is read
 * again afterwards. Dialogs run inside runHeld, whose m_held flag makes the timer skip its ticks,
 * because a modal dialog keeps the event loop, and so the timer, running. Rules are stored as they
 * are edited, the mode when the confirm button is pressed.
 */
#include "cards/forms/Tchongmoneygz_frm.h"

#include "cards/PackageDeletion.h"
#include "cards/RechargeRules.h"
#include "cards/forms/Tchongmoneygz_xz_frm.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/OperatorChecks.h"
#include "core/forms/ShowOutcome.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using cards::BonusTable;

namespace
{
// First half of the key a list's layout is restored under. FormShow appends the list's object
// name, so DBGridEh1 gives chongmoneygz_frmDBGridEh1; renaming the section or a list makes the
// form look under a different key.
const QString layoutSection = QStringLiteral("chongmoneygz_frm");
constexpr int visibleRuleRows = 8;
// Wide enough for both lists' titles side by side and a row of each band's
// notes; never larger than the screen's work area.
constexpr QSize defaultSize{1000, 600};
// The form name given to kit::openForm. Adding and changing a package open the same form and
// differ in the "mode" option.
const QString packageEditor = QStringLiteral("TFrmTaoCan_Add");

// The ellipsis button at the right end of a package's name: a click on it
// edits that package, as "修改" does for the current one.
class EditButtonDelegate : public QStyledItemDelegate
{
public:
    // The callback is kept as long as the delegate lives, so whatever it captures must live as
    // long too. It receives the row as the view counts it.
    EditButtonDelegate(QObject* parent, std::function<void(int viewRow)> clicked)
        : QStyledItemDelegate(parent), m_clicked(std::move(clicked))
    {
    }

    // The button is painted, not a real widget, so it gets no clicks of its own; editorEvent
    // recognises them from the same buttonRect.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // The name keeps the cell but for the button's square.
        QStyleOptionViewItem text = option;
        // QRect edges are inclusive. In a cell 100 wide and 30 high that starts at 0, the button
        // covers 70 to 99 and the text has to end at 69.
        text.rect.setRight(buttonRect(option.rect).left() - 1);
        QStyledItemDelegate::paint(painter, text, index);
        QStyleOptionButton button;
        button.rect = buttonRect(option.rect);
        button.text = QStringLiteral("…");
        button.state = QStyle::State_Enabled;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
    }

    // Adds one cell height for the square button, so a column sized to its contents does not cut
    // the name: a hint of 80 by 24 becomes 104 by 24.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.rwidth() += size.height();
        return size;
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        // The type is tested first, so the cast is made for mouse events alone. The index is not
        // used after the callback, which may open the editor and read the list again.
        if (event->type() == QEvent::MouseButtonRelease &&
            buttonRect(option.rect)
                .contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            m_clicked(index.row());
            return true;
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

    // The one definition of the button's place, used for drawing and for the hit test, so the two
    // cannot drift apart. The side is the cell's height and the square sits flush with the right
    // edge.
    static QRect buttonRect(const QRect& cell)
    {
        const int side = cell.height();
        return QRect(cell.right() - side + 1, cell.top(), side, side);
    }

private:
    std::function<void(int)> m_clicked;
};

// The left join keeps a rule whose card kind is gone from hycard; it is listed with an empty
// kaleixing instead of vanishing. The rule's own id must stay in the result, since changing,
// deleting and refreshing look it up.
QString fixedSql()
{
    return QStringLiteral("select a.*,b.kaleixing from chongmoneygz a left join hycard b on "
                          "a.cardkindno = b.id");
}

// From hycard it takes kaleixing alone. Selecting hycard.* as well would put a second id beside
// the rule's, and the lookups by "id" could then meet the wrong one.
QString ratioSql()
{
    return QStringLiteral("select chongmoneybl.*,hycard.kaleixing from chongmoneybl left join "
                          "hycard on chongmoneybl.cardkindno = hycard.id");
}

// Text for the label alone; the amounts in it are an illustration and enter no calculation.
QString fixedNote()
{
    return QStringLiteral(
        "会员在店充值，一次充多少金额，店家按一定金额赠送给会员多少金额到会员的卡内，以鼓励会员多"
        "充值。如充1000元-3000元之间，店家赠送400元给会员，充3000元-5000元，店家赠送1000元给改会"
        "员。");
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    return kit::plainButton(parent, {.objectName = name, .caption = caption});
}

// Three buttons "添加", "修改", "删除" named after their list.
QHBoxLayout* listButtons(QWidget* parent, const QString& prefix, QPushButton*& add,
                         QPushButton*& change, QPushButton*& remove)
{
    // The buttons are handed back through the reference parameters because the caller connects
    // them. With the prefix btnFixed their names are btnFixedAdd, btnFixedChange and
    // btnFixedDelete.
    add = button(parent, prefix + QStringLiteral("Add"), QStringLiteral("添加"));
    change = button(parent, prefix + QStringLiteral("Change"), QStringLiteral("修改"));
    remove = button(parent, prefix + QStringLiteral("Delete"), QStringLiteral("删除"));
    auto* row = new QHBoxLayout;
    row->addWidget(add);
    row->addWidget(change);
    row->addWidget(remove);
    row->addStretch(1);
    return row;
}

// The list read again and put back on the rule it was on, so "修改" and
// "删除" still act on that rule after another program added or deleted one;
// only when that rule is gone does it stay on the row number it was on.
void refreshOnCurrentRule(grid::ListGrid* list)
{
    // Row and id are both noted before the refresh, which replaces the rows they are read from.
    const int row = list->view()->currentIndex().row();
    const QVariant id = list->currentValue(QStringLiteral("id"));
    list->refresh();
    // Looking up the id follows a rule that moved: if it was on row 3 and a rule above it was
    // deleted, it is found on row 2. If it is gone itself, the old row number is used but capped,
    // so old row 5 in a list now of five rows becomes row 4, the last. An empty list gets no
    // current row.
    const int found = list->model()->findViewRow(QStringLiteral("id"), id);
    const int rows = list->model()->rowCount();
    if (found >= 0)
        list->setCurrentViewRow(found);
    else if (row >= 0 && rows > 0)
        list->setCurrentViewRow(qMin(row, rows - 1));
}

// After a change: the list read again, a failure shown.
void reread(grid::ListGrid* list)
{
    // The change is already stored at this point, so a failed reread leaves just the display
    // behind. The exception is caught here because it must not leave a slot and pass through Qt's
    // event loop.
    try {
        refreshOnCurrentRule(list);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
}
} // namespace

Tchongmoneygz_frm::Tchongmoneygz_frm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("chongmoneygz_frm"));
    setWindowTitle(QStringLiteral("充值规则设置"));

    // The build methods use m_pages as the parent of their pages, so the tab widget has to exist
    // before they are called.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(buildRulesPage(), QStringLiteral("充值规则"));
    m_pages->addTab(buildPackagePage(), QStringLiteral("套餐设置"));

    const auto [ok, cancel] = kit::confirmAndCancel(this, {.confirm = QStringLiteral("btnOk")});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // The timer is not started here, since its work needs lists that were already opened.
    m_timer->setInterval(500);

    // A widget may have no screen, and the default size then stands in for the work area. On a
    // work area of 1366 by 560 the form becomes 1000 by 560.
    const QRect area = screen() ? screen()->availableGeometry() : QRect(QPoint(), defaultSize);
    resize(defaultSize.boundedTo(area.size()));

    // Confirming leaves the form open after storing the mode. Cancelling closes it but takes back
    // nothing that was already stored.
    connect(ok, &QPushButton::clicked, this, &Tchongmoneygz_frm::btnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_timer, &QTimer::timeout, this, &Tchongmoneygz_frm::Timer1Timer);
}

QWidget* Tchongmoneygz_frm::buildRulesPage()
{
    auto* page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* modes = new QGroupBox(QStringLiteral("充值方式"), page);
    modes->setObjectName(QStringLiteral("RadioGroup1"));
    // Sharing the group box as parent makes the two radio buttons exclude each other. Neither is
    // checked until FormShow has read the mode.
    m_byAmount = new QRadioButton(QStringLiteral("满多少送多少"), modes);
    m_byAmount->setObjectName(QStringLiteral("rbFixed"));
    m_byRatio = new QRadioButton(QStringLiteral("按充值比率"), modes);
    m_byRatio->setObjectName(QStringLiteral("rbRatio"));
    auto* modeLayout = new QHBoxLayout(modes);
    modeLayout->addWidget(m_byAmount);
    modeLayout->addWidget(m_byRatio);
    modeLayout->addStretch(1);

    // The two rule lists side by side: stacked, a small screen left each a row.
    auto* lists = new QHBoxLayout;
    lists->addWidget(buildRuleList(BonusTable::Fixed, fixedNote()), 1);
    lists->addWidget(
        buildRuleList(BonusTable::Ratio, QStringLiteral("按会员充值的百分比给会员返赠储值金额。")),
        1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(modes);
    layout->addLayout(lists, 1);
    return page;
}

// Builds the box for one table and leaves the new list in m_fixed or m_ratio, where listOf finds
// it again. The button lambdas copy the table, so the same three slots serve both lists. The box
// starts as a child of the form and moves to the page when the page's layout takes it in.
QWidget* Tchongmoneygz_frm::buildRuleList(BonusTable table, const QString& note)
{
    const bool fixed = table == BonusTable::Fixed;
    auto* box =
        new QGroupBox(fixed ? QStringLiteral("满多少送多少") : QStringLiteral("按充值比率"), this);
    box->setObjectName(fixed ? QStringLiteral("gbFixed") : QStringLiteral("gbRatio"));
    auto* explanation = new QLabel(note, box);
    explanation->setObjectName(fixed ? QStringLiteral("lblFixedNote")
                                     : QStringLiteral("lblRatioNote"));
    explanation->setWordWrap(true);

    auto* list = new grid::ListGrid(box);
    list->setFilterMenuVisible(false);
    list->setMinimumVisibleRows(visibleRuleRows);
    // The first text of each column is a field name of the list's query. The two tables spell and
    // name their fields differently, zengsong as money here and zsbl as a plain number below, so
    // each needs its own set.
    if (fixed) {
        list->setObjectName(QStringLiteral("DBGridEh1"));
        list->setColumns({
            grid::text(QStringLiteral("kaleixing"), QStringLiteral("卡类型")),
            grid::money(QStringLiteral("xiaxian"), QStringLiteral("下限")),
            grid::money(QStringLiteral("shangxian"), QStringLiteral("上限")),
            grid::money(QStringLiteral("zengsong"), QStringLiteral("赠送金额")),
        });
        m_fixed = list;
    } else {
        list->setObjectName(QStringLiteral("DBGridEh2"));
        list->setColumns({
            grid::text(QStringLiteral("bianhao"), QStringLiteral("编号")),
            grid::text(QStringLiteral("kaleixing"), QStringLiteral("卡类型")),
            grid::number(QStringLiteral("XiaXian"), QStringLiteral("下线")),
            grid::number(QStringLiteral("ShangXian"), QStringLiteral("上线")),
            grid::number(QStringLiteral("zsbl"), QStringLiteral("充值比率")),
        });
        m_ratio = list;
    }

    QPushButton* add;
    QPushButton* change;
    QPushButton* remove;
    QHBoxLayout* buttons = listButtons(
        box, fixed ? QStringLiteral("btnFixed") : QStringLiteral("btnRatio"), add, change, remove);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(explanation);
    layout->addLayout(buttons);
    layout->addWidget(list, 1);

    connect(add, &QPushButton::clicked, this, [this, table] { addRule(table); });
    connect(change, &QPushButton::clicked, this, [this, table] { changeRule(table); });
    connect(remove, &QPushButton::clicked, this, [this, table] { deleteRule(table); });
    return box;
}

QWidget* Tchongmoneygz_frm::buildPackagePage()
{
    auto* page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("TabSheet2"));
    m_packages = new grid::ListGrid(page);
    m_packages->setObjectName(QStringLiteral("DBGridEh3"));
    m_packages->setFilterMenuVisible(false);
    m_packages->setColumns({
        grid::text(QStringLiteral("MingCheng"), QStringLiteral("套餐名称")),
        grid::money(QStringLiteral("JiaG"), QStringLiteral("套餐价格")),
        grid::money(QStringLiteral("TiC"), QStringLiteral("员工提成")),
        grid::text(QStringLiteral("BeiZ"), QStringLiteral("备注")),
    });
    QPushButton* add;
    QPushButton* change;
    QPushButton* remove;
    QHBoxLayout* buttons = listButtons(page, QStringLiteral("btnPackage"), add, change, remove);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addWidget(m_packages, 1);

    connect(add, &QPushButton::clicked, this, &Tchongmoneygz_frm::addPackage);
    connect(change, &QPushButton::clicked, this, &Tchongmoneygz_frm::changePackage);
    connect(remove, &QPushButton::clicked, this, &Tchongmoneygz_frm::deletePackage);
    // The view does not take ownership of a column delegate, so m_packages is given as its parent
    // and deletes it.
    m_packages->view()->setItemDelegateForColumn(
        0, // the name, the list's first column
        new EditButtonDelegate(m_packages, [this](int viewRow) {
            // changePackage works on the current row, so the clicked row is made current first;
            // otherwise the button could edit another package.
            m_packages->setCurrentViewRow(viewRow);
            changePackage();
        }));
    return page;
}

// Qt sends a show event each time the form is shown again. The flag lets FormShow run once, and it
// is set before the call so that a show event arriving during an error message cannot start it
// again.
void Tchongmoneygz_frm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void Tchongmoneygz_frm::FormShow()
{
    // A mode that cannot be read is reported and the form goes on with the fixed-amount button
    // checked. The value is asked for only when the result holds one.
    const core::Result<BonusTable> mode = cards::rechargeMode(dm().database());
    if (!mode)
        core::showOutcome(mode.outcome());
    (mode && mode.value() == BonusTable::Ratio ? m_byRatio : m_byAmount)->setChecked(true);
    // The three lists share one try, so the first failure skips the lists after it and gives a
    // single message. Layouts and timer are still set up afterwards.
    try {
        m_fixed->open(dm().database(), fixedSql());
        m_ratio->open(dm().database(), ratioSql());
        m_packages->open(dm().database(), QStringLiteral("select * from TaoC_ZB"));
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    for (grid::ListGrid* list : {m_fixed, m_ratio, m_packages})
        DM_pas::SetupGrid(list, layoutSection + list->objectName());
    m_timer->start();
}

grid::ListGrid* Tchongmoneygz_frm::listOf(BonusTable table) const
{
    return table == BonusTable::Fixed ? m_fixed : m_ratio;
}

// Sets a flag instead of stopping the timer, and returns the dialog's own result. The flag does
// not count, so calls must not be nested: the inner one would release the refresh while the outer
// dialog is still open.
int Tchongmoneygz_frm::runHeld(const std::function<int()>& dialog)
{
    m_held = true;
    const int result = dialog();
    m_held = false;
    return result;
}

// Whenever the ratio button is not checked, Fixed is stored, matching the choice made in FormShow.
// A failure shows its own outcome and returns before the success message.
void Tchongmoneygz_frm::btnOkClick()
{
    const core::Outcome stored = cards::storeRechargeMode(
        dm().database(), m_byRatio->isChecked() ? BonusTable::Ratio : BonusTable::Fixed);
    if (!stored) {
        core::showOutcome(stored);
        return;
    }
    kit::messenger().show(QStringLiteral("修改成功"));
}

// An empty optional opens the dialog blank. It accepts after a successful save, so a cancelled
// dialog needs no reread.
void Tchongmoneygz_frm::addRule(BonusTable table)
{
    Tchongmoneygz_xz_frm dialog(table, std::nullopt, this);
    if (runHeld([&] { return kit::runModal(dialog); }) == QDialog::Accepted)
        reread(listOf(table));
}

// The rule is loaded from the database by id and not taken from the list's row, which may be older
// than another program's last change. With no current row the id is invalid and nothing happens.
void Tchongmoneygz_frm::changeRule(BonusTable table)
{
    const QVariant id = listOf(table)->currentValue(QStringLiteral("id"));
    if (!id.isValid())
        return;
    std::optional<cards::BonusRule> stored;
    try {
        stored = cards::loadRule(dm().database(), table, id.toInt());
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return;
    }
    // The rule was deleted elsewhere after the list was read, so there is nothing to edit; the
    // list drops it at its next successful refresh.
    if (!stored)
        return;
    Tchongmoneygz_xz_frm dialog(table, stored, this);
    if (runHeld([&] { return kit::runModal(dialog); }) == QDialog::Accepted)
        reread(listOf(table));
}

// The id is taken before checkDelete, so the rule deleted is the one current when the button was
// pressed, even if a refresh moves the list in between. Without a current rule checkDelete is not
// called.
void Tchongmoneygz_frm::deleteRule(BonusTable table)
{
    const QVariant id = listOf(table)->currentValue(QStringLiteral("id"));
    if (!id.isValid() || !checkDelete())
        return;
    const core::Outcome deleted = cards::deleteRule(dm().database(), table, id.toInt());
    if (!deleted) {
        core::showOutcome(deleted);
        return;
    }
    reread(listOf(table));
}

// Mode 0 asks for a new package; mode 1 in changePackage comes with the packageId to edit.
void Tchongmoneygz_frm::addPackage()
{
    const kit::FormOptions options{{QStringLiteral("mode"), 0}};
    if (runHeld([&] { return kit::openForm(packageEditor, this, options); }) == QDialog::Accepted)
        reread(m_packages);
}

// Reached from the change button and from the button in the name cell. The editor is given the id
// alone, no values from the row.
void Tchongmoneygz_frm::changePackage()
{
    const QVariant id = m_packages->currentValue(QStringLiteral("id"));
    if (!id.isValid())
        return;
    const kit::FormOptions options{{QStringLiteral("mode"), 1},
                                   {QStringLiteral("packageId"), id.toInt()}};
    if (runHeld([&] { return kit::openForm(packageEditor, this, options); }) == QDialog::Accepted)
        reread(m_packages);
}

// Follows the steps of deleteRule. The reread matters more here, because the timer does not
// refresh the packages.
void Tchongmoneygz_frm::deletePackage()
{
    const QVariant id = m_packages->currentValue(QStringLiteral("id"));
    if (!id.isValid() || !checkDelete())
        return;
    const core::Outcome deleted = cards::deletePackage(dm().database(), id.toInt());
    if (!deleted) {
        core::showOutcome(deleted);
        return;
    }
    reread(m_packages);
}

void Tchongmoneygz_frm::Timer1Timer()
{
    // Another program may change the rules while the form is open; a
    // dialog of this form keeps its lists still until it closes.
    if (m_held)
        return;
    // Packages are left out and are read again after a change made in this form. A rule list
    // without rows is passed over, and a rule added here brings it back through reread.
    for (grid::ListGrid* list : {m_fixed, m_ratio}) {
        if (list->model()->rowCount() == 0)
            continue;
        // The try stands inside the loop so that one list's failure does not keep the other from
        // refreshing. A message here could come up twice a second for as long as the database is
        // unreachable.
        try {
            refreshOnCurrentRule(list);
        } catch (const core::SqlError&) {
            // The next tick tries again.
        }
    }
}
