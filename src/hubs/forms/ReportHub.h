#pragma once

#include "hubs/HubTable.h"

#include <QDialog>
#include <QList>

class QTabWidget;

namespace hubs::forms
{

// One report hub: a tab per embedded form, each guarded tab shown by its
// right (a hidden tab is disabled too, so no key reaches its form). When
// first shown it creates every embedded form by id, hidden tabs included, in
// the hub's creation order, and runs each form's first query itself; a form
// whose id is not built yet shows its placeholder. The forms are freed with
// the hub.
class ReportHub : public QDialog
{
    Q_OBJECT
public:
    ReportHub(const HubDefinition& hub, QWidget* parent = nullptr);
    ~ReportHub() override;

    QTabWidget* pages() const { return m_pages; }
    // The embedded form of a tab, or nullptr when it was not created.
    QWidget* formOf(int tab) const { return m_forms.value(tab); }
    // Lays out the tabs and creates the forms; the first show does it.
    void prepare();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // False when the form could not come up (the rest are then skipped).
    bool embed(int tab);

    const HubDefinition& m_hub;
    QTabWidget* m_pages;
    QList<QWidget*> m_forms;
    bool m_prepared = false;
};

// The embedded form of that id while a hub holds it, else nullptr.
QWidget* liveForm(const QString& formId);

// Registers the six hubs by their ids.
void registerHubForms();

} // namespace hubs::forms
