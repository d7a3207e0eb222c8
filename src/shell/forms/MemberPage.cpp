#include "shell/forms/MemberPage.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "devices/forms/CardReadButton.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "grid/rules/RowSet.h"
#include "kit/Clock.h"
#include "kit/Formats.h"
#include "kit/Messenger.h"
#include "kit/Money.h"
#include "kit/forms/PlainButton.h"
#include "members/MemberSearch.h"
#include "members/forms/MemberGuard.h"
#include "members/forms/Thy_pass_frm.h"
#include "shell/MainWindowRules.h"
#include "shell/forms/CommandRunner.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// The object name does more than identify the widget: setupGrids() makes the settings section from
// it and applyCaptions() uses it to find the goods grids. A renamed grid would lose its saved
// layout.
grid::ListGrid* listGrid(const QString& name, const QList<grid::Column>& columns, QWidget* parent)
{
    auto* g = new grid::ListGrid(parent);
    g->setObjectName(name);
    g->setColumns(columns);
    return g;
}

// The member fields shown on the page: the first nine take their captions
// from [hy], the others keep their own.
struct MemberField {
    const char* field;
    QString caption;
};
// The order gives the place on the page, three fields to a row. An empty caption leaves the label
// blank until applyCaptions() fills it. Each name is also the column read from the member's row,
// so it has to match the query.
const QList<MemberField>& memberFields()
{
    static const QList<MemberField> all{
        {"cardno", {}},
        {"mingcheng", {}},
        {"cardkind", {}},
        {"bkriqi", {}},
        {"yxriqi", QStringLiteral("有效期至：")},
        {"jifen", {}},
        {"ye", QStringLiteral("可用余额：")},
        {"DaiJQ", QStringLiteral("代金券余额：")},
        {"dianhua", {}},
        {"buyfirst", {}},
        {"personsex", QStringLiteral("车型：")},
        {"area", {}},
        {"dizhi", {}},
    };
    return all;
}

// The member operations in the order of their buttons.
const QStringList& operationIds()
{
    static const QStringList all{
        QStringLiteral("RzBmpButton4"),  QStringLiteral("RzBmpButton13"),
        QStringLiteral("RzBmpButton16"), QStringLiteral("RzBmpButton22"),
        QStringLiteral("RzBmpButton12"), QStringLiteral("RzBmpButton11"),
        QStringLiteral("RzBmpButton14"), QStringLiteral("RzBmpButton53"),
        QStringLiteral("RzBmpButton50"),
    };
    return all;
}

// A member field as its label shows it.
QString memberText(const grid::RowSet& rows, int row, const QString& field)
{
    // No current row, a column the query doesn't have and a NULL all give an empty text, so a
    // cleared page shows blank labels.
    const int at = rows.fieldIndex(field);
    if (row < 0 || at < 0 || rows.isNull(row, at))
        return {};
    if (field == QLatin1String("bkriqi") || field == QLatin1String("buyfirst") ||
        field == QLatin1String("yxriqi")) {
        // The date goes through text, and a value that doesn't parse is shown as it is stored
        // instead of vanishing.
        const QDate day = formats::parseDate(rows.value(row, at).toString());
        return day.isValid() ? formats::date(day) : rows.displayText(row, at);
    }
    if (field == QLatin1String("ye") || field == QLatin1String("DaiJQ"))
        return money::format(rows.number(row, at));
    return rows.displayText(row, at);
}

void showSqlError(const core::SqlError& e)
{
    kit::messenger().error(e.text());
}

// The grids whose goods columns take their titles from [sp]: stored goods,
// sale lines and count consumption.
const QStringList& goodsGrids()
{
    // DBGridEh5, the count purchases, is not in the list and keeps its built-in titles.
    static const QStringList all{QStringLiteral("DBGridEh4"), QStringLiteral("DBGridEh3"),
                                 QStringLiteral("DBGridEh6")};
    return all;
}
} // namespace

