#pragma once

#include <QList>
#include <QString>
#include <functional>

// The six report hubs: their tabs in the order they stand, the order their
// guarded tabs are tested in (the last allowed one becomes the active tab)
// and the order their forms are created in.
namespace hubs
{

struct HubTab {
    QString caption;
    QString formId;
    int right = 0; // 0: always shown, never made active by the test
};

struct HubDefinition {
    QString id;
    QString caption;
    QString pageControl; // objectName of the tab widget
    QList<HubTab> tabs;
    QList<int> testOrder;     // indexes into tabs
    QList<int> creationOrder; // indexes into tabs
    // The consumption hub carries on quietly when a form fails to come up;
    // the others show the error. Either way the forms after it are skipped.
    bool quietCreation = false;
};

const QList<HubDefinition>& hubDefinitions();
// nullptr for an id that is no hub.
const HubDefinition* hubDefinition(const QString& id);

// What the operator sees of a hub: each tab shown or hidden, and the active
// tab (the last allowed tab in the test order; -1 when none was allowed).
struct TabPlan {
    QList<bool> visible;
    int active = -1;
};
TabPlan planTabs(const HubDefinition& hub, const std::function<bool(int right)>& allowed);
// The plan for the logged-in operator (level "a" or the right's flag).
TabPlan planTabs(const HubDefinition& hub);

} // namespace hubs
