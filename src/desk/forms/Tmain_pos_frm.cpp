/*
 * Builds the front-desk screen and runs its bill list, view styles, popup menu and floating member
 * picker. One item model feeds an icon view and a detail view that share a selection model, so the
 * selected bill stays the same whichever is shown. A change of the current row and a reload of the
 * list both lead to LoadBillLines, and the popup menu then goes by m_billNumber and m_lines. The
 * widgets must exist before the first view style and the first list are applied, so the
 * constructor does those two last.
 */
#include "desk/forms/Tmain_pos_frm.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "desk/forms/BillIcons.h"
#include "grid/ListGrid.h"
#include "kit/Clock.h"
#include "kit/IniStore.h"
#include "kit/Messenger.h"
#include "kit/Money.h"
#include "kit/forms/PlainButton.h"
#include "members/MemberEditorChecks.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace
{
const QString note = QStringLiteral(
    "  注：选择会员，然后在会员的图标上点鼠标右键进行消费等操作，如果是临时来的客人，"
    "可以增加一个临时客人，再在其图标上点鼠标右键进行操作。");
// The column order is shared with appendBill, which puts the caption in column 0 and seven details
// after it, and with the widths in buildBillList. A column moved or added here has to change in
// all three places.
const QStringList billColumns = {QStringLiteral("会员姓名"),   QStringLiteral("会员卡号"),
                                 QStringLiteral("卡类型编号"), QStringLiteral("卡余额"),
                                 QStringLiteral("会员编号"),   QStringLiteral("状态"),
                                 QStringLiteral("单据编号"),   QStringLiteral("性别")};
// The values are the item positions of the view style box, whose index goes straight into
// applyViewStyle, so both must keep the same order.
enum ViewStyle { LargeIcons, SmallIcons, ListStyle, Details };

// An empty hint, as the card reader button passes, leaves the button without a tooltip.
QPushButton* toolButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint)
{
    QPushButton* button =
        kit::plainButton(parent, {.objectName = QString::fromLatin1(name), .caption = caption});
    button->setToolTip(hint);
    return button;
}
} // namespace

Tmain_pos_frm::Tmain_pos_frm(Tdm& dm, QWidget* parent) : QWidget(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("Tmain_pos_frm"));
    setWindowTitle(QStringLiteral("营业前台"));
    // Fills the terms for the time without a bill, so that billTerms() has an answer from the
    // start.
    m_terms = desk::termsFor({});

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(buildBillList());
    splitter->addWidget(buildLines());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Also creates m_tabs, so it has to run before the tabs are added to the layout.
    layout->addWidget(buildToolbar());
    layout->addWidget(m_tabs);
    layout->addWidget(splitter, 1);
    auto* noteLabel = new QLabel(note, this);
    noteLabel->setWordWrap(true);
    layout->addWidget(noteLabel);
    buildPickPanel();
    buildBillMenu();

    // Needs the style box from the toolbar as well as both bill views, hence its place after all
    // the building.
    applyViewStyle(LargeIcons);
    RefreshBillList(QString());
}