MemberPage::MemberPage(QWidget* parent) : QWidget(parent)
{
    // The card-number band places its controls itself: the search and clear
    // buttons move up to the box when there is no card reader.
    m_band = new QFrame(this);
    m_band->setObjectName(QStringLiteral("pnCardNo"));
    m_band->setFixedHeight(44);
    auto* prompt = new QLabel(QStringLiteral("请输入会员卡号："), m_band);
    prompt->setGeometry(8, 12, 120, 20);
    m_sEdit1 = new QLineEdit(m_band);
    m_sEdit1->setObjectName(QStringLiteral("sEdit1"));
    m_sEdit1->setGeometry(128, 8, 240, 28);
    m_reader = kit::plainButton(m_band, {.objectName = QStringLiteral("RzRapidFireButton1"),
                                         .caption = QStringLiteral("读卡R")});
    m_search = kit::plainButton(
        m_band, {.objectName = QStringLiteral("btnSecHy1"), .caption = QStringLiteral("查找")});
    m_search->setToolTip(QStringLiteral("查找"));
    m_clear = kit::plainButton(
        m_band, {.objectName = QStringLiteral("btnHyClear"), .caption = QStringLiteral("清除")});
    for (QPushButton* b : {m_reader, m_search, m_clear})
        b->resize(72, 28);
    layoutBand(true);

    auto* operations = new QHBoxLayout;
    for (const QString& id : operationIds()) {
        const shell::Command& op = shell::command(id);
        QPushButton* b = kit::plainButton(this, {.objectName = id, .caption = op.caption});
        b->setMinimumHeight(40);
        if (members::operationByCommand(id))
            connect(b, &QPushButton::clicked, this, [this, id] { runOperation(id); });
        else
            connect(b, &QPushButton::clicked, this, &MemberPage::RzBmpButton50Click);
        operations->addWidget(b);
    }

    auto* member = new QGroupBox(QStringLiteral("会员信息"), this);
    auto* fields = new QGridLayout(member);
    int at = 0;
    for (const MemberField& f : memberFields()) {
        const QString field = QString::fromLatin1(f.field);
        auto* caption = new QLabel(f.caption, member);
        caption->setObjectName(QStringLiteral("cap") + field);
        auto* value = new QLabel(member);
        value->setObjectName(field);
        value->setMinimumWidth(110);
        fields->addWidget(caption, at / 3, (at % 3) * 2, Qt::AlignRight);
        fields->addWidget(value, at / 3, (at % 3) * 2 + 1);
        ++at;
    }
    fields->addWidget(new QLabel(QStringLiteral("卡状态："), member), at / 3, (at % 3) * 2,
                      Qt::AlignRight);
    m_state = new QLabel(member);
    m_state->setObjectName(QStringLiteral("lblstate"));
    fields->addWidget(m_state, at / 3, (at % 3) * 2 + 1);

    auto* storedBox = new QGroupBox(QStringLiteral("预存商品"), this);
    auto* stored = listGrid(QStringLiteral("DBGridEh4"),
                            {grid::text("mingcheng", QStringLiteral("商品名称")),
                             grid::text("danwei", QStringLiteral("单位")),
                             grid::text("guige", QStringLiteral("规格")),
                             grid::text("xinghao", QStringLiteral("型号")),
                             grid::number("tempsl", QStringLiteral("剩余数量")).sum(),
                             grid::date("spyxq", QStringLiteral("有效期"))},
                            storedBox);
    (new QVBoxLayout(storedBox))->addWidget(stored);
    auto* middle = new QHBoxLayout;
    middle->addWidget(member, 3);
    middle->addWidget(storedBox, 2);

    auto* sales = listGrid(QStringLiteral("DBGridEh1"),
                           {grid::text("cpbianhao", QStringLiteral("消费描述")),
                            grid::date("buyriqi", QStringLiteral("购买日期")),
                            grid::money("jine", QStringLiteral("金额")).sum(),
                            grid::number("jifen", QStringLiteral("积分")).sum(),
                            grid::text("xsState", QStringLiteral("消费状态"))},
                           this);
    auto* lines = listGrid(QStringLiteral("DBGridEh3"),
                           {grid::text("mingcheng", QStringLiteral("商品名称")),
                            grid::text("danwei", QStringLiteral("单位")),
                            grid::text("guige", QStringLiteral("规格")),
                            grid::money("danjia", QStringLiteral("单价")),
                            grid::number("shuliang", QStringLiteral("数量")).sum(),
                            grid::number("zhekou", QStringLiteral("折扣")),
                            grid::number("flzhekou", QStringLiteral("商品分类折扣")),
                            // As stored: the sale's own amount, whatever
                            // discounts and rounding made it.
                            grid::money("jine", QStringLiteral("金额")).sum()},
                           this);
    auto* purchases = listGrid(
        QStringLiteral("DBGridEh5"),
        {grid::text("mingcheng", QStringLiteral("商品名称")).footerLabel(QStringLiteral("合计：")),
         grid::text("danwei", QStringLiteral("单位")), grid::text("guige", QStringLiteral("规格")),
         grid::text("xinghao", QStringLiteral("型号")),
         grid::number("shuliang", QStringLiteral("数量")).sum(),
         grid::money("jine", QStringLiteral("金额")).sum(),
         grid::date("riqi", QStringLiteral("日期"))},
        this);
    auto* consumption = listGrid(
        QStringLiteral("DBGridEh6"),
        {grid::text("mingcheng", QStringLiteral("商品名称")),
         grid::text("danwei", QStringLiteral("单位")), grid::text("guige", QStringLiteral("规格")),
         grid::text("xinghao", QStringLiteral("型号")),
         grid::number("czsl", QStringLiteral("数量")), grid::date("riqi", QStringLiteral("日期")),
         grid::text("bz", QStringLiteral("备注"))},
        this);
    m_grids = {stored, sales, lines, purchases, consumption};
    m_stored = stored;
    m_sales = sales;
    m_lines = lines;
    m_purchases = purchases;
    m_consumption = consumption;
    connect(sales->addMenuAction(QStringLiteral("查看明细")), &QAction::triggered, this,
            &MemberPage::showSaleDetails);
    connect(sales->view(), &QTableView::clicked, this, [this] {
        if (m_sales->model()->rowCount() > 0)
            loadSaleLines(m_sales->currentValue(QStringLiteral("id")).toInt());
    });

    // Beside "查看明细" on the sales list, every grid's menu holds "保存布局" only.
    for (grid::ListGrid* g : std::as_const(m_grids))
        g->setMenuItems(grid::MenuItem::SaveLayout);

    auto* salesTab = new QSplitter(Qt::Vertical, this);
    salesTab->addWidget(sales);
    salesTab->addWidget(saleLinesPanel(lines));
    m_history = new QStackedWidget(this);
    m_history->setObjectName(QStringLiteral("PgCtrHyJl"));
    m_history->addWidget(salesTab);
    m_history->addWidget(consumption);
    // The count purchases sit on a tab no button shows; their amounts still
    // count in the spending total.
    m_history->addWidget(purchases);

    auto* switches = new QHBoxLayout;
    QPushButton* toSales = kit::plainButton(this, {.objectName = QStringLiteral("RzBmpButton9"),
                                                   .caption = QStringLiteral("会员消费")});
    QPushButton* toCounts = kit::plainButton(this, {.objectName = QStringLiteral("RzBmpButton10"),
                                                    .caption = QStringLiteral("会员充次消费")});
    connect(toSales, &QPushButton::clicked, this, [this] { m_history->setCurrentIndex(0); });
    connect(toCounts, &QPushButton::clicked, this, [this] { m_history->setCurrentIndex(1); });
    auto* total = new QLabel(QStringLiteral("消费合计："), this);
    total->setObjectName(QStringLiteral("lblsummoney"));
    m_total = total;
    switches->addWidget(toSales);
    switches->addWidget(toCounts);
    switches->addStretch(1);
    QPushButton* threeDays = kit::plainButton(
        this, {.objectName = QStringLiteral("RzBmpButton46"), .caption = QStringLiteral("近三天")});
    QPushButton* oneMonth = kit::plainButton(
        this, {.objectName = QStringLiteral("RzBmpButton47"), .caption = QStringLiteral("近一月")});
    m_dt1 = new QDateEdit(kit::clock().today(), this);
    m_dt1->setObjectName(QStringLiteral("dt1"));
    m_dt1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_dt1->setCalendarPopup(true);
    m_dt2 = new QDateEdit(kit::clock().today(), this);
    m_dt2->setObjectName(QStringLiteral("dt2"));
    m_dt2->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_dt2->setCalendarPopup(true);
    QPushButton* range = kit::plainButton(
        this, {.objectName = QStringLiteral("RzBmpButton48"), .caption = QStringLiteral("查找")});
    range->setToolTip(QStringLiteral("查找"));
    QPushButton* all = kit::plainButton(
        this, {.objectName = QStringLiteral("RzBmpButton44"), .caption = QStringLiteral("全部")});
    connect(threeDays, &QPushButton::clicked, this, [this] {
        const QDate today = kit::clock().today();
        FilterSalesByDate(today.addDays(-3), today);
    });
    connect(oneMonth, &QPushButton::clicked, this, [this] {
        const QDate today = kit::clock().today();
        FilterSalesByDate(today.addMonths(-1), today);
    });
    connect(range, &QPushButton::clicked, this,
            [this] { FilterSalesByDate(m_dt1->date(), m_dt2->date()); });
    connect(all, &QPushButton::clicked, this, [this] { FilterSalesByDate({}, {}); });
    switches->addWidget(threeDays);
    switches->addWidget(oneMonth);
    switches->addWidget(new QLabel(QStringLiteral("从"), this));
    switches->addWidget(m_dt1);
    switches->addWidget(new QLabel(QStringLiteral("到"), this));
    switches->addWidget(m_dt2);
    switches->addWidget(range);
    switches->addWidget(all);
    switches->addWidget(total);

    auto* page = new QVBoxLayout(this);
    page->addWidget(m_band);
    page->addLayout(operations);
    page->addLayout(middle, 2);
    page->addLayout(switches);
    page->addWidget(m_history, 3);

    // The pick list floats over the page below the card-number band.
    m_pickPanel = new QFrame(this);
    m_pickPanel->setObjectName(QStringLiteral("spnlcontain"));
    m_pickPanel->setFrameShape(QFrame::Box);
    m_pickPanel->setAutoFillBackground(true);
    m_pickPanel->resize(360, 240);
    auto* pick = listGrid(QStringLiteral("DBGridEh2"),
                          {grid::text("cardno", QStringLiteral("会员卡号")),
                           grid::text("mingcheng", QStringLiteral("会员姓名")),
                           grid::text("pinyin", QStringLiteral("首拼"))},
                          m_pickPanel);
    auto* pickButtons = new QHBoxLayout;
    pickButtons->addStretch(1);
    const auto [pickOk, pickCancel] = kit::confirmAndCancel(
        m_pickPanel, {.confirm = QStringLiteral("sBitBtn6"), .cancel = QStringLiteral("sBitBtn7")});
    pickButtons->addWidget(pickOk);
    pickButtons->addWidget(pickCancel);
    connect(pickOk, &QPushButton::clicked, this, &MemberPage::sBitBtn6Click);
    connect(pickCancel, &QPushButton::clicked, this, &MemberPage::sBitBtn7Click);
    m_members = pick;
    connect(pick, &grid::ListGrid::rowActivated, this, &MemberPage::sBitBtn6Click);
    connect(pick->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MemberPage::showMember);
    auto* pickLayout = new QVBoxLayout(m_pickPanel);
    pickLayout->addWidget(pick);
    pickLayout->addLayout(pickButtons);
    m_pickPanel->hide();

    connect(m_search, &QPushButton::clicked, this, &MemberPage::btnSecHy1Click);
    connect(m_clear, &QPushButton::clicked, this, &MemberPage::btnHyClearClick);
    connect(m_reader, &QPushButton::clicked, this, &MemberPage::readCard);
    m_sEdit1->installEventFilter(this);
}

