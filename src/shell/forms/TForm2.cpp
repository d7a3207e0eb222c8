/*
 * Builds the launcher in code and carries it from login to exit. The constructor lays out the
 * pictures, buttons and menu with the areas disabled; the first show queues FormShow, which runs
 * the login and enables them only on success. Clicks on pictures and buttons meet in
 * btnHuiYXFClick, tied to their area by the Tag property, and lead on to the one main window, made
 * when first needed and then reused. Both windows tick the same navigation gate. Closing goes
 * through closeEvent to the exit question.
 */
#include "shell/forms/TForm2.h"

#include "core/Operator.h"
#include "core/Tdm.h"
#include "kit/HomeFolder.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "members/AutoUpgrade.h"
#include "shell/Branding.h"
#include "shell/Commands.h"
#include "shell/forms/ShellLook.h"
#include "shell/forms/Shutdown.h"
#include "shell/forms/TMainForm_frm.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace
{
constexpr int kWidth = 1024;
constexpr int kHeight = 750;

struct AreaLook {
    QString glyph;
    QColor colour;
};
// The tag is the index into the list, so the order of the entries must follow the area tags. A tag
// outside 0 to 5 gives an empty glyph and an invalid colour instead of failing.
AreaLook areaLook(int tag)
{
    static const QList<AreaLook> looks{
        {QStringLiteral("台"), QColor(0xe7, 0x6f, 0x51)},
        {QStringLiteral("消"), QColor(0xf4, 0xa2, 0x61)},
        {QStringLiteral("会"), QColor(0x2a, 0x9d, 0x8f)},
        {QStringLiteral("报"), QColor(0x45, 0x7b, 0x9d)},
        {QStringLiteral("基"), QColor(0x6d, 0x59, 0x7a)},
        {QStringLiteral("系"), QColor(0x26, 0x46, 0x53)},
    };
    return looks.value(tag);
}

// A picture of the program's folder replaces the built-in one when it exists.
void loadPicture(QLabel* label, const QString& relative)
{
    const QString path = kit::homeFile(relative);
    if (QFileInfo::exists(path)) {
        // A file that exists but cannot be read as an image gives a null pixmap; the label then
        // keeps the picture it has.
        const QPixmap picture(path);
        if (!picture.isNull())
            label->setPixmap(picture);
    }
}

// The title band's buttons never take the focus from the launcher.
QPushButton* smallButton(const QString& name, const QString& text, QWidget* parent)
{
    QPushButton* button = kit::plainButton(parent, {.objectName = name, .caption = text});
    button->setProperty("small", true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

TForm2::TForm2(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);
    setStyleSheet(shell::look::launcherStyle());

    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(0, 0, kWidth, kHeight);
    m_image1->setScaledContents(true);
    m_image1->setPixmap(shell::look::background(kWidth, kHeight));

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setGeometry(40, 24, 700, 48);

    m_image3 = new QLabel(this);
    m_image3->setObjectName(QStringLiteral("Image3"));
    m_image3->setGeometry(40, 96, 460, 110);
    m_image3->setScaledContents(true);
    m_image4 = new QLabel(this);
    m_image4->setObjectName(QStringLiteral("Image4"));
    m_image4->setGeometry(524, 96, 460, 110);
    m_image4->setScaledContents(true);

    // The tag alone fixes the place, three areas to a row. Tag 4 gives column 1 and row 1, so
    // centre 512 and top 476: the picture starts at x 442 and its button at (412, 628).
    for (const shell::Area& area : shell::areas()) {
        const int column = area.tag % 3;
        const int row = area.tag / 3;
        const int centre = 212 + column * 300;
        const int top = 226 + row * 250;
        const AreaLook look = areaLook(area.tag);
        auto* picture = new QLabel(this);
        picture->setObjectName(area.pictureName);
        // The event filter recognises an area picture by this property, and the click handler
        // looks the area up by it.
        picture->setProperty("Tag", area.tag);
        picture->setPixmap(shell::look::areaPicture(look.glyph, look.colour, 140));
        picture->setGeometry(centre - 70, top, 140, 140);
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(this);
        QPushButton* button =
            kit::plainButton(this, {.objectName = area.buttonName, .caption = area.caption});
        button->setProperty("Tag", area.tag);
        button->setProperty("area", true);
        button->setGeometry(centre - 100, top + 152, 200, 46);
        connect(button, &QPushButton::clicked, this, [this, button] { btnHuiYXFClick(button); });
    }

    // The title pictures handed to the main window for the areas with a top band.
    for (const shell::Area& area : shell::areas()) {
        // These hidden labels only store the pixmaps; btnHuiYXFClick finds them by object name
        // when it opens the area.
        if (area.titlePicture.isEmpty())
            continue;
        auto* title = new QLabel(this);
        title->setObjectName(area.titlePicture);
        title->setPixmap(shell::look::titlePicture(area.caption, 320, 56));
        title->hide();
    }

    auto* close = smallButton(QStringLiteral("RzBmpButton4"), QStringLiteral("×"), this);
    close->setToolTip(QStringLiteral("退出"));
    close->setGeometry(kWidth - 48, 12, 36, 28);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* minimise = smallButton(QStringLiteral("RzBmpButton7"), QStringLiteral("－"), this);
    minimise->setToolTip(QStringLiteral("最小化"));
    minimise->setGeometry(kWidth - 90, 12, 36, 28);
    connect(minimise, &QPushButton::clicked, this, &QWidget::showMinimized);
    m_menuButton = smallButton(QStringLiteral("RzBmpButton8"), QStringLiteral("全局设置"), this);
    m_menuButton->setToolTip(QStringLiteral("全局设置"));
    m_menuButton->setGeometry(kWidth - 188, 12, 92, 28);

    m_mnFile = new QMenu(this);
    m_mnFile->setObjectName(QStringLiteral("mnFile"));
    for (const shell::MenuItem& item : shell::launcherMenu()) {
        QAction* action = m_mnFile->addAction(item.caption);
        action->setObjectName(item.name);
        // Nobody has logged in yet, so the items are shown as for an operator who is no
        // administrator; FormShow sets them again once the rights are known.
        action->setVisible(shell::isShown(item, false));
        // The item is captured by value because the action outlives the loop.
        connect(action, &QAction::triggered, this, [this, item] { runMenuItem(item); });
        if (item.separator != shell::MenuItem::Separator::None)
            m_mnFile->addSeparator()->setVisible(item.separator ==
                                                 shell::MenuItem::Separator::Shown);
    }
    connect(m_menuButton, &QPushButton::clicked, this, [this] { m_mnFile->popup(QCursor::pos()); });

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);

    // Nothing can be chosen before the operator has logged in.
    setAreasEnabled(false);
    // Comes last because it may replace the pictures of labels made above.
    FormCreate();
}

// Defined here, where TMainForm_frm is a complete type; the unique_ptr needs that to delete the
// window.
TForm2::~TForm2() = default;

void TForm2::FormCreate()
{
    loadPicture(m_image1, QStringLiteral("pic/mainbg.png"));
    loadPicture(m_image3, QStringLiteral("pic/ad.png"));
    loadPicture(m_image4, QStringLiteral("pic/ad2.png"));
}

void TForm2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A later show, such as a return from the minimised state, must not centre the window or ask
    // for the login again.
    if (m_shown)
        return;
    m_shown = true;
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Deferred, so the launcher is on screen behind the login.
    QTimer::singleShot(0, this, &TForm2::FormShow);
}

