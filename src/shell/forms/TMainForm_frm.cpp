/*
 * Hosts the work pages in one stacked widget and steers the commands that reach the window.
 * runCommand calls a page method for the six area commands and passes the rest to the shell's
 * runner. The front desk and the member list are separate forms, built when their page is entered
 * without one and refreshed on later entries; closing drops both. A show that the program asks for
 * runs FormShow, which sizes the window and reloads the member page, and done runs FormClose. One
 * timer keeps the clock, the other ticks the navigation gate once per start.
 */
#include "shell/forms/TMainForm_frm.h"

#include "core/Tdm.h"
#include "kit/Clock.h"
#include "kit/HomeFolder.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "members/AutoUpgrade.h"
#include "shell/MainWindowRules.h"
#include "shell/forms/CommandRunner.h"
#include "shell/forms/MemberPage.h"
#include "shell/forms/ShellLook.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// A later entry into a page tells its embedded form to show fresh rows,
// when the form offers that.
void invokeIfPresent(QObject* form, const char* slot)
{
    // The meta-object lists methods with their parameter list, so RefreshBillList is looked up as
    // RefreshBillList(). Checking first avoids the warning invokeMethod prints for an unknown
    // name; a form without the method, such as a placeholder, is left alone.
    const QByteArray signature = QByteArray(slot) + "()";
    if (form->metaObject()->indexOfMethod(signature.constData()) >= 0)
        QMetaObject::invokeMethod(form, slot);
}

// Returns the page and hands the inner widget back through `host`. The page has no parent until
// the caller adds it to the stack, which then owns it. The host needs its layout here, because
// embed adds the form to it.
QWidget* hostPage(const QString& pageName, const QString& hostName, QWidget*& host)
{
    auto* page = new QWidget;
    page->setObjectName(pageName);
    host = new QWidget(page);
    host->setObjectName(hostName);
    auto* hostLayout = new QVBoxLayout(host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(host);
    return page;
}
} // namespace