// Must run before sale lines are loaded: it creates m_fullText, which filterSaleLines() reads
// after each load. The grid comes in with the page as its parent and moves to the panel when it is
// added to the layout.
QWidget* MemberPage::saleLinesPanel(grid::ListGrid* lines)
{
    auto* panel = new QWidget(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("全文检索："), panel));
    m_fullText = new QLineEdit(panel);
    m_fullText->setObjectName(QStringLiteral("sEdit2"));
    bar->addWidget(m_fullText);
    QPushButton* search = kit::plainButton(
        panel, {.objectName = QStringLiteral("btnFullText"), .caption = QStringLiteral("查找")});
    search->setToolTip(QStringLiteral("查找"));
    bar->addWidget(search);
    bar->addStretch(1);
    connect(search, &QPushButton::clicked, this, &MemberPage::filterSaleLines);
    connect(m_fullText, &QLineEdit::returnPressed, this, &MemberPage::filterSaleLines);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bar);
    column->addWidget(lines);
    return panel;
}

void MemberPage::applyCaptions(const kit::IniStore& settings)
{
    // A caption for a field without a label on the page is skipped.
    for (const shell::Caption& c : shell::memberCaptions(settings))
        if (auto* label = findChild<QLabel*>(QStringLiteral("cap") + c.field))
            label->setText(c.text);
    const QList<shell::Caption> titles = shell::goodsTitles(settings);
    for (grid::ListGrid* g : std::as_const(m_grids)) {
        if (!goodsGrids().contains(g->objectName()))
            continue;
        // This is a copy, so a new title reaches the grid only through setColumns(). That call is
        // made just when a title differs, and applying the same settings twice leaves the grids
        // alone.
        QList<grid::Column> columns = g->columns();
        bool changed = false;
        for (grid::Column& column : columns)
            for (const shell::Caption& title : titles)
                if (column.field == title.field && column.caption != title.text) {
                    column.caption = title.text;
                    changed = true;
                }
        if (changed)
            g->setColumns(columns);
    }
}

