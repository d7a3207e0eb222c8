/*
 * Builds hub dialogs whose tabs start as empty pages and are filled on the first show. The
 * constructor lays down the pages; prepare() applies the rights plan, then embeds forms until one
 * fails. Embedded forms are also entered by id in a process-wide map, which liveForm() reads and
 * the hub's destructor tidies.
 */
#include "hubs/forms/ReportHub.h"

#include "grid/LookupForm.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"

#include <QHash>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

namespace hubs::forms
{

namespace
{
// The guarded pointers turn null when a form is deleted, so a leftover entry reads as no form.
QHash<QString, QPointer<QWidget>>& live()
{
    static QHash<QString, QPointer<QWidget>> forms;
    return forms;
}

// Takes the messages of the consumption hub's forms while they come up: a
// form that fails there leaves its tab empty without a word (only the log
// says why).
class QuietMessenger : public kit::Messenger
{
public:
    QuietMessenger() : m_previous(&kit::messenger()) { kit::setMessenger(this); }
    ~QuietMessenger() override { kit::setMessenger(m_previous); }
    kit::Answer ask(const QString& text, const QString&, kit::Buttons, kit::Severity) override
    {
        qWarning("report hub: %s", qUtf8Printable(text));
        return kit::Answer::No;
    }

private:
    kit::Messenger* m_previous;
};
} // namespace

QWidget* liveForm(const QString& formId)
{
    return live().value(formId).data();
}

ReportHub::ReportHub(const HubDefinition& hub, QWidget* parent) : QDialog(parent), m_hub(hub)
{
    setObjectName(hub.id);
    setWindowTitle(hub.caption);
    setMinimumSize(800, 600);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(hub.pageControl);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    for (const HubTab& tab : hub.tabs) {
        auto* page = new QWidget(m_pages);
        page->setObjectName(tab.formId + QStringLiteral("_tab"));
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        m_pages->addTab(page, tab.caption);
        m_forms << nullptr;
    }
}

ReportHub::~ReportHub()
{
    // An entry goes only while it still points at this hub's form, as another hub with the same
    // form id may have replaced it.
    for (int tab = 0; tab < m_forms.size(); ++tab)
        if (m_forms[tab] && live().value(m_hub.tabs[tab].formId) == m_forms[tab])
            live().remove(m_hub.tabs[tab].formId);
}

void ReportHub::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    prepare();
}

void ReportHub::prepare()
{
    if (m_prepared)
        return;
    // Set before any form is created, so a second show arriving meanwhile does not embed the forms
    // twice.
    m_prepared = true;
    const TabPlan plan = planTabs(m_hub);
    for (int tab = 0; tab < plan.visible.size(); ++tab) {
        m_pages->setTabVisible(tab, plan.visible[tab]);
        m_pages->widget(tab)->setEnabled(plan.visible[tab]);
    }
    // Without any right, the first hub shows just its unguarded tab 3 and active is -1, so the
    // loop picks 3.
    if (plan.active >= 0)
        m_pages->setCurrentIndex(plan.active);
    else
        for (int tab = 0; tab < plan.visible.size(); ++tab)
            if (plan.visible[tab]) {
                m_pages->setCurrentIndex(tab);
                break;
            }

    std::optional<QuietMessenger> quiet;
    if (m_hub.quietCreation)
        quiet.emplace();
    for (int tab : m_hub.creationOrder)
        if (!embed(tab))
            break;
}

bool ReportHub::embed(int tab)
{
    const QString& formId = m_hub.tabs[tab].formId;
    QWidget* page = m_pages->widget(tab);
    try {
        QWidget* form = kit::createForm(formId, page).release();
        // A dialog would otherwise open as a window of its own. Changing the flags hides the
        // widget, hence the show() further down.
        form->setWindowFlags(Qt::Widget);
        page->layout()->addWidget(form);
        // Recorded before the first search, so a form whose search fails is still found by
        // formOf() and the destructor.
        m_forms[tab] = form;
        live().insert(formId, form);
        if (auto* lookup = qobject_cast<grid::LookupForm*>(form)) {
            lookup->setEmbedded(true);
            if (!lookup->firstSearch())
                return false;
        }
        form->show();
    } catch (const std::exception& e) {
        kit::messenger().error(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void registerHubForms()
{
    // The captured reference outlives the loop because it names an element of the static list.
    for (const HubDefinition& hub : hubDefinitions())
        kit::registerForm(
            hub.id, [&hub](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                return std::make_unique<ReportHub>(hub, parent);
            });
}

} // namespace hubs::forms
