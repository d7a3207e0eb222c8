#pragma once

#include "shell/LauncherRules.h"

#include <QWidget>
#include <memory>

class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class TMainForm_frm;

// The launcher, the application's main window: the operator logs in when it
// first shows, then picks one of six work areas, each opening the one main
// window modally on its page, or a command of the "全局设置" menu. Closing
// it asks whether to back up and ends the program.
class TForm2 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // The click of every area picture and area button: a picture passes the
    // click on to the button with its Tag.
    void btnHuiYXFClick(QObject* sender);
    // The exit question; false when the operator chose to stay.
    bool FormCloseQuery();

    // The main window once an area or a menu command has made it.
    TMainForm_frm* mainWindow() const { return m_main.get(); }
    QMenu* menu() const { return m_mnFile; }

public Q_SLOTS:
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    TMainForm_frm& ensureMainWindow();
    void runMenuItem(const shell::MenuItem& item);
    QPushButton* areaButton(int tag) const;
    void setAreasEnabled(bool enabled);

    QLabel* m_image1 = nullptr;
    QLabel* m_image3 = nullptr;
    QLabel* m_image4 = nullptr;
    QLabel* m_title = nullptr;
    QMenu* m_mnFile = nullptr;
    QPushButton* m_menuButton = nullptr;
    QTimer* m_timer1 = nullptr;
    shell::NavigationGate m_navigation;
    bool m_shown = false;
    std::unique_ptr<TMainForm_frm> m_main;
};