void MemberPage::applyCardReader(bool shown)
{
    layoutBand(shown);
}

// Positions are worked out from the box, left to right. With the box at x 128 and 240 wide, the
// reader button goes to 374, the search button to 452 and the clear button to 527. Without the
// reader, search takes 374 and clear 449.
void MemberPage::layoutBand(bool readerShown)
{
    const QRect box = m_sEdit1->geometry();
    m_reader->setVisible(readerShown);
    if (readerShown) {
        m_reader->move(box.x() + box.width() + 6, box.y());
        m_search->move(m_reader->x() + m_reader->width() + 6, box.y());
    } else {
        m_search->move(box.x() + box.width() + 6, box.y());
    }
    m_clear->move(m_search->x() + m_search->width() + 3, box.y());
}

void MemberPage::placePickPanel()
{
    // The box sits inside the band, so its position has to be mapped to the page, in whose
    // coordinates the panel is moved.
    const QPoint boxLeft = m_sEdit1->mapTo(this, QPoint(0, 0));
    // QRect::bottom() is the last row inside the rectangle: a band 44 high at y 10 has its bottom
    // at 53, and the panel starts at 54.
    m_pickPanel->move(boxLeft.x(), m_band->geometry().bottom() + 1);
    m_pickPanel->raise();
}

