#pragma once

#include <QList>
#include <QString>

// What the launcher shows and what its areas and menu items run.
namespace shell
{

// One of the six work areas. Its picture and its button carry the same Tag.
struct Area {
    int tag = 0;
    QString buttonName;     // "btnYingYQT"
    QString pictureName;    // "imgYingYQT"
    QString caption;        // the area's name, also the main window's caption
    QString commandId;      // the main window's page command
    bool frameless = false; // the main window without border ...
    bool topPanel = false;  // ... and with its top band shown
    QString titlePicture; // the launcher's hidden picture copied to imgLeftTitle; empty: unchanged
};
const QList<Area>& areas();
// The area of a Tag; nullptr outside 0 to 5.
const Area* areaByTag(int tag);

// One item of the "全局设置" menu.
struct MenuItem {
    enum class Shown { Always, Never, AdministratorOnly };
    // A separator after the item: none, one always there, or one hidden for
    // good with the items above it.
    enum class Separator { None, Shown, Hidden };
    QString name;      // "N7"
    QString caption;   // "商品设置"
    QString commandId; // the main window's command of the same caption
    Shown shown = Shown::Always;
    Separator separator = Separator::None;
    // "关于" opens the about box itself; the others need the main window.
    bool needsMainWindow = true;
};
const QList<MenuItem>& launcherMenu();
bool isShown(const MenuItem& item, bool administrator);

// The one-shot gate of the navigation window: the first tick opens it,
// every later one only stops the timer. The launcher and the main window
// share one, so the window opens once a run.
class NavigationGate
{
public:
    // True when this tick opens the navigation window.
    bool tick();
    bool opened() const { return m_counter == 1000; }

private:
    int m_counter = 0;
};

} // namespace shell
