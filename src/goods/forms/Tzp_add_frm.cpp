#include "goods/forms/Tzp_add_frm.h"

#include "core/Operator.h"
#include "core/PinyinInitials.h"
#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "goods/GoodsList.h"
#include "goods/forms/GoodsEntry.h"
#include "kit/IniStore.h"
#include "kit/NumberParse.h"
#include "kit/forms/PlainButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

using goods::GoodsEditorMode;

namespace
{

// The columns hold up to 50 characters.
constexpr int textLength = 50;

// The limit set here covers every text box of the editor, the number boxes included; the unit's
// combo box gets the same limit separately.
QLineEdit* box(QWidget* parent, const char* objectName)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setMaxLength(textLength);
    return edit;
}

// A box with the words around it, as one row of the form.
QWidget* framed(QWidget* parent, const QString& before, QWidget* inner, const QString& after)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!before.isEmpty())
        layout->addWidget(new QLabel(before, row));
    // The box was created as a child of the dialog. Moving it into the row makes it hide and show
    // together with the words around it.
    inner->setParent(row);
    layout->addWidget(inner, 1);
    if (!after.isEmpty())
        layout->addWidget(new QLabel(after, row));
    return row;
}

QString required()
{
    return QStringLiteral("*");
}

} // namespace

// The caller owns the editor. The id is only remembered here; no goods are read before LoadGoods.
std::unique_ptr<Tzp_add_frm> Tzp_add_frm::CreateWithQuery(int currentGoodsId, QWidget* parent)
{
    return std::unique_ptr<Tzp_add_frm>(new Tzp_add_frm(currentGoodsId, parent));
}

// The login test comes first in m_withCost, so the current operator is not asked for when nobody
// has logged in; costs then stay hidden.
Tzp_add_frm::Tzp_add_frm(int currentGoodsId, QWidget* parent)
    : QDialog(parent), m_goodsId(currentGoodsId),
      m_withCost(hasLoggedIn() && goods::showsCost(currentOperator()))
{
    setObjectName(QStringLiteral("zp_add_frm"));
    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("titlePanel"));
    QFont big = m_title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    m_title->setFont(big);
    layout->addWidget(m_title);
    // Each of the three appends to the same column, so the order of the calls is the order on
    // screen. buildChoices also connects typeChanged, which writes to the stock box that
    // buildFields creates.
    buildFields();
    buildChoices();
    buildButtons();
}

// Labels come from the settings, so a shop can have its own words for the fields. The initials are
// read directly from section "sp" with a default given here; the other fields go through
// goodsCaption. The colon is added here and does not belong in the setting.
QString Tzp_add_frm::caption(const char* field) const
{
    const QString name = QString::fromLatin1(field);
    const kit::IniStore& settings = dm().settings();
    const QString text =
        name == QLatin1String("pinyin")
            ? settings.readString(QStringLiteral("sp"), name, QStringLiteral("简拼"))
            : goods::goodsCaption(settings, name);
    return text + QStringLiteral("：");
}

// `field` becomes the object name of the box, while the label is passed separately and may be any
// text.
QLineEdit* Tzp_add_frm::addBox(QFormLayout* form, const char* field, const QString& label)
{
    QLineEdit* edit = box(this, field);
    form->addRow(label, edit);
    return edit;
}