void MemberPage::setupGrids()
{
    for (grid::ListGrid* g : std::as_const(m_grids))
        DM_pas::SetupGrid(g, shell::gridSection(g->objectName()));
}

void MemberPage::hidePickPanel()
{
    m_pickPanel->hide();
}

void MemberPage::clearCardState()
{
    m_state->clear();
}

void MemberPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout holds the panel, so it has to be moved by hand when the page changes size, hidden
    // or not.
    placePickPanel();
}

// Reads the cursor's row of the pick list. With no member there the result is 0, which the callers
// take as "nobody chosen".
int MemberPage::memberId() const
{
    return m_members->currentValue(QStringLiteral("id")).toInt();
}

bool MemberPage::pickListShown() const
{
    // isVisible() is also false while the page itself isn't on screen, even if the panel was left
    // open.
    return m_pickPanel->isVisible();
}

// Replaces the current member: whatever the statement returns becomes the page's member list. The
// error is reported here and not passed on, so callers need no handler for the opening itself.
void MemberPage::openMembers(const QString& sql, const QVariantList& binds)
{
    try {
        m_members->open(dm().database(), sql, binds);
    } catch (const core::SqlError& e) {
        showSqlError(e);
    }
    // Called directly as well as by the cursor signal, so the labels are refreshed after a failed
    // open or an empty result too.
    showMember();
}

