/*
 * Shows two pages, the members with a birthday coming up and the shop's reminders, and fills both
 * as soon as the dialog is built. The rules in reminders:: decide which ids belong in a list; the
 * form then passes those ids as JSON to a second query that loads the rows to display. The
 * reminder page remembers in m_dueOnly whether it shows today's reminders or all of them.
 * Deleting, adding and switching all go through openReminders(), which reloads the list and the
 * text box below it.
 */
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/OperatorChecks.h"
#include "core/forms/ShowOutcome.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/Clock.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "reminders/Reminders.h"
#include "reminders/forms/ReminderForms.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// The form's name, under which both grids keep their layouts.
const QString formName = QStringLiteral("hytixing_frm");

// Turns ids into text such as "[4,9]", which json_each() unpacks in SQL, so one bound value
// carries any number of them. An empty list gives "[]", which matches no row.
QString idList(const QList<int>& ids)
{
    QJsonArray array;
    for (int id : ids)
        array.append(id);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    return kit::plainButton(parent, {.objectName = QString::fromLatin1(name), .caption = caption});
}

QList<grid::Column> birthdayColumns(Tdm& dm)
{
    // Fields and titles are paired by index, so a column added to or moved in
    // reminders::birthdayColumns() needs the same change in the titles here.
    const QStringList fields = reminders::birthdayColumns();
    const QStringList titles{
        QStringLiteral("编号"), QStringLiteral("会员卡号"), QStringLiteral("会员名称"),
        QStringLiteral("拼音"), QStringLiteral("电话"),     QStringLiteral("卡类型"),
        QStringLiteral("区域"), QStringLiteral("地址"),     QStringLiteral("生日")};
    QList<grid::Column> columns;
    for (int i = 0; i < fields.size(); ++i) {
        // The caption is looked up in the settings by field name, with the title from the list
        // above handed in alongside.
        const QString title = dm.settings().readString(QStringLiteral("hy"), fields[i], titles[i]);
        columns << (fields[i] == QLatin1String("buyfirst") ? grid::date(fields[i], title)
                                                           : grid::text(fields[i], title));
    }
    return columns;
}

QVariant scheduleOf(const grid::RowSet& rows, int row)
{
    // The text is worked out from two other fields of the same row: fs 2 with qtriqi "15" gives
    // "每月15号提醒".
    return reminders::scheduleText(rows.value(row, QStringLiteral("fs")).toInt(),
                                   rows.value(row, QStringLiteral("qtriqi")).toString());
}
} // namespace

Thytixing_frm::Thytixing_frm(QWidget* parent) : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("事件提醒"));
    resize(820, 500);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("RzPageControl1"));

    auto* birthdayPage = new QWidget(m_pages);
    birthdayPage->setObjectName(QStringLiteral("TabSheet1"));
    // The starting value has to pass parseLeadDays(), because the constructor runs a search with
    // it.
    m_days = new QLineEdit(QStringLiteral("1"), birthdayPage);
    m_days->setObjectName(QStringLiteral("RzNumericEdit1"));
    m_days->setMaximumWidth(80);
    QPushButton* search = button(birthdayPage, "RzBitBtn1", QStringLiteral("查找"));
    connect(search, &QPushButton::clicked, this, &Thytixing_frm::searchBirthdays);
    connect(m_days, &QLineEdit::returnPressed, this, &Thytixing_frm::searchBirthdays);
    m_birthdays = new grid::ListGrid(birthdayPage);
    m_birthdays->setObjectName(QStringLiteral("DBGridEh1"));
    m_birthdays->setColumns(birthdayColumns(dm()));
    auto* birthdayBar = new QHBoxLayout;
    birthdayBar->addWidget(new QLabel(QStringLiteral("提前天数："), birthdayPage));
    birthdayBar->addWidget(m_days);
    birthdayBar->addWidget(search);
    birthdayBar->addStretch();
    auto* birthdayLayout = new QVBoxLayout(birthdayPage);
    birthdayLayout->addLayout(birthdayBar);
    birthdayLayout->addWidget(m_birthdays, 1);
    m_pages->addTab(birthdayPage, QStringLiteral("生日提醒"));

    auto* otherPage = new QWidget(m_pages);
    otherPage->setObjectName(QStringLiteral("TabSheet2"));
    QPushButton* due = button(otherPage, "RzBitBtn2", QStringLiteral("当日提醒"));
    QPushButton* all = button(otherPage, "RzBitBtn7", QStringLiteral("全部提醒"));
    QPushButton* remove = button(otherPage, "RzBitBtn5", QStringLiteral("删除提醒"));
    QPushButton* add = button(otherPage, "RzBitBtn6", QStringLiteral("添加提醒"));
    connect(due, &QPushButton::clicked, this, &Thytixing_frm::showDueToday);
    connect(all, &QPushButton::clicked, this, &Thytixing_frm::showAll);
    connect(remove, &QPushButton::clicked, this, &Thytixing_frm::deleteSelected);
    connect(add, &QPushButton::clicked, this, &Thytixing_frm::addReminder);
    m_reminders = new grid::ListGrid(otherPage);
    m_reminders->setObjectName(QStringLiteral("DBGridEh2"));
    // The addfs column is not in the query; scheduleOf() computes it from fs and qtriqi, which are
    // therefore listed as hidden columns.
    m_reminders->setColumns({
        grid::integer(QStringLiteral("id"), QStringLiteral("编号")).withWidth(50),
        grid::text(QStringLiteral("hymc"), QStringLiteral("会员名称")),
        grid::text(QStringLiteral("hycard"), QStringLiteral("会员卡号")),
        grid::text(QStringLiteral("content"), QStringLiteral("提醒内容")).withWidth(200),
        grid::text(QStringLiteral("addfs"), QStringLiteral("提醒日期"))
            .withWidth(160)
            .computed(&scheduleOf),
        grid::text(QStringLiteral("qtriqi"), QStringLiteral("日期")).hidden(),
        grid::integer(QStringLiteral("fs"), QStringLiteral("方式")).hidden(),
    });
    m_text = new QPlainTextEdit(otherPage);
    m_text->setObjectName(QStringLiteral("RzMemo1"));
    m_text->setReadOnly(true);
    m_text->setMaximumHeight(90);
    auto* otherBar = new QHBoxLayout;
    for (QPushButton* b : {due, all, remove, add})
        otherBar->addWidget(b);
    otherBar->addStretch();
    auto* otherLayout = new QVBoxLayout(otherPage);
    otherLayout->addLayout(otherBar);
    otherLayout->addWidget(m_reminders, 1);
    otherLayout->addWidget(new QLabel(QStringLiteral("选中记录的提醒内容："), otherPage));
    otherLayout->addWidget(m_text);
    m_pages->addTab(otherPage, QStringLiteral("其它提醒"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);

    // Both grids keep their layouts under the form's name and the grid's.
    DM_pas::SetupGrid(m_birthdays, formName + QStringLiteral("DBGridEh1"));
    DM_pas::SetupGrid(m_reminders, formName + QStringLiteral("DBGridEh2"));
    // The first load comes last, since it needs the columns of both grids, and openReminders()
    // also writes to m_text.
    searchBirthdays();
    showDueToday();
}

