#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;

namespace grid
{
class ListGrid;
}

// "事件提醒": the members whose birthday comes within "提前天数：" days, and
// the shop's own reminders (those due today, or all of them), with their
// deletion and the adding of a new one.
class Thytixing_frm : public QDialog
{
public:
    explicit Thytixing_frm(QWidget* parent = nullptr);

    void searchBirthdays(); // "查找"
    void showDueToday();    // "当日提醒"
    void showAll();         // "全部提醒"
    void deleteSelected();  // "删除提醒"
    void addReminder();     // "添加提醒"

private:
    void openReminders();
    void showSelectedText();

    QTabWidget* m_pages;
    QLineEdit* m_days;
    grid::ListGrid* m_birthdays;
    grid::ListGrid* m_reminders;
    QPlainTextEdit* m_text;
    bool m_dueOnly = true;
};

// "其它事件提醒": one new reminder, tied to a member by card number or not.
class Tother_hytixing_frm : public QDialog
{
public:
    explicit Tother_hytixing_frm(QWidget* parent = nullptr);

    void lookUpCard(); // "查询"
    void save();       // "确定"

private:
    void kindChanged(int index);

    QLineEdit* m_card;
    QLineEdit* m_memberName;
    QLineEdit* m_memberCard;
    QLineEdit* m_title;
    QPlainTextEdit* m_text;
    QComboBox* m_kind;
    QGroupBox* m_schedule;
    QStackedWidget* m_pages;
    QDateEdit* m_date;
    QButtonGroup* m_weekdays;
    QComboBox* m_dayOfMonth;
};

namespace reminders::forms
{
void registerReminderForms();
}