void MemberPage::showMember()
{
    const grid::RowSet& rows = m_members->model()->rows();
    // The row must be a source row, since that is how rows() is read; the view's own row number is
    // not a substitute.
    const int row = m_members->currentSourceRow();
    for (QLabel* label : findChildren<QLabel*>()) {
        const QString field = label->objectName();
        // Only value labels pass. "capye" has a name, but there is no "capcapye", so captions are
        // skipped, and so are the card state and the spending total, which have no partner.
        if (field.isEmpty() || !findChild<QLabel*>(QStringLiteral("cap") + field))
            continue;
        label->setText(memberText(rows, row, field));
    }
}

// Searches for the text in the box and acts on the number of hits: none empties the history, one
// loads it, several open the pick list and leave the history as it was until sBitBtn6Click()
// confirms a row.
void MemberPage::btnSecHy1Click()
{
    m_pickPanel->hide();
    try {
        const grid::Statement q = members::memberSearch(dm().database(), m_sEdit1->text());
        openMembers(q.sql, q.binds);
    } catch (const core::SqlError& e) {
        showSqlError(e);
        // If the statement couldn't be made, the grid still holds the previous search, and
        // counting its rows below would treat them as the new result.
        return;
    }
    const int found = m_members->model()->rowCount();
    if (found == 0) {
        kit::messenger().show(QStringLiteral("没有查找到该客户"));
        m_state->clear();
        // Run without a member, it replaces the previous member's sales and counts with the lists
        // for id 0.
        LoadMemberHistory();
    } else if (found == 1) {
        LoadMemberHistory();
        // The last argument is false for a direct hit and true in sBitBtn6Click(), after a choice
        // from the list.
        m_state->setText(members::cardStateText(
            m_members->currentValue(QStringLiteral("sfyinchang")).toInt(), false));
    } else {
        placePickPanel();
        m_pickPanel->show();
        m_pickPanel->raise();
    }
}

// Takes the row under the cursor as the member. The OK button, an activated row and Enter in the
// card-number box lead here. With an empty list it just closes the panel and gives the box the
// focus back.
void MemberPage::sBitBtn6Click()
{
    if (m_members->model()->rowCount() > 0) {
        // Narrows the list to the chosen member: of five hits, the one with id 12 is fetched again
        // by that id. The id has to be read before openMembers() replaces the rows.
        const grid::Statement q = members::memberById(memberId());
        openMembers(q.sql, q.binds);
        LoadMemberHistory();
        m_state->setText(members::cardStateText(
            m_members->currentValue(QStringLiteral("sfyinchang")).toInt(), true));
    }
    m_pickPanel->hide();
    m_sEdit1->setFocus();
}

void MemberPage::sBitBtn7Click()
{
    m_pickPanel->hide();
    m_sEdit1->setFocus();
}

// Empties the page, for the clear button and after an accepted operation form. The member list
// goes first, so that from then on memberId() finds nobody.
void MemberPage::btnHyClearClick()
{
    m_pickPanel->hide();
    const grid::Statement none = members::noMember();
    openMembers(none.sql, none.binds);
    try {
        const grid::Statement sales = members::noSales();
        m_sales->open(dm().database(), sales.sql, sales.binds);
        const grid::Statement stored = members::storedGoods(0);
        m_stored->open(dm().database(), stored.sql, stored.binds);
    } catch (const core::SqlError& e) {
        showSqlError(e);
    }
    // Has to come before loadSaleLines(), which filters the lines it loads by this text.
    m_fullText->clear();
    loadSaleLines(0);
    // The count lists go too, so that no earlier member's counts stay on
    // the page.
    openCounts(0);
    m_state->clear();
    // Shows the bare caption, not a total of zero.
    m_total->setText(QStringLiteral("消费合计："));
    m_sEdit1->clear();
}