QWidget* Tmain_pos_frm::buildToolbar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 0);
    row->addWidget(new QLabel(QStringLiteral("请输入会员卡号："), bar));
    m_search = new QLineEdit(bar);
    m_search->setObjectName(QStringLiteral("sEdit1"));
    row->addWidget(m_search, 1);
    QPushButton* find =
        toolButton(bar, "btnSecHy1", QStringLiteral("查找"), QStringLiteral("查找"));
    m_readCard = toolButton(bar, "RzRapidFireButton1", QStringLiteral("读卡R"), {});
    QPushButton* temporary =
        toolButton(bar, "sBitBtn1", QStringLiteral("新增临时客户"), QStringLiteral("新增临时客户"));
    QPushButton* refresh =
        toolButton(bar, "btnRefresh", QStringLiteral("刷新"), QStringLiteral("刷新"));
    m_viewStyle = new QComboBox(bar);
    m_viewStyle->setObjectName(QStringLiteral("cb_XS"));
    m_viewStyle->addItems({QStringLiteral("普通图标"), QStringLiteral("小图标"),
                           QStringLiteral("列表"), QStringLiteral("详细数据")});
    // Without a reader the row closes up, as the others then sit where it was.
    const kit::IniStore& settings = m_dm.settings();
    // Either kind of reader is enough to show the button. Both settings default to off, so
    // settings without these keys hide it.
    m_readCard->setVisible(
        settings.readBool(QStringLiteral("IC_setting"), QStringLiteral("isIC"), false) ||
        settings.readBool(QStringLiteral("M1_setting"), QStringLiteral("isM1"), false));
    for (QWidget* control : {static_cast<QWidget*>(find), static_cast<QWidget*>(m_readCard),
                             static_cast<QWidget*>(temporary), static_cast<QWidget*>(refresh),
                             static_cast<QWidget*>(m_viewStyle)})
        row->addWidget(control);

    connect(m_search, &QLineEdit::returnPressed, this, &Tmain_pos_frm::btnSecHy1Click);
    connect(find, &QPushButton::clicked, this, &Tmain_pos_frm::btnSecHy1Click);
    connect(m_readCard, &QPushButton::clicked, this, &Tmain_pos_frm::RzRapidFireButton1Click);
    connect(temporary, &QPushButton::clicked, this, &Tmain_pos_frm::sBitBtn1Click);
    connect(refresh, &QPushButton::clicked, this, &Tmain_pos_frm::btnRefreshClick);
    // The activated signal comes only from a choice of the user. The setCurrentIndex call in
    // applyViewStyle therefore does not lead back here.
    connect(m_viewStyle, &QComboBox::activated, this, [this](int style) {
        hidePickPanel();
        applyViewStyle(style);
    });

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tbLeiB"));
    m_tabs->addTab(QStringLiteral("全部"));
    // Tab 0 stands for all types, so car type n sits on tab n + 1; tabCarType undoes this shift.
    for (const QString& carType : members::carTypes)
        m_tabs->addTab(carType);
    // Connected after the tabs are added, because the first tab added becomes the current one and
    // would already trigger a reload in the middle of construction.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { RefreshBillList(tabCarType()); });
    return bar;
}

QWidget* Tmain_pos_frm::buildBillList()
{
    m_bills = new QStandardItemModel(0, int(billColumns.size()), this);
    m_bills->setHorizontalHeaderLabels(billColumns);
    m_billViews = new QStackedWidget(this);
    m_billViews->setObjectName(QStringLiteral("sListView1"));
    m_iconView = new QListView(m_billViews);
    m_iconView->setObjectName(QStringLiteral("sListView1Icons"));
    m_iconView->setModel(m_bills);
    m_iconView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Setting the resize mode and the movement explicitly makes them survive setViewMode, which
    // otherwise chooses its own. In icon mode that would be free movement, and the user could drag
    // bills around.
    m_iconView->setResizeMode(QListView::Adjust);
    m_iconView->setMovement(QListView::Static);
    m_detailView = new QTreeView(m_billViews);
    m_detailView->setObjectName(QStringLiteral("sListView1Details"));
    m_detailView->setModel(m_bills);
    m_detailView->setRootIsDecorated(false);
    m_detailView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Has to follow setModel on both views, since setModel gives a view a new selection model.
    // Sharing one keeps the selected bill when the style changes and lets selectedRow ask the icon
    // view alone.
    m_detailView->setSelectionModel(m_iconView->selectionModel());
    // One width for each entry of billColumns; the loop below runs over the columns, so a new
    // column needs a width here too.
    const int widths[] = {100, 80, 80, 80, 80, 80, 80, 80};
    for (int column = 0; column < int(billColumns.size()); ++column)
        m_detailView->setColumnWidth(column, widths[column]);
    m_billViews->addWidget(m_iconView);
    m_billViews->addWidget(m_detailView);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_iconView),
                                    static_cast<QAbstractItemView*>(m_detailView)}) {
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position arrives in viewport coordinates, so it is mapped through the viewport;
        // mapping through the view itself would shift the menu by the frame and the header. The
        // menu is prepared before popup so that it is measured with its final items.
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            prepareBillMenu();
            m_billMenu->popup(view->viewport()->mapToGlobal(at));
        });
    }
    // One connection serves both views because the selection model is shared. It also fires when a
    // reload removes the current row.
    connect(m_iconView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        hidePickPanel();
        LoadBillLines();
    });
    return m_billViews;
}

