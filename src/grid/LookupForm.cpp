/*
 * Builds a search dialog from two dates, a text box and a list, and turns its input into a
 * statement that the list runs. The button and the Enter key both end in run(), which reports an
 * SQL error or calls the afterSearch() hook. Subclasses configure it in their constructors, and
 * the first show then sizes the form, searches and sets up the grid.
 */
#include "grid/LookupForm.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "grid/FormSizing.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/Clock.h"
#include "kit/Messenger.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace grid
{

QDateEdit* dayPicker(const QString& name, QWidget* parent)
{
    auto* picker = new QDateEdit(kit::clock().today(), parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setCalendarPopup(true);
    return picker;
}

LookupForm::LookupForm(QWidget* parent) : QDialog(parent)
{
    m_from = dayPicker(QStringLiteral("DateTimePicker1"), this);
    m_to = dayPicker(QStringLiteral("DateTimePicker2"), this);
    m_textLabel = new QLabel(QStringLiteral("会员卡号："), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("sEdit2"));
    m_search = new QPushButton(QStringLiteral("查找"), this);
    m_search->setObjectName(QStringLiteral("sbtbtnsearch"));
    // In a dialog a push button is auto-default, so Enter in the text box would also click it and
    // run a second query.
    m_search->setAutoDefault(false);
    m_grid = new ListGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    // Has no parent until addLayout() below hands it to the bar.
    m_buttons = new QHBoxLayout;

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("从："), this));
    bar->addWidget(m_from);
    bar->addWidget(new QLabel(QStringLiteral("到："), this));
    bar->addWidget(m_to);
    bar->addWidget(m_textLabel);
    bar->addWidget(m_text);
    bar->addWidget(m_search);
    bar->addStretch();
    bar->addLayout(m_buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_grid, 1);

    connect(m_search, &QPushButton::clicked, this, [this] { search(); });
    // Ignoring Enter takes precedence over the card match.
    connect(m_text, &QLineEdit::returnPressed, this, [this] {
        if (m_enterIgnored)
            return;
        if (m_enterMatchesCard)
            searchCard();
        else
            search();
    });
}

// Changing window flags hides a widget that is already visible, so this belongs before the first
// show.
void LookupForm::setEmbedded(bool embedded)
{
    m_embedded = embedded;
    setWindowFlags(embedded ? Qt::Widget : Qt::Dialog);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

Statement LookupForm::searchQuery() const
{
    return searchStatement(m_spec, m_from->date(), m_to->date(), m_text->text());
}

bool LookupForm::search()
{
    return run(searchQuery());
}

Statement LookupForm::cardQuery() const
{
    return cardStatement(m_spec, m_from->date(), m_to->date(), m_text->text());
}

bool LookupForm::searchCard()
{
    return run(cardQuery());
}

// Catches core::SqlError alone; other exceptions pass through. afterSearch() runs only once the
// rows are loaded.
bool LookupForm::run(const Statement& statement)
{
    try {
        m_grid->open(dm().database(), statement.sql, statement.binds);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return false;
    }
    afterSearch();
    return true;
}

// Qt sends this event on every show, so m_shown limits the setup to the first one.
void LookupForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (m_sizesItself && !m_embedded)
        sizeToWorkArea(this);
    // Searching here rather than in the constructor lets overrides of searchQuery() and
    // afterSearch() take effect.
    if (m_searchOnShow)
        search();
    // Runs after the search, so loaded rows are already in the grid, and also when the search
    // failed or was switched off.
    DM_pas::SetupGrid(m_grid, m_section.isEmpty() ? objectName() : m_section);
}

} // namespace grid
