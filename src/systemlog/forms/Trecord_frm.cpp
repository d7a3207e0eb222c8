/*
 * Shows the system log in a grid, filtered by the two date boxes and the operator box. Presets and
 * tree clicks both end in applyRange(), which sets the dates and calls query(); the search button
 * calls query() directly. The tree is built from the whole log, regardless of the filter, and each
 * of its nodes carries its own day range. Clearing deletes the lines the grid shows at that moment
 * and then queries again.
 */
#include "systemlog/forms/Trecord_frm.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/OperatorChecks.h"
#include "core/forms/ShowOutcome.h"
#include "grid/ListExport.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/Clock.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
// Item data roles on column 0: node() writes the range there and treeClicked() reads it back.
constexpr int RangeFrom = Qt::UserRole;
constexpr int RangeTo = Qt::UserRole + 1;

QDateEdit* dateBox(const char* name, QWidget* parent)
{
    auto* box = new QDateEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return box;
}

// The item has no parent yet; buildTree() adds it to the tree or to a parent item, which then owns
// it.
QTreeWidgetItem* node(const QString& text, const systemlog::DayRange& range)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, RangeFrom, range.from);
    item->setData(0, RangeTo, range.to);
    return item;
}
} // namespace

Trecord_frm::Trecord_frm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("record_frm"));
    setWindowTitle(QStringLiteral("系统日志"));
    resize(860, 520);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("RzTreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setMaximumWidth(180);
    connect(m_tree, &QTreeWidget::itemClicked, this, &Trecord_frm::treeClicked);

    auto* group = new QGroupBox(QStringLiteral("查询条件"), this);
    m_from = dateBox("DateTimePicker1", group);
    m_to = dateBox("DateTimePicker2", group);
    m_operator = new QComboBox(group);
    m_operator->setObjectName(QStringLiteral("cbbOperator"));
    m_operator->setMinimumWidth(120);

    auto* presets = new QToolButton(group);
    presets->setObjectName(QStringLiteral("btnPresets"));
    presets->setText(QStringLiteral("时间段"));
    presets->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(presets);
    const QStringList captions = systemlog::presetCaptions();
    // The index is cast to Preset, so the captions must come in the order of that enum. It is
    // captured by value, as each action needs its own number after the loop has ended.
    for (int i = 0; i < captions.size(); ++i)
        connect(menu->addAction(captions[i]), &QAction::triggered, this,
                [this, i] { applyPreset(systemlog::Preset(i)); });
    presets->setMenu(menu);

    auto button = [this](const char* name, const QString& caption) {
        return kit::plainButton(this,
                                {.objectName = QString::fromLatin1(name), .caption = caption});
    };
    QPushButton* search = button("btnSearch", QStringLiteral("查询"));
    QPushButton* clear = button("btnClear", QStringLiteral("清除"));
    QPushButton* exportButton = button("btnExport", QStringLiteral("导出"));
    QPushButton* close = button("btnClose", QStringLiteral("关闭"));
    connect(search, &QPushButton::clicked, this, &Trecord_frm::query);
    connect(clear, &QPushButton::clicked, this, &Trecord_frm::clearShown);
    connect(exportButton, &QPushButton::clicked, this, [this] { grid::exportList(*m_grid, this); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* conditions = new QHBoxLayout(group);
    conditions->addWidget(new QLabel(QStringLiteral("从："), group));
    conditions->addWidget(m_from);
    conditions->addWidget(new QLabel(QStringLiteral("到"), group));
    conditions->addWidget(m_to);
    conditions->addWidget(presets);
    conditions->addSpacing(12);
    conditions->addWidget(new QLabel(QStringLiteral("操作员："), group));
    conditions->addWidget(m_operator);
    conditions->addStretch();

    m_grid = new grid::ListGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    // The query also selects id, which gets no column here but which clearShown() reads from the
    // model.
    m_grid->setColumns({grid::text(QStringLiteral("zymc"), QStringLiteral("操作员")),
                        grid::text(QStringLiteral("leixing"), QStringLiteral("操作类型")),
                        grid::text(QStringLiteral("content"), QStringLiteral("操作内容")),
                        grid::text(QStringLiteral("riqi"), QStringLiteral("操作时间"))});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(search);
    buttons->addWidget(clear);
    buttons->addWidget(exportButton);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* right = new QVBoxLayout;
    right->addWidget(group);
    right->addWidget(m_grid, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addLayout(right, 1);

    try {
        m_operator->addItems(systemlog::operatorNames(dm().database()));
    } catch (const core::SqlError& e) {
        // Keeps the box usable when the names cannot be read: lineQuery() compares its text with
        // everyOperator, and an empty box would filter for an empty name instead.
        m_operator->addItem(systemlog::everyOperator);
        core::showOutcome(core::failure(e, QStringLiteral("读取系统日志失败")));
    }
    m_operator->setCurrentIndex(0);
    // Takes the object name set at the top of the constructor, so that has to stay ahead of this
    // call.
    DM_pas::SetupGrid(m_grid, objectName());
    // Runs the first query, so the date boxes, the operator box and the grid must all exist by
    // now.
    applyPreset(systemlog::Preset::Today);
    buildTree();
}

// Nothing listens to the date boxes, so setting both leads to the single query below and not to
// one per box. The operator chosen stays in force.
void Trecord_frm::applyRange(const systemlog::DayRange& range)
{
    m_from->setDate(range.from);
    m_to->setDate(range.to);
    query();
}

void Trecord_frm::applyPreset(systemlog::Preset preset)
{
    applyRange(systemlog::presetRange(preset, kit::clock().today()));
}

// Reads the conditions from the widgets each time; dates or an operator changed by hand take
// effect only here. A start after the end matches no line.
void Trecord_frm::query()
{
    const systemlog::LineQuery q =
        systemlog::lineQuery({m_from->date(), m_to->date()}, m_operator->currentText());
    try {
        m_grid->open(dm().database(), q.sql, q.binds);
    } catch (const core::SqlError& e) {
        core::showOutcome(core::failure(e, QStringLiteral("读取系统日志失败")));
    }
}

// Groups the days under year and month nodes in one pass. This relies on logDays() returning them
// in date order; unsorted days would open a second node for the same year or month. As the tree is
// cleared first, a database error leaves it empty.
void Trecord_frm::buildTree()
{
    m_tree->clear();
    QList<systemlog::LogDay> days;
    try {
        days = systemlog::logDays(dm().database());
    } catch (const core::SqlError& e) {
        core::showOutcome(core::failure(e, QStringLiteral("读取系统日志失败")));
        return;
    }
    QTreeWidgetItem* year = nullptr;
    QTreeWidgetItem* month = nullptr;
    int yearNo = 0;
    int monthNo = 0;
    for (const systemlog::LogDay& d : days) {
        if (!year || d.year != yearNo) {
            yearNo = d.year;
            // Forces a new month node under the new year. Without it, 2023-05 followed by 2024-05
            // would hang the later days under May 2023.
            monthNo = 0;
            year = node(QString::number(d.year), systemlog::yearRange(d.year));
            m_tree->addTopLevelItem(year);
        }
        if (!month || d.month != monthNo) {
            monthNo = d.month;
            month = node(QString::number(d.month), systemlog::monthRange(d.year, d.month));
            year->addChild(month);
        }
        const QDate day(d.year, d.month, d.day);
        // A day node covers just itself: 2024-05-03 with 12 lines reads "03(12条记录)" and selects
        // from 2024-05-03 to 2024-05-03.
        month->addChild(node(systemlog::dayCaption(d), {day, day}));
    }
}

// Years, months and days work alike, as each node stores its full range: a click on 2024 sets
// 2024-01-01 to 2024-12-31.
void Trecord_frm::treeClicked(QTreeWidgetItem* item)
{
    if (item)
        applyRange({item->data(0, RangeFrom).toDate(), item->data(0, RangeTo).toDate()});
}

// The delete check comes before the question, so a user who may not delete is not asked.
// deleteLines() makes its own check again before it removes anything.
void Trecord_frm::clearShown()
{
    if (!checkDelete())
        return;
    if (!kit::messenger().confirm(QStringLiteral("是否清除查询到的记录？")))
        return;
    // Collects the ids of the rows shown instead of deleting by date range, so lines logged since
    // the last query are not removed unseen.
    QList<int> ids;
    const grid::ListModel* model = m_grid->model();
    for (int row : model->shownRows())
        ids << model->rows().value(row, QStringLiteral("id")).toInt();
    const core::Outcome outcome = systemlog::deleteLines(dm(), ids);
    core::showOutcome(outcome);
    // Runs after a failure too, so the grid shows what the table really holds.
    query();
}

namespace systemlog::forms
{
// Makes the form available by name; each call of the factory builds a new form, and the options
// are ignored.
void registerSystemLogForms()
{
    kit::registerForm(QStringLiteral("Trecord_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Trecord_frm>(parent);
                      });
}
} // namespace systemlog::forms