void Thytixing_frm::searchBirthdays()
{
    const core::Result<int> days = reminders::parseLeadDays(m_days->text());
    // A refused number leaves the list as it was and puts the cursor back in the box.
    if (!days) {
        core::showOutcome(days.outcome());
        m_days->setFocus();
        return;
    }
    try {
        // The position of an id in this list becomes found.key in the query below, so ids 9, 4
        // list member 9 first. Without that order the sorting done in birthdayMembers() would be
        // lost.
        const QList<int> ids =
            reminders::birthdayMembers(dm().database(), kit::clock().today(), days.value());
        QStringList fields;
        // The prefix is needed because json_each() has an id column of its own, which would make a
        // bare "id" ambiguous in the join.
        for (const QString& field : reminders::birthdayColumns())
            fields << QStringLiteral("hy.") + field;
        // In the order of the next birthday, which the rule decided.
        m_birthdays->open(dm().database(),
                          QStringLiteral("select ") + fields.join(QStringLiteral(", ")) +
                              QStringLiteral(" from hy join json_each(?) as found "
                                             "on hy.id = found.value order by found.key"),
                          {idList(ids)});
    } catch (const core::SqlError& e) {
        core::showOutcome(core::failure(e, QStringLiteral("查找生日提醒失败")));
    }
}

// Reloads the reminder list for the current m_dueOnly and brings the text box into line with it.
void Thytixing_frm::openReminders()
{
    try {
        QString sql = QStringLiteral(
            "select id, hymc, hycard, content, context, fs, qtriqi from ohterhytixing");
        QVariantList binds;
        // When nothing is due the bound value is "[]" and the list comes up empty. For all
        // reminders the condition is left out and nothing is bound.
        if (m_dueOnly) {
            sql += QStringLiteral(" where id in (select value from json_each(?))");
            binds << idList(reminders::dueReminders(dm().database(), kit::clock().today()));
        }
        m_reminders->open(dm().database(), sql + QStringLiteral(" order by id"), binds);
    } catch (const core::SqlError& e) {
        core::showOutcome(core::failure(e, QStringLiteral("读取提醒失败")));
    }
    // The selection model is fetched on each reload, so a new one gets connected as well.
    // Qt::UniqueConnection keeps the same model from being connected twice.
    if (auto* selection = m_reminders->view()->selectionModel())
        connect(selection, &QItemSelectionModel::currentRowChanged, this,
                &Thytixing_frm::showSelectedText, Qt::UniqueConnection);
    // Called directly, so the text is right even if the reload signalled no change of row.
    showSelectedText();
}

void Thytixing_frm::showSelectedText()
{
    // context has no column in the grid and comes straight from the loaded row, so the select in
    // openReminders() has to keep it.
    m_text->setPlainText(m_reminders->currentValue(QStringLiteral("context")).toString());
}

void Thytixing_frm::showDueToday()
{
    // The choice outlasts this call: a reload after adding or deleting shows the same kind of list
    // again.
    m_dueOnly = true;
    openReminders();
}

void Thytixing_frm::showAll()
{
    m_dueOnly = false;
    openReminders();
}

void Thytixing_frm::deleteSelected()
{
    // The order goes from cheap to final: a row must be current, the operator check must pass, and
    // only then is the question asked.
    if (m_reminders->currentSourceRow() < 0)
        return;
    if (!checkDelete())
        return;
    if (kit::messenger().ask(QStringLiteral("确实要删除所选中的数据么?"), QStringLiteral("提示框"),
                             kit::Buttons::YesNo, kit::Severity::Question) != kit::Answer::Yes)
        return;
    // The id is read from the current row, so this has to happen before the list is reloaded.
    const core::Outcome outcome =
        reminders::deleteReminder(dm(), m_reminders->currentValue(QStringLiteral("id")).toInt());
    core::showOutcome(outcome);
    // Reloads after a failure too, so the list reflects what the table holds.
    openReminders();
}

void Thytixing_frm::addReminder()
{
    // The name must match the one given in registerReminderForms(). The reload follows without
    // asking how the dialog ended.
    kit::openForm(QStringLiteral("Tother_hytixing_frm"), this);
    openReminders();
}