// The panel is a child of the screen but in none of its layouts, so it floats above the list and
// can be moved freely.
void Tmain_pos_frm::buildPickPanel()
{
    m_pickPanel = new QFrame(this);
    m_pickPanel->setObjectName(QStringLiteral("spnlcontain"));
    m_pickPanel->setFrameShape(QFrame::Box);
    m_pickPanel->setAutoFillBackground(true);
    m_pickTitle = new QLabel(QStringLiteral("请选择会员"), m_pickPanel);
    m_pickTitle->setCursor(Qt::SizeAllCursor);
    m_pickTitle->installEventFilter(this);
    m_pickGrid = new grid::ListGrid(m_pickPanel);
    m_pickGrid->setObjectName(QStringLiteral("DBGridEh2"));
    // The field names must match the keys showPickPanel fills in. The member id travels in a
    // hidden column.
    m_pickGrid->setColumns(
        {grid::integer(QStringLiteral("id"), QStringLiteral("会员编号")).hidden(),
         grid::text(QStringLiteral("cardno"), QStringLiteral("会员卡号")),
         grid::text(QStringLiteral("mingcheng"), QStringLiteral("会员姓名")),
         grid::text(QStringLiteral("pinyin"), QStringLiteral("首拼"))});
    m_pickGrid->setMenuItems({});
    const auto [confirm, cancel] = kit::confirmAndCancel(
        m_pickPanel, {.confirm = QStringLiteral("sBitBtn6"), .cancel = QStringLiteral("sBitBtn7")});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(m_pickPanel);
    layout->addWidget(m_pickTitle);
    layout->addWidget(m_pickGrid, 1);
    layout->addLayout(buttons);
    m_pickPanel->resize(360, 260);
    // Without an explicit hide, a child made before its parent is shown would appear together with
    // it.
    m_pickPanel->hide();
    connect(confirm, &QPushButton::clicked, this, &Tmain_pos_frm::sBitBtn6Click);
    connect(cancel, &QPushButton::clicked, this, &Tmain_pos_frm::sBitBtn7Click);
    connect(m_pickGrid, &grid::ListGrid::rowActivated, this, &Tmain_pos_frm::sBitBtn6Click);
}