void TForm2::FormShow()
{
    members::loadAutoUpgrade(dm());
    // mkpath also succeeds when the folder is already there, so this can run at every start.
    QDir(kit::homeFolder()).mkpath(QStringLiteral("autobak"));
    const QString name = GetOEMInfo::ReadOEMValue(GetOEMInfo::softwareNameKey());
    setWindowTitle(name);
    m_title->setText(name);
    kit::setApplicationTitle(name);

    // Closing the login instead of answering it asks the program to end.
    if (kit::openForm(QStringLiteral("Tlog_frm"), this) != QDialog::Accepted || !hasLoggedIn())
        return;
    // Rights can be asked for only now that an operator has logged in; the menu was built without
    // them.
    const bool administrator = isAdministrator();
    for (const shell::MenuItem& item : shell::launcherMenu())
        if (QAction* action = m_mnFile->findChild<QAction*>(item.name))
            action->setVisible(shell::isShown(item, administrator));
    setAreasEnabled(true);
    if (dm().settings().readBool(QStringLiteral("tishi"), QStringLiteral("tishi"), true))
        m_timer1->start();
}

// Switches the area buttons and the menu button together. The close and minimise buttons are left
// out, so the program can be ended without a login.
void TForm2::setAreasEnabled(bool enabled)
{
    for (const shell::Area& area : shell::areas())
        if (QPushButton* button = areaButton(area.tag))
            button->setEnabled(enabled);
    m_menuButton->setEnabled(enabled);
}