// Loads the lists of the current member in the order they depend on each other: the sales first,
// then the lines of the sale the cursor stands on, or of id 0 when there are no sales. The total
// comes last, because it adds up footers of two lists opened before it.
void MemberPage::LoadMemberHistory()
{
    const int member = memberId();
    openSales();
    loadSaleLines(
        m_sales->model()->rowCount() > 0 ? m_sales->currentValue(QStringLiteral("id")).toInt() : 0);
    openCounts(member);
    showSpendingTotal();
}

void MemberPage::openSales(const QDate& from, const QDate& to)
{
    try {
        const grid::Statement sales = members::memberSales(memberId(), from, to);
        m_sales->open(dm().database(), sales.sql, sales.binds);
    } catch (const core::SqlError& e) {
        showSqlError(e);
    }
}

// Reopens the sales list alone. The sale lines and the total label keep what they showed before.
void MemberPage::FilterSalesByDate(const QDate& from, const QDate& to)
{
    // A cleared page keeps its empty list.
    if (memberId() != 0)
        openSales(from, to);
}

void MemberPage::showSaleDetails()
{
    if (m_sales->model()->rowCount() == 0)
        return;
    // A filled other1 marks the sale as a return and picks the form: empty opens Txs_xx_frm, any
    // text Tkhth_xx_frm. Both get the sale's id.
    const bool isReturn = !m_sales->currentValue(QStringLiteral("other1")).toString().isEmpty();
    kit::openForm(isReturn ? QStringLiteral("Tkhth_xx_frm") : QStringLiteral("Txs_xx_frm"),
                  window(), {{QStringLiteral("id"), m_sales->currentValue(QStringLiteral("id"))}});
}

// An id of 0 is how callers ask for an empty list.
void MemberPage::loadSaleLines(int saleId)
{
    try {
        const grid::Statement lines = members::saleLines(saleId);
        m_lines->open(dm().database(), lines.sql, lines.binds);
    } catch (const core::SqlError& e) {
        showSqlError(e);
    }
    // Another sale's lines are searched for the same text; where none
    // holds it, all of them show.
    filterSaleLines();
}

void MemberPage::filterSaleLines()
{
    DM_pas::FilterAllStringFields(m_lines, m_fullText->text());
}

// Opens the three count lists for one member under a single handler: the first failure gives one
// message and the lists after it aren't opened. Also run alone after operations that change only
// counts.
void MemberPage::openCounts(int member)
{
    try {
        for (const auto& [grid, q] : {std::pair{m_stored, members::storedGoods(member)},
                                      std::pair{m_purchases, members::countPurchases(member)},
                                      std::pair{m_consumption, members::countConsumption(member)}})
            grid->open(dm().database(), q.sql, q.binds);
    } catch (const core::SqlError& e) {
        showSqlError(e);
    }
}

void MemberPage::showSpendingTotal()
{
    // The amounts come from the grids' footers, so both jine columns have to keep their sum() and
    // both lists have to be open by now.
    m_total->setText(members::spendingTotalText(m_sales->footerValue(QStringLiteral("jine")),
                                                m_purchases->footerValue(QStringLiteral("jine"))));
}