TMainForm_frm::TMainForm_frm(QWidget* parent, shell::NavigationGate* navigation) : QDialog(parent)
{
    // With a null pointer m_navigation keeps its initial value; otherwise the gate belongs to the
    // caller and must outlive this window.
    if (navigation)
        m_navigation = navigation;
    setObjectName(QStringLiteral("TMainForm_frm"));
    setWindowTitle(QStringLiteral("主界面"));
    // The window has no minimise, maximise or restore buttons of its own.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(900, 700);
    setStyleSheet(shell::look::mainWindowStyle());

    m_pnTop = new QFrame(this);
    m_pnTop->setObjectName(QStringLiteral("pnTop"));
    m_pnTop->setFixedHeight(64);
    m_imgLeftTitle = new QLabel(m_pnTop);
    m_imgLeftTitle->setObjectName(QStringLiteral("imgLeftTitle"));
    m_pnMenu = new QFrame(m_pnTop);
    m_pnMenu->setObjectName(QStringLiteral("pnMenu"));
    m_pnMenu->installEventFilter(this);
    QPushButton* close = kit::plainButton(
        m_pnMenu, {.objectName = QStringLiteral("btnFrmClose"), .caption = QStringLiteral("关闭")});
    // close() on a visible dialog leads through reject() to done(), so this button and the title
    // bar's close button both reach FormClose.
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* menuLayout = new QHBoxLayout(m_pnMenu);
    menuLayout->addStretch(1);
    menuLayout->addWidget(close);
    auto* topLayout = new QHBoxLayout(m_pnTop);
    topLayout->setContentsMargins(8, 0, 8, 0);
    topLayout->addWidget(m_imgLeftTitle);
    topLayout->addWidget(m_pnMenu, 1);

    // The clock sits on the left panel, which this layout never shows.
    auto* pnLeft = new QFrame(this);
    pnLeft->setObjectName(QStringLiteral("pnLeft"));
    m_lblTimeH = new QLabel(pnLeft);
    m_lblTimeH->setObjectName(QStringLiteral("lblTimeH"));
    m_lblTimeN = new QLabel(pnLeft);
    m_lblTimeN->setObjectName(QStringLiteral("lblTimeN"));
    m_lblDate = new QLabel(pnLeft);
    m_lblDate->setObjectName(QStringLiteral("lblDate"));
    pnLeft->hide();

    // The order of the addWidget calls gives each page its index, from 0 for the member page to 5
    // for the last one. The page constants passed to setCurrentIndex rely on that order, so a page
    // inserted between them shifts those behind it.
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("RzPageControl1"));
    m_memberPage = new MemberPage;
    m_memberPage->setObjectName(QStringLiteral("tbsHuiYXF"));
    m_pages->addWidget(m_memberPage);
    m_pages->addWidget(
        hostPage(QStringLiteral("tbsHuiYXX"), QStringLiteral("sPanel13"), m_sPanel13));
    m_pages->addWidget(
        buildButtonPage(QStringLiteral("tbsTongJBB"), QStringLiteral("pnTongJBB"),
                        {QStringLiteral("RzBmpButton35"), QStringLiteral("RzBmpButton36"),
                         QStringLiteral("RzBmpButton25"), QStringLiteral("RzBmpButton7"),
                         QStringLiteral("RzBmpButton8"), QStringLiteral("RzBmpButton34"),
                         QStringLiteral("RzBmpButton20"), QStringLiteral("RzBmpButton33"),
                         QStringLiteral("RzBmpButton21"), QStringLiteral("RzBmpButton37")},
                        5));
    m_pages->addWidget(
        buildButtonPage(QStringLiteral("tbsXiTSZ"), QStringLiteral("pnXiTSZ"),
                        {QStringLiteral("RzBmpButton41"), QStringLiteral("RzBmpButton38"),
                         QStringLiteral("RzBmpButton42"), QStringLiteral("RzBmpButton39"),
                         QStringLiteral("RzBmpButton40"), QStringLiteral("RzBmpButton43"),
                         QStringLiteral("RzBmpButton45"), QStringLiteral("RzBmpButton51"),
                         QStringLiteral("RzBmpButton52")},
                        5));
    m_pages->addWidget(
        hostPage(QStringLiteral("tbscon"), QStringLiteral("pnContain"), m_pnContain));
    m_pages->addWidget(
        buildButtonPage(QStringLiteral("tbsJiBSS"), QStringLiteral("pnJiBSS"),
                        {QStringLiteral("RzBmpButton27"), QStringLiteral("RzBmpButton32"),
                         QStringLiteral("RzBmpButton28"), QStringLiteral("RzBmpButton29"),
                         QStringLiteral("RzBmpButton30"), QStringLiteral("RzBmpButton26"),
                         QStringLiteral("RzBmpButton31")},
                        4));
    m_pages->setCurrentIndex(SystemPage);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pnTop);
    layout->addWidget(m_pages, 1);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &TMainForm_frm::Timer1Timer);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    // Once a minute is enough for hours and minutes. This timer runs from construction on, while
    // Timer1 waits for FormShow to start it.
    m_timer2->setInterval(60000);
    connect(m_timer2, &QTimer::timeout, this, &TMainForm_frm::Timer2Timer);
    m_timer2->start();
}

TMainForm_frm::~TMainForm_frm() = default;