void Tmain_pos_frm::buildBillMenu()
{
    m_billMenu = new QMenu(this);
    m_billMenu->setObjectName(QStringLiteral("billMenu"));
    const auto item = [this](const char* name, const QString& caption,
                             void (Tmain_pos_frm::*slot)()) {
        QAction* action = m_billMenu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_newSale = item("N1", QStringLiteral("新增消费"), &Tmain_pos_frm::N1Click);
    m_menuSeparator = m_billMenu->addSeparator();
    m_checkout = item("N3", QStringLiteral("结账"), &Tmain_pos_frm::N3Click);
    m_cancel = item("N5", QStringLiteral("取消结账"), &Tmain_pos_frm::N5Click);
    // Not kept in a member, as prepareBillMenu leaves it alone: without a selected bill it is the
    // only item shown.
    item("N6", QStringLiteral("更换用户"), &Tmain_pos_frm::N6Click);
    connect(m_billMenu, &QMenu::aboutToShow, this, &Tmain_pos_frm::prepareBillMenu);
}

// Bill number 0 means that no bill is selected. For a bill with two lines all items show but the
// cancel item is greyed out; with no lines it is enabled.
void Tmain_pos_frm::prepareBillMenu()
{
    const bool selected = m_billNumber != 0;
    for (QAction* action : {m_newSale, m_menuSeparator, m_checkout, m_cancel})
        action->setVisible(selected);
    // Only a bill nothing was added to can be cancelled.
    m_cancel->setEnabled(selected && m_lines.isEmpty());
}

void Tmain_pos_frm::applyViewStyle(int style)
{
    m_viewStyle->setCurrentIndex(style);
    if (style == Details) {
        m_detailView->setIconSize(QSize(16, 16));
        m_billViews->setCurrentWidget(m_detailView);
        return;
    }
    // In the icon modes the grid cell adds 56 to the width and 36 to the height for the caption:
    // large icons of 48 get cells of 104 x 84, small ones of 32 get 88 x 68. The list style passes
    // an empty size, which turns the grid off again after an icon mode.
    m_iconView->setViewMode(style == ListStyle ? QListView::ListMode : QListView::IconMode);
    const int size = style == LargeIcons ? 48 : style == SmallIcons ? 32 : 16;
    m_iconView->setIconSize(QSize(size, size));
    m_iconView->setGridSize(style == ListStyle ? QSize() : QSize(size + 56, size + 36));
    m_billViews->setCurrentWidget(m_iconView);
}

// With tab 2 selected this gives entry 1 of carTypes. Tab 0, or no tab at all, gives an empty
// text, which lists every type.
QString Tmain_pos_frm::tabCarType() const
{
    const int tab = m_tabs->currentIndex();
    return tab <= 0 ? QString() : members::carTypes.value(tab - 1);
}

// Reads the list once in either case: leaving another tab reloads it through currentChanged, so a
// direct call is needed only when the first tab is already current.
void Tmain_pos_frm::RefreshBillList()
{
    if (m_tabs->currentIndex() != 0) {
        // The tab change reloads the list.
        m_tabs->setCurrentIndex(0);
        return;
    }
    RefreshBillList(QString());
}

// The old rows go first, so a failed read does not leave outdated bills on show. No row is
// selected again here; a caller that wants a certain bill selected calls selectBillOf afterwards.
void Tmain_pos_frm::RefreshBillList(const QString& carType)
{
    m_bills->removeRows(0, m_bills->rowCount());
    try {
        for (const desk::Bill& bill :
             desk::listBills(m_dm.database(), carType, kit::clock().today()))
            appendBill(bill);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    // Called directly because the row change signal stays silent when no row was current before
    // the reload. It also runs after a failed read.
    LoadBillLines();
}

void Tmain_pos_frm::appendBill(const desk::Bill& bill)
{
    const QStringList details = {bill.cardNo,
                                 QString::number(bill.cardKindId),
                                 money::format(bill.balance),
                                 QString::number(bill.memberId),
                                 QString::number(bill.state),
                                 QString::number(bill.billNumber),
                                 bill.carType};
    QList<QStandardItem*> row;
    auto* caption =
        new QStandardItem(desk::forms::carTypeIcon(bill.carTypeIndex()), bill.caption());
    // The ids are kept as data on the caption item, so selectBillOf can compare numbers without
    // reading the text columns.
    caption->setData(bill.memberId, memberIdRole);
    caption->setData(bill.billNumber, billNumberRole);
    caption->setToolTip(bill.caption());
    row << caption;
    for (const QString& detail : details)
        row << new QStandardItem(detail);
    m_bills->appendRow(row);
}

// Goes by the current index, the same one whose change loads the lines; -1 means there is none.
int Tmain_pos_frm::selectedRow() const
{
    const QModelIndex current = m_iconView->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Searches only the rows now listed, so a bill hidden by the selected car type is not found and
// the selection stays as it was. On a match the row change signal hides the picker and loads the
// lines before this returns; if the row was already current, no signal comes and nothing is
// reloaded.
bool Tmain_pos_frm::selectBillOf(int memberId)
{
    for (int row = 0; row < m_bills->rowCount(); ++row)
        if (m_bills->item(row)->data(memberIdRole).toInt() == memberId) {
            m_iconView->selectionModel()->setCurrentIndex(m_bills->index(row, 0),
                                                          QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
            return true;
        }
    return false;
}

void Tmain_pos_frm::hidePickPanel()
{
    m_pickPanel->hide();
}

void Tmain_pos_frm::showPickPanel(const QList<desk::FoundMember>& found)
{
    grid::ListModel* rows = m_pickGrid->model();
    rows->clearRows();
    for (const desk::FoundMember& member : found)
        rows->appendRow({{QStringLiteral("id"), member.id},
                         {QStringLiteral("cardno"), member.cardNo},
                         {QStringLiteral("mingcheng"), member.name},
                         {QStringLiteral("pinyin"), member.pinyin}});
    m_pickGrid->setCurrentViewRow(0);
    m_pickPanel->move(m_billViews->pos() + QPoint(40, 40));
    m_pickPanel->show();
    m_pickPanel->raise();
}

// Works in global coordinates because the title moves along with the panel, which would make local
// ones shift during the drag. Pressing at (500, 300) with the panel at (200, 100) stores the
// offset (300, 200); moving to (520, 310) then puts the panel at (220, 110).
bool Tmain_pos_frm::eventFilter(QObject* watched, QEvent* event)
{
    // The panel's top strip drags the panel.
    if (watched == m_pickTitle) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_dragStart =
                static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_pickPanel->pos();
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            m_pickPanel->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() -
                              m_dragStart);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