// Runs one member operation from its button or key. The checks go from cheap to demanding: a
// member is chosen, the operator has the right, the member passes the operation's guard, and last
// the member's password where it is asked for. The first one that fails ends the operation before
// the form opens.
void MemberPage::runOperation(const QString& commandId)
{
    const members::MemberOperation* op = members::operationByCommand(commandId);
    const int member = memberId();
    if (!op || member == 0)
        return;
    const shell::Command& command = shell::command(commandId);
    if (!shell::mayRun(command))
        return;
    QVariantMap options;
    try {
        // Guard before password: nobody is asked to type one for an operation the member can't
        // have anyway.
        if (!members::passesGuard(dm(), member, op->guard))
            return;
        if (op->asksPassword && !members::askMemberPassword(dm(), member, window()))
            return;
        // The whole row goes over by field name, and operationOptions() makes the form's options
        // from it. A field missing from the member query is missing there too.
        const grid::RowSet& rows = m_members->model()->rows();
        const int row = m_members->currentSourceRow();
        QVariantMap memberRow;
        for (int f = 0; f < rows.fieldCount(); ++f)
            memberRow.insert(rows.fieldName(f), rows.value(row, f));
        options = members::operationOptions(memberRow);
    } catch (const core::SqlError& e) {
        showSqlError(e);
        return;
    }
    // kit::openForm() is used directly, because runCommand() would pass the command's fixed
    // options and not those of this member.
    if (kit::openForm(command.formId, window(), options) == QDialog::Accepted)
        btnHyClearClick();
    // This step runs whatever the form returned. After a form that wasn't accepted the member is
    // still on the page and gets fresh values; after an accepted one the page has already been
    // cleared.
    switch (op->after) {
    case members::AfterOperation::ReopenMember:
    case members::AfterOperation::ReopenMemberAndHistory:
        try {
            m_members->refresh();
        } catch (const core::SqlError& e) {
            showSqlError(e);
        }
        showMember();
        if (op->after == members::AfterOperation::ReopenMemberAndHistory)
            LoadMemberHistory();
        break;
    case members::AfterOperation::ReopenCounts:
        // The id is read again on purpose: the one taken at the start would bring the counts of
        // the old member back onto a cleared page.
        openCounts(memberId());
        break;
    }
}

// Opens this command's form with the phone number and name of the current member. Without a member
// or a number it does nothing and gives no message.
void MemberPage::RzBmpButton50Click()
{
    const QString phone = m_members->currentValue(QStringLiteral("dianhua")).toString();
    if (memberId() == 0 || phone.isEmpty())
        return;
    const shell::Command& command = shell::command(QStringLiteral("RzBmpButton50"));
    kit::openForm(command.formId, window(),
                  {{QStringLiteral("phone"), phone},
                   {QStringLiteral("name"),
                    m_members->currentValue(QStringLiteral("mingcheng")).toString()}});
}

void MemberPage::readCard()
{
    // The box is handed over for the card number; both the reader button and the R key come this
    // way.
    devices::ReadMemberCard(devices::MemberCardCaller::MainWindow, m_sEdit1);
}

// Sees the keys of the card-number box before the box does. Returning true stops the key there;
// false lets the box handle it as typing.
bool MemberPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sEdit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            // The arrows move the pick list's cursor; the box never gets them.
            if (m_pickPanel->isVisible())
                QApplication::sendEvent(m_members->view(), event);
            return true;
        }
        if (cardNumberKey(key->key()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Returns true when the key was used up as a shortcut, and false when it should reach the box as
// text.
bool MemberPage::cardNumberKey(int key)
{
    switch (key) {
    case Qt::Key_R:
        // With the setting off or absent, R is an ordinary letter for the box. With it on, R
        // starts a card read and can't be typed.
        if (!dm().settings().readBool(QStringLiteral("IC_setting"), QStringLiteral("isIC"), false))
            return false;
        readCard();
        return true;
    case Qt::Key_Escape:
        // Each press undoes one thing. With the list open and text in the box, the first Escape
        // hides the list, the second empties the box and the third closes the window.
        if (m_pickPanel->isVisible())
            m_pickPanel->hide();
        else if (!m_sEdit1->text().isEmpty())
            m_sEdit1->clear();
        else
            window()->close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // While the list is open, Enter confirms the row under its cursor; otherwise it starts a
        // search.
        if (m_pickPanel->isVisible())
            sBitBtn6Click();
        else
            btnSecHy1Click();
        return true;
    case Qt::Key_F1:
        // This id has to stay a Form command, since runCommand() throws std::logic_error for
        // another kind.
        shell::runCommand(QStringLiteral("N6Click"), window());
        return true;
    default:
        break;
    }
    // An operation's key is swallowed even when runOperation() stops at once, for example with no
    // member chosen, so it doesn't end up in the card number.
    if (const members::MemberOperation* op = members::operationByKey(key)) {
        runOperation(op->commandId);
        return true;
    }
    return false;
}