// Makes one tile per command, with the command's id as object name and its caption from the
// command table. The grid fills row by row: with 5 columns the eighth id, index 7, lands in row 1,
// column 2.
QWidget* TMainForm_frm::buildButtonPage(const QString& pageName, const QString& panelName,
                                        const QStringList& commandIds, int columns)
{
    auto* page = new QWidget;
    page->setObjectName(pageName);
    auto* panel = new QFrame(page);
    panel->setObjectName(panelName);
    auto* buttons = new QGridLayout(panel);
    buttons->setSpacing(18);
    for (int i = 0; i < commandIds.size(); ++i) {
        const QString& id = commandIds[i];
        QPushButton* button =
            kit::plainButton(panel, {.objectName = id, .caption = shell::command(id).caption});
        button->setProperty("tile", true);
        button->setFixedSize(170, 96);
        // Captures the id by value; the reference into the caller's list would be dangling by the
        // time of a click.
        connect(button, &QPushButton::clicked, this, [this, id] { runCommand(id); });
        buttons->addWidget(button, i / columns, i % columns);
    }
    // The panel stays centred in its page whatever the window's size.
    auto* layout = new QGridLayout(page);
    layout->addWidget(panel, 0, 0, Qt::AlignCenter);
    return page;
}

void TMainForm_frm::runCommand(const QString& commandId)
{
    // Maps the area commands to the methods that switch pages; the table is built once, at the
    // first call. An id that is not in it goes to the shell's runner.
    static const QHash<QString, void (TMainForm_frm::*)()> pages{
        {QStringLiteral("btnYingYQTClick"), &TMainForm_frm::btnYingYQTClick},
        {QStringLiteral("btnHuiYXFClick"), &TMainForm_frm::btnHuiYXFClick},
        {QStringLiteral("btnHuiYGLClick"), &TMainForm_frm::btnHuiYGLClick},
        {QStringLiteral("btnTongJBBClick"), &TMainForm_frm::btnTongJBBClick},
        {QStringLiteral("btnJiCSZClick"), &TMainForm_frm::btnJiCSZClick},
        {QStringLiteral("btnXiTSZClick"), &TMainForm_frm::btnXiTSZClick},
    };
    if (const auto page = pages.constFind(commandId); page != pages.constEnd())
        (this->**page)();
    else
        // Run from the launcher's menu the window may not be showing yet.
        shell::runCommand(commandId, isVisible() ? this : parentWidget());
}

int TMainForm_frm::currentPage() const
{
    return m_pages->currentIndex();
}

// Without the right the method returns before it touches anything, so the page shown before stays.
// The first entry builds the form; later ones show the kept form again and ask it for fresh bills.
void TMainForm_frm::btnYingYQTClick()
{
    if (!shell::mayRun(shell::command(QStringLiteral("btnYingYQTClick"))))
        return;
    m_memberPage->hidePickPanel();
    m_pages->setCurrentIndex(FrontDeskPage);
    if (m_frontDesk) {
        m_frontDesk->show();
        invokeIfPresent(m_frontDesk.get(), "RefreshBillList");
    } else {
        embed(m_frontDesk, QStringLiteral("Tmain_pos_frm"), m_pnContain);
    }
}

// Only switches the page; its contents are loaded by FormShow when the window is shown.
void TMainForm_frm::btnHuiYXFClick()
{
    m_pages->setCurrentIndex(MemberServicePage);
}

// Works like the front-desk entry, with its own right, host and form; here the kept form is asked
// to run ReopenQuery.
void TMainForm_frm::btnHuiYGLClick()
{
    if (!shell::mayRun(shell::command(QStringLiteral("btnHuiYGLClick"))))
        return;
    m_memberPage->hidePickPanel();
    m_pages->setCurrentIndex(MemberListPage);
    if (m_memberList) {
        m_memberList->show();
        invokeIfPresent(m_memberList.get(), "ReopenQuery");
    } else {
        embed(m_memberList, QStringLiteral("Thy_frm"), m_sPanel13);
    }
}

void TMainForm_frm::btnTongJBBClick()
{
    m_pages->setCurrentIndex(ReportsPage);
}

void TMainForm_frm::btnJiCSZClick()
{
    m_pages->setCurrentIndex(BasicPage);
}

// Destroys the front-desk form, so the next entry into its page builds a new one. The member list
// is kept until the window closes.
void TMainForm_frm::btnXiTSZClick()
{
    m_memberPage->hidePickPanel();
    m_frontDesk.reset();
    m_pages->setCurrentIndex(SystemPage);
}