void Tzp_add_frm::buildFields()
{
    auto* form = new QFormLayout;
    m_name = box(this, "mingcheng");
    form->addRow(caption("mingcheng"), framed(this, {}, m_name, required()));
    m_pinyin = addBox(form, "pinyin", caption("pinyin"));
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("danwei"));
    m_unit->setEditable(true);
    // A unit typed by hand is used for this goods row but not added to the list.
    m_unit->setInsertPolicy(QComboBox::NoInsert);
    // The combo box has a line edit only once it is editable, so this has to follow
    // setEditable(true).
    m_unit->lineEdit()->setMaxLength(textLength);
    form->addRow(caption("danwei"), m_unit);
    m_guige = addBox(form, "guige", caption("guige"));
    m_barcode = addBox(form, "xinghao", caption("xinghao"));
    m_cost = addBox(form, "danjia", caption("danjia"));
    m_price = addBox(form, "xsjia", caption("xsjia"));
    m_memberPrice = addBox(form, "hyjia", caption("hyjia"));

    m_costByPercent = new QCheckBox(QStringLiteral("该商品销售价格的"), this);
    m_costByPercent->setObjectName(QStringLiteral("chkCostPercent"));
    m_costPercent = box(this, "costPercent");
    // Matches the tick box, which starts unticked; from then on its toggled signal switches this
    // box.
    m_costPercent->setEnabled(false);
    m_costPercentRow = framed(this, {}, m_costPercent, QStringLiteral("%为成本价（0-999）"));
    // The tick box stands before the box it enables.
    static_cast<QHBoxLayout*>(m_costPercentRow->layout())->insertWidget(0, m_costByPercent);
    form->addRow(QString(), m_costPercentRow);

    m_stock = addBox(form, "shuliang", caption("shuliang"));
    m_points = addBox(form, "xhjifen", caption("xhjifen"));
    m_baseCommission = box(this, "jztc");
    form->addRow(QString(), framed(this, QStringLiteral("基准提成金额："), m_baseCommission,
                                   QStringLiteral("元")));
    m_technicianCommission = box(this, "jstc");
    form->addRow(QString(), framed(this, QStringLiteral("技师提成金额："), m_technicianCommission,
                                   QStringLiteral("元(按角色提成)")));
    m_assistantCommission = box(this, "zltc");
    form->addRow(QString(), framed(this, QStringLiteral("助理提成金额："), m_assistantCommission,
                                   QStringLiteral("元(按角色提成)")));
    // The cast holds because the constructor installs a QVBoxLayout before calling any of the
    // build methods.
    static_cast<QVBoxLayout*>(layout())->addLayout(form);

    // Without the right to see cost prices the cost is neither shown nor
    // derived; the save keeps what is stored.
    if (!m_withCost) {
        // Hides label and box together. The cost box still exists and carries its text into
        // entry(), so the check and the save are told about the missing right separately.
        form->setRowVisible(m_cost, false);
        form->setRowVisible(m_costPercentRow, false);
    }

    connect(m_name, &QLineEdit::editingFinished, this, &Tzp_add_frm::nameLeft);
    connect(m_costByPercent, &QCheckBox::toggled, m_costPercent, &QWidget::setEnabled);
    connect(m_costByPercent, &QCheckBox::toggled, this, &Tzp_add_frm::applyCostPercent);
    // textEdited reports typing but not setText, so filling the boxes from a stored row does not
    // recalculate the stored cost.
    connect(m_costPercent, &QLineEdit::textEdited, this, &Tzp_add_frm::applyCostPercent);
    connect(m_price, &QLineEdit::textEdited, this, &Tzp_add_frm::applyCostPercent);
}

void Tzp_add_frm::buildChoices()
{
    auto* typeBox = new QGroupBox(caption("splx"), this);
    typeBox->setObjectName(QStringLiteral("splx"));
    auto* typeRow = new QHBoxLayout(typeBox);
    m_type = new QButtonGroup(this);
    // The button's text is the stored type itself: entry() returns it as splx and showGoods
    // compares the row with the same constant. A different caption would change what is saved.
    m_stockGoods = new QRadioButton(goods::stockGoods, typeBox);
    m_stockGoods->setObjectName(QStringLiteral("splxStock"));
    m_service = new QRadioButton(goods::serviceItem, typeBox);
    m_service->setObjectName(QStringLiteral("splxService"));
    m_type->addButton(m_stockGoods);
    m_type->addButton(m_service);
    typeRow->addWidget(m_stockGoods);
    typeRow->addWidget(m_service);

    auto* pointsBox = new QGroupBox(QStringLiteral("是否积分"), this);
    pointsBox->setObjectName(QStringLiteral("isjf"));
    auto* pointsRow = new QHBoxLayout(pointsBox);
    m_pointsRule = new QButtonGroup(this);
    const QStringList rules = {QStringLiteral("不积分"), QStringLiteral("积分"),
                               QStringLiteral("按分类设置")};
    // The index is both button id and stored isjf value: 0 earns no points, 1 earns points, 2
    // follows the category.
    for (int index = 0; index < rules.size(); ++index) {
        auto* radio = new QRadioButton(rules[index], pointsBox);
        radio->setObjectName(QStringLiteral("isjf%1").arg(index));
        m_pointsRule->addButton(radio, index);
        pointsRow->addWidget(radio);
    }

    m_category = box(this, "leixing");
    // Read-only so that the name changes only together with m_categoryKey, which is what
    // identifies the category.
    m_category->setReadOnly(true);
    QPushButton* pick = kit::plainButton(
        this, {.objectName = QStringLiteral("btnCategory"), .caption = QStringLiteral("...")});
    auto* categoryRow = new QHBoxLayout;
    categoryRow->addWidget(new QLabel(QStringLiteral("类型："), this));
    categoryRow->addWidget(m_category, 1);
    categoryRow->addWidget(pick);
    categoryRow->addWidget(new QLabel(required(), this));

    m_noDiscount = new QCheckBox(QStringLiteral("不允许打折"), this);
    m_noDiscount->setObjectName(QStringLiteral("notzk"));

    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addWidget(typeBox);
    column->addWidget(pointsBox);
    column->addLayout(categoryRow);
    column->addWidget(m_noDiscount);

    // Switching from one type to the other signals twice, once for each button. That does no harm,
    // because typeChanged looks at the present state and not at the signal.
    connect(m_type, &QButtonGroup::buttonToggled, this, &Tzp_add_frm::typeChanged);
    connect(pick, &QPushButton::clicked, this, &Tzp_add_frm::btnCategoryClick);
}

