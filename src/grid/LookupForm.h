#pragma once

#include "grid/rules/LookupQuery.h"

#include <QDialog>

class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace grid
{

class ListGrid;

// A date picker of a day range, starting today, with its calendar.
QDateEdit* dayPicker(const QString& name, QWidget* parent);

// The base of the record look-ups: the from- and to-date pickers
// (DateTimePicker1, DateTimePicker2, both today), the text box sEdit2 under
// its label (as a rule "会员卡号："), "查找" (sbtbtnsearch) and the list.
// A form declares its search and its columns in its constructor:
//
//   class Txs_ck_frm : public grid::LookupForm {
//   public:
//       Txs_ck_frm(QWidget* parent = nullptr) : LookupForm(parent) {
//           setObjectName("xs_ck_frm");
//           setWindowTitle("会员消费查看");
//           setLookup({"select xs.*, hy.mingcheng as czhymc ... from xs left join hy on ...",
//                      "buyriqi", {"hy.mingcheng", "hycardno", "hy.pinyin"}});
//           setEnterMatchesCard(true);
//           grid()->setColumns({...});
//           buttonBar()->addWidget(print);
//       }
//   };
//
// When first shown it sizes itself to 90% x 85% of the work area (unless
// embedded in a report hub's tab, where it fills the tab), runs "查找" and
// applies DM_pas::SetupGrid with the form's objectName as the section.
class LookupForm : public QDialog
{
    Q_OBJECT
public:
    explicit LookupForm(QWidget* parent = nullptr);

    // Embedded: a plain child widget without border that fills its tab.
    void setEmbedded(bool embedded);
    bool embedded() const { return m_embedded; }

    ListGrid* grid() const { return m_grid; }
    QDateEdit* fromDate() const { return m_from; }
    QDateEdit* toDate() const { return m_to; }
    QLineEdit* searchBox() const { return m_text; }
    QLabel* searchLabel() const { return m_textLabel; }
    QPushButton* searchButton() const { return m_search; }
    // The form's own buttons ("打印", "设计", "导出", ...) go here.
    QHBoxLayout* buttonBar() const { return m_buttons; }

    // "查找" and the exact card match of Enter. An SQL error shows its text
    // and leaves the list closed. False when the query failed.
    bool search();
    bool searchCard();
    // A report hub runs the first query of each form it embeds, the forms of
    // hidden tabs too (which are never shown); the first show then only lays
    // out the grid.
    bool firstSearch()
    {
        m_searchOnShow = false;
        return search();
    }

protected:
    void setLookup(const LookupSpec& spec) { m_spec = spec; }
    const LookupSpec& lookup() const { return m_spec; }
    // Enter in sEdit2 matches the card number exactly instead of running "查找".
    void setEnterMatchesCard(bool exact) { m_enterMatchesCard = exact; }
    // Enter in sEdit2 runs nothing (the list searches on "查找" only).
    void setEnterIgnored(bool ignored) { m_enterIgnored = ignored; }
    void setSizesItself(bool sizes) { m_sizesItself = sizes; }
    void setSearchOnShow(bool search) { m_searchOnShow = search; }
    // The grid's section in data/config.ini; the form's objectName unless set.
    void setLayoutSection(const QString& section) { m_section = section; }

    // The statement "查找" runs; a list with its own query overrides it.
    virtual Statement searchQuery() const;
    // The statement of Enter's card match; a list with its own overrides it.
    virtual Statement cardQuery() const;
    // Runs after every search that opened the list (a full-text box applies itself here).
    virtual void afterSearch() {}

    void showEvent(QShowEvent* event) override;

private:
    bool run(const Statement& statement);

    ListGrid* m_grid;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QLabel* m_textLabel;
    QLineEdit* m_text;
    QPushButton* m_search;
    QHBoxLayout* m_buttons;
    LookupSpec m_spec;
    QString m_section;
    bool m_embedded = false;
    bool m_enterMatchesCard = false;
    bool m_enterIgnored = false;
    bool m_sizesItself = true;
    bool m_searchOnShow = true;
    bool m_shown = false;
};

} // namespace grid