QPushButton* TForm2::areaButton(int tag) const
{
    const shell::Area* area = shell::areaByTag(tag);
    return area ? findChild<QPushButton*>(area->buttonName) : nullptr;
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release of the left button only, and returns true so that the label does not
    // handle the same release again.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        watched->property("Tag").isValid()) {
        btnHuiYXFClick(watched);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A picture clicks its button, whose clicked signal calls this method again with the button as
// sender; that second pass opens the area. Since click() does nothing on a disabled button, the
// pictures are also dead until the login succeeds.
void TForm2::btnHuiYXFClick(QObject* sender)
{
    const int tag = sender->property("Tag").toInt();
    if (qobject_cast<QLabel*>(sender)) {
        if (QPushButton* button = areaButton(tag))
            button->click();
        return;
    }
    const shell::Area* area = shell::areaByTag(tag);
    if (!area)
        return;
    TMainForm_frm& main = ensureMainWindow();
    // The page is chosen before the window appears. Title, border and top panel are set at every
    // entry, because the reused window still has those of the area opened before.
    main.runCommand(area->commandId);
    main.setWindowTitle(area->caption);
    main.setWindowFlag(Qt::FramelessWindowHint, area->frameless);
    main.topPanel()->setVisible(area->topPanel);
    if (!area->titlePicture.isEmpty())
        if (auto* title = findChild<QLabel*>(area->titlePicture))
            main.titlePicture()->setPixmap(title->pixmap());
    kit::runModal(main);
}

// The window gets a pointer to m_navigation, so that member must outlive it; it does, as it is
// declared before m_main and members are destroyed in reverse order. The same order deletes the
// window before the QWidget base deletes its remaining children.
TMainForm_frm& TForm2::ensureMainWindow()
{
    if (!m_main)
        m_main = std::make_unique<TMainForm_frm>(this, &m_navigation);
    return *m_main;
}

void TForm2::runMenuItem(const shell::MenuItem& item)
{
    if (!item.needsMainWindow) {
        kit::openForm(shell::command(item.commandId).formId, this);
        return;
    }
    // This may create the main window but does not show it; the command runs while it can still be
    // hidden.
    ensureMainWindow().runCommand(item.commandId);
}

void TForm2::Timer1Timer()
{
    // Stopped before the form opens: a modal form runs its own event loop, in which the timer
    // would go on firing.
    m_timer1->stop();
    if (m_navigation.tick())
        kit::openForm(QStringLiteral("Tdaohang_frm"), this);
}

bool TForm2::FormCloseQuery()
{
    // Yes and No end the process inside closeLauncher, so a return here means that the operator
    // cancelled.
    return shell::closeLauncher(this);
}

void TForm2::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery())
        event->ignore();
}