void Tzp_add_frm::buildButtons()
{
    const auto [confirm, cancel] = kit::confirmAndCancel(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    m_status = new QLabel(goods::serviceHasNoStock, this);
    m_status->setObjectName(QStringLiteral("statusBar"));
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addLayout(buttons);
    column->addWidget(m_status);
    connect(confirm, &QPushButton::clicked, this, &Tzp_add_frm::btnConfirmClick);
    connect(cancel, &QPushButton::clicked, this, &Tzp_add_frm::reject);
}

// Sets starting values first and lets a stored row overwrite them, so what the row cannot supply
// keeps a usable value.
void Tzp_add_frm::LoadGoods(int mode)
{
    // Anything but 1 means adding, including the 0 that a missing or unreadable option turns into.
    m_mode = mode == 1 ? GoodsEditorMode::Changing : GoodsEditorMode::Adding;
    const QString title = m_mode == GoodsEditorMode::Changing ? QStringLiteral("修改商品")
                                                              : QStringLiteral("增加商品");
    setWindowTitle(title);
    m_title->setText(title);

    for (QLineEdit* number : {m_cost, m_price, m_memberPrice, m_stock, m_points, m_baseCommission,
                              m_technicianCommission, m_assistantCommission})
        number->setText(QStringLiteral("0"));
    m_stockGoods->setChecked(true);
    m_pointsRule->button(goods::PointsAsCategory)->setChecked(true);
    try {
        // Offers the units already in use; empty and null ones are skipped below.
        QSqlQuery units =
            core::runQuery(dm().database(), QStringLiteral("select distinct danwei from sp"));
        while (units.next())
            if (!units.value(0).toString().isEmpty())
                m_unit->addItem(units.value(0).toString());
        // The first item added to an empty combo box becomes current, so the text is cleared again
        // to keep new goods from getting a unit nobody chose.
        m_unit->setCurrentText(QString());
        // An id passed along while adding is not loaded here, though saveGoods still receives it.
        if (m_mode == GoodsEditorMode::Changing && m_goodsId > 0)
            if (const std::optional<goods::GoodsRow> row =
                    goods::loadGoodsRow(dm().database(), m_goodsId)) {
                // Kept as it was read, because saveGoods gets it alongside the edited row.
                m_loaded = *row;
                showGoods(*row);
            }
    } catch (const core::SqlError& e) {
        // Units and goods share one try block, so an error in the units also skips loading the
        // row.
        core::showOutcome(core::failure(e, e.text()));
    }
}

void Tzp_add_frm::showGoods(const goods::GoodsRow& row)
{
    // setText clears the modified mark of the box, so nameLeft does not replace the stored
    // initials set on the next line.
    m_name->setText(row.mingcheng);
    m_pinyin->setText(row.pinyin);
    m_unit->setCurrentText(row.danwei);
    m_guige->setText(row.guige);
    m_barcode->setText(row.xinghao);
    m_cost->setText(goods::numberText(row.danjia));
    m_price->setText(goods::numberText(row.xsjia));
    m_memberPrice->setText(goods::numberText(row.hyjia));
    m_stock->setText(goods::numberText(row.shuliang));
    m_points->setText(goods::numberText(row.xhjifen));
    m_baseCommission->setText(goods::numberText(row.jztc));
    m_technicianCommission->setText(goods::numberText(row.jstc));
    m_assistantCommission->setText(goods::numberText(row.zltc));
    // A type the editor does not offer leaves both unchosen; "确定" makes it
    // stock goods.
    m_type->setExclusive(false);
    m_stockGoods->setChecked(row.splx == goods::stockGoods);
    m_service->setChecked(row.splx == goods::serviceItem);
    m_type->setExclusive(true);
    // Called directly because setChecked signals nothing when the state stays the same: stock
    // goods are already checked by LoadGoods. It must come after the stock box is filled, as a
    // service sets that box back to 0.
    typeChanged();
    // A stored value without a button leaves the "by category" choice made in LoadGoods.
    if (QAbstractButton* rule = m_pointsRule->button(row.isjf))
        rule->setChecked(true);
    m_noDiscount->setChecked(row.notzk == 1);
    m_category->setText(row.leixing);
    // Name and key are set as a pair here and in btnCategoryClick.
    m_categoryKey = row.spfl;
}

// Collects the boxes as raw text; parsing and refusing are left to checkGoodsEntry.
goods::GoodsEditorEntry Tzp_add_frm::entry() const
{
    goods::GoodsEditorEntry e;
    e.mingcheng = m_name->text();
    e.pinyin = m_pinyin->text();
    e.danwei = m_unit->currentText();
    e.guige = m_guige->text();
    e.xinghao = m_barcode->text();
    e.danjia = m_cost->text();
    e.xsjia = m_price->text();
    e.hyjia = m_memberPrice->text();
    e.shuliang = m_stock->text();
    e.xhjifen = m_points->text();
    e.jztc = m_baseCommission->text();
    e.jstc = m_technicianCommission->text();
    e.zltc = m_assistantCommission->text();
    // With neither type checked, splx keeps the entry's default value.
    if (QAbstractButton* type = m_type->checkedButton())
        e.splx = type->text();
    e.isjf = m_pointsRule->checkedId() < 0 ? goods::PointsAsCategory : m_pointsRule->checkedId();
    e.spfl = m_categoryKey;
    e.leixing = m_category->text();
    e.notzk = m_noDiscount->isChecked();
    // The percentage is handed over only while it is in force, so a number left in the box after
    // unticking has no effect on the save.
    if (m_withCost && m_costByPercent->isChecked())
        e.costPercent = m_costPercent->text();
    return e;
}

// A service has its stock set to 0 and locked. Going back to stock goods unlocks the box but does
// not bring back the earlier number.
void Tzp_add_frm::typeChanged()
{
    const bool service = m_service->isChecked();
    if (service)
        m_stock->setText(QStringLiteral("0"));
    m_stock->setReadOnly(service);
}

// Runs on each keystroke in the price or percentage box and on ticking the box. The result
// overwrites a cost typed by hand.
void Tzp_add_frm::applyCostPercent()
{
    if (!m_withCost || !m_costByPercent->isChecked())
        return;
    const std::optional<double> percent = kit::parseNumber(m_costPercent->text().trimmed());
    // A half-typed or out-of-range percentage leaves the last cost standing instead of clearing
    // it. 0 and the limit itself are both accepted.
    if (!percent || *percent < 0 || *percent > goods::costPercentLimit)
        return;
    // An empty or unreadable price falls back to 0, so the cost is still worked out while the
    // operator is retyping the price.
    const double price = kit::numberOr(m_price->text().trimmed(), 0);
    m_cost->setText(goods::numberText(goods::costFromPercent(price, *percent)));
}

void Tzp_add_frm::nameLeft()
{
    // Only a name typed anew gets its initials: leaving the box untouched
    // keeps initials the operator wrote by hand.
    if (!m_name->isModified())
        return;
    // Reset so that the next call does nothing until the name is typed again. Initials corrected
    // by hand after leaving the name box thus survive the call from btnConfirmClick.
    m_name->setModified(false);
    m_pinyin->setText(THzSpell::PinyinInitials(m_name->text()));
}

void Tzp_add_frm::btnCategoryClick()
{
    // The callback runs while the picker closes, so the change is noted even when the operator
    // alters categories and then cancels without choosing one.
    const std::optional<goods::CategoryChoice> chosen = goods::pickCategory(
        this, QStringLiteral("商品分类"), [this] { m_categoriesChanged = true; });
    if (!chosen)
        return;
    m_category->setText(chosen->name);
    m_categoryKey = chosen->key;
}

void Tzp_add_frm::btnConfirmClick()
{
    // The name box may still have the focus, in which case the initials have not been made yet. If
    // they have, this does nothing.
    nameLeft();
    const core::Result<goods::GoodsRow> checked =
        goods::checkGoodsEntry(entry(), dm().settings(), m_withCost);
    // Nothing has been written at this point; the operator sees the message and can correct the
    // boxes.
    if (!checked) {
        core::showOutcome(checked.outcome());
        return;
    }
    // In the changing mode m_goodsId names the row to change. The row passed is the checked one,
    // not the texts of the boxes.
    const core::Result<int> saved =
        goods::saveGoods(dm(), currentOperator(), m_mode, m_goodsId, checked.value(), m_loaded);
    if (!saved) {
        core::showOutcome(saved.outcome());
        return;
    }
    // Stored before accept(), so the id is in place when the opener's modal call returns.
    m_savedId = saved.value();
    accept();
}

void Tzp_add_frm::keyPressEvent(QKeyEvent* event)
{
    // Enter moves on to the next box.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Applies whichever widget has the focus, so an Enter that reaches the dialog does not go
        // on to QDialog and its default button.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