// Fills `slot` with a new form. The host becomes its Qt parent, but the unique_ptr still owns it:
// deleting the form takes it out of the host's children, so it is not deleted twice. The slot must
// therefore be emptied before the host goes.
void TMainForm_frm::embed(std::unique_ptr<QWidget>& slot, const QString& formId, QWidget* host)
{
    slot = kit::createForm(formId, host);
    // An embedded form loses its own window frame and fills its host.
    slot->setWindowFlags(Qt::Widget);
    // The placeholder form relies on the flags set above: being no window any more, it hides its
    // close button. Changing the flags also hides a widget, which is why show() follows.
    host->layout()->addWidget(slot.get());
    slot->show();
}

void TMainForm_frm::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored; those must not reset the member page.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

// Runs at each show the program asks for, since the launcher reuses the window. The grids are set
// up before the history is loaded into them.
void TMainForm_frm::FormShow()
{
    if (QScreen* screen = this->screen()) {
        const QRect whole = screen->geometry();
        // Keeps 25 pixels of the screen's height free: 1920 by 1080 gives 1920 by 1055. The resize
        // also brings the window to the top left corner through resizeEvent.
        resize(whole.width(), whole.height() - 25);
    }
    // Sets the clock at once; otherwise it could lag until the next minute tick.
    Timer2Timer();
    members::loadAutoUpgrade(dm());
    QDir(kit::homeFolder()).mkpath(QStringLiteral("autobak"));
    kit::IniStore& settings = dm().settings();
    m_memberPage->clearCardState();
    m_memberPage->applyCardReader(shell::cardReaderShown(settings));
    m_memberPage->placePickPanel();
    m_memberPage->applyCaptions(settings);
    m_memberPage->setupGrids();
    m_memberPage->LoadMemberHistory();
    if (settings.readBool(QStringLiteral("tishi"), QStringLiteral("tishi"), true))
        m_timer1->start();
}

void TMainForm_frm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The window keeps to the screen's top left corner.
    if (isWindow() && screen())
        move(screen()->geometry().topLeft());
}

bool TMainForm_frm::eventFilter(QObject* watched, QEvent* event)
{
    // Without a border the window is dragged by its menu band.
    if (watched == m_pnMenu) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Remembers where in the window the press fell. A press at (300, 20) with the window
            // at (0, 0) stores (300, 20); moving to (350, 60) then puts the window at (50, 40).
            m_dragFrom = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
        } else if (event->type() == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A move event reports no button of its own, so the set of held buttons is tested.
            if (mouse->buttons() & Qt::LeftButton)
                move(mouse->globalPosition().toPoint() - m_dragFrom);
        }
    }
    // Drag events are watched, not consumed, so they still reach the band as usual.
    return QDialog::eventFilter(watched, event);
}

// Accepting and rejecting a dialog both end here, which makes it the one place to drop the
// embedded forms before the dialog hides.
void TMainForm_frm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TMainForm_frm::FormClose()
{
    // Both are built again at the next entry into their pages.
    m_frontDesk.reset();
    // Resetting an empty pointer does nothing, so it does not matter which of the pages were
    // entered.
    m_memberList.reset();
}

void TMainForm_frm::Timer1Timer()
{
    // One tick per start: the next comes only after the window is shown again. The gate decides
    // whether the form opens, and a gate handed in by the launcher also counts the launcher's
    // ticks.
    m_timer1->stop();
    if (m_navigation->tick())
        kit::openForm(QStringLiteral("Tdaohang_frm"), this);
}

void TMainForm_frm::Timer2Timer()
{
    // Takes the time from the kit's clock and not from the system directly, so a replaced clock is
    // followed here too.
    const shell::ClockTexts texts = shell::clockTexts(kit::clock().now());
    m_lblTimeH->setText(texts.hours);
    m_lblTimeN->setText(texts.minutes);
    m_lblDate->setText(texts.date);
}
