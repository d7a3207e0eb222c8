#include "shell/forms/MemberPage.h"

#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "shell/Commands.h"
#include "shell/MainWindowRules.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{
QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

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

// The grids whose goods columns take their titles from [sp]: stored goods,
// sale lines and count consumption.
const QStringList& goodsGrids()
{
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
    m_reader = button(QStringLiteral("RzRapidFireButton1"), QStringLiteral("读卡R"), m_band);
    m_search = button(QStringLiteral("btnSecHy1"), QStringLiteral("查找"), m_band);
    m_search->setToolTip(QStringLiteral("查找"));
    m_clear = button(QStringLiteral("btnHyClear"), QStringLiteral("清除"), m_band);
    for (QPushButton* b : {m_reader, m_search, m_clear})
        b->resize(72, 28);
    layoutBand(true);

    auto* operations = new QHBoxLayout;
    for (const QString& id : operationIds()) {
        const shell::Command& op = shell::command(id);
        QPushButton* b = button(id, op.caption, this);
        b->setMinimumHeight(40);
        connect(b, &QPushButton::clicked, this, [this, id] { shell::runCommand(id, window()); });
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

    auto* salesTab = new QSplitter(Qt::Vertical, this);
    salesTab->addWidget(sales);
    salesTab->addWidget(lines);
    m_history = new QStackedWidget(this);
    m_history->setObjectName(QStringLiteral("PgCtrHyJl"));
    m_history->addWidget(salesTab);
    m_history->addWidget(consumption);
    // The count purchases sit on a tab no button shows; their amounts still
    // count in the spending total.
    m_history->addWidget(purchases);

    auto* switches = new QHBoxLayout;
    QPushButton* toSales = button(QStringLiteral("RzBmpButton9"), QStringLiteral("会员消费"), this);
    QPushButton* toCounts =
        button(QStringLiteral("RzBmpButton10"), QStringLiteral("会员充次消费"), this);
    connect(toSales, &QPushButton::clicked, this, [this] { m_history->setCurrentIndex(0); });
    connect(toCounts, &QPushButton::clicked, this, [this] { m_history->setCurrentIndex(1); });
    auto* total = new QLabel(QStringLiteral("消费合计："), this);
    total->setObjectName(QStringLiteral("lblsummoney"));
    switches->addWidget(toSales);
    switches->addWidget(toCounts);
    switches->addStretch(1);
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
    pickButtons->addWidget(button(QStringLiteral("sBitBtn6"), QStringLiteral("确定"), m_pickPanel));
    pickButtons->addWidget(button(QStringLiteral("sBitBtn7"), QStringLiteral("取消"), m_pickPanel));
    auto* pickLayout = new QVBoxLayout(m_pickPanel);
    pickLayout->addWidget(pick);
    pickLayout->addLayout(pickButtons);
    m_pickPanel->hide();
}

void MemberPage::applyCaptions(const kit::IniStore& settings)
{
    for (const shell::Caption& c : shell::memberCaptions(settings))
        if (auto* label = findChild<QLabel*>(QStringLiteral("cap") + c.field))
            label->setText(c.text);
    const QList<shell::Caption> titles = shell::goodsTitles(settings);
    for (grid::ListGrid* g : std::as_const(m_grids)) {
        if (!goodsGrids().contains(g->objectName()))
            continue;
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
    const QPoint boxLeft = m_sEdit1->mapTo(this, QPoint(0, 0));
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
    placePickPanel();
}
