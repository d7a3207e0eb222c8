#pragma once

#include "shell/LauncherRules.h"

#include <QDialog>
#include <memory>

class QFrame;
class QLabel;
class QStackedWidget;
class QTimer;
class MemberPage;

// The work window behind the launcher's six areas: created once, kept, and
// shown modally over the launcher on the page of the chosen area. Its pages:
// 0 the member page, 1 the member list, 2 统计报表, 3 系统设置 (active at
// creation), 4 the front desk, 5 基础设置.
//
// The two embedded forms are opened by id: the front-desk screen
// "Tmain_pos_frm" and the member list "Thy_frm". Each is built at the first
// entry into its page and freed when the window closes (the front desk also
// on leaving for 系统设置). On a later entry the front desk's slot
// RefreshBillList() and the member list's slot ReopenQuery() run when the
// form has them.
class TMainForm_frm : public QDialog
{
    Q_OBJECT
public:
    enum Page {
        MemberServicePage,
        MemberListPage,
        ReportsPage,
        SystemPage,
        FrontDeskPage,
        BasicPage
    };

    // `navigation` is the launcher's gate of the navigation window, so the
    // window opens once a run whichever timer ticks first; without one the
    // main window keeps a gate of its own.
    explicit TMainForm_frm(QWidget* parent = nullptr, shell::NavigationGate* navigation = nullptr);
    ~TMainForm_frm() override;

    // Runs the page command or the menu command with that id; a page command
    // refused for want of a right leaves the page as it was.
    void runCommand(const QString& commandId);

    int currentPage() const;
    QWidget* frontDesk() const { return m_frontDesk.get(); }
    QWidget* memberList() const { return m_memberList.get(); }
    MemberPage* memberPage() const { return m_memberPage; }
    QFrame* topPanel() const { return m_pnTop; }
    QLabel* titlePicture() const { return m_imgLeftTitle; }

public Q_SLOTS:
    void btnYingYQTClick();
    void btnHuiYXFClick();
    void btnHuiYGLClick();
    void btnTongJBBClick();
    void btnJiCSZClick();
    void btnXiTSZClick();
    // The navigation window's one-shot timer and the 60-second clock.
    void Timer1Timer();
    void Timer2Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    void FormClose();
    QWidget* buildButtonPage(const QString& pageName, const QString& panelName,
                             const QStringList& commandIds, int columns);
    void embed(std::unique_ptr<QWidget>& slot, const QString& formId, QWidget* host);

    QFrame* m_pnTop = nullptr;
    QLabel* m_imgLeftTitle = nullptr;
    QFrame* m_pnMenu = nullptr;
    QStackedWidget* m_pages = nullptr;
    MemberPage* m_memberPage = nullptr;
    QWidget* m_sPanel13 = nullptr;
    QWidget* m_pnContain = nullptr;
    QLabel* m_lblTimeH = nullptr;
    QLabel* m_lblTimeN = nullptr;
    QLabel* m_lblDate = nullptr;
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
    shell::NavigationGate m_ownNavigation;
    shell::NavigationGate* m_navigation = &m_ownNavigation;
    QPoint m_dragFrom;
    std::unique_ptr<QWidget> m_frontDesk;
    std::unique_ptr<QWidget> m_memberList;
};
