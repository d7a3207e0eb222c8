#include "goods/forms/Tspfl_frm.h"

#include "core/Tdm.h"
#include "goods/Categories.h"
#include "goods/PointsMode.h"
#include "goods/forms/Tfrm_jifenfangshi.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Tspfl_frm::Tspfl_frm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("spfl_frm"));
    setWindowTitle(QStringLiteral("商品分类"));

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("RzEdit1"));
    m_discount = new QLineEdit(QStringLiteral("1"), this);
    m_discount->setObjectName(QStringLiteral("RzEdit3"));
    m_standard = new QLineEdit(QStringLiteral("0"), this);
    m_standard->setObjectName(QStringLiteral("RzEdit2"));
    m_standardLabel = new QLabel(QStringLiteral("积分标准：消费          元积一分"), this);
    m_currentName = new QLabel(this);
    m_currentName->setObjectName(QStringLiteral("lblCurrentName"));

    m_rules = new QGroupBox(QStringLiteral("积分规则"), this);
    m_rules->setObjectName(QStringLiteral("RadioGroup1"));
    m_ruleGroup = new QButtonGroup(this);
    auto* rulesLayout = new QVBoxLayout(m_rules);
    const QStringList rules = {QStringLiteral("不满一分的销售金额积一分"),
                               QStringLiteral("不满一分的销售金额不积分"),
                               QStringLiteral("按销售金额的比例积分")};
    for (int i = 0; i < rules.size(); ++i) {
        auto* radio = new QRadioButton(rules[i], m_rules);
        radio->setObjectName(QStringLiteral("rule%1").arg(i));
        m_ruleGroup->addButton(radio, i);
        rulesLayout->addWidget(radio);
    }

    // Every category takes part in points; the box is kept for the stored flag.
    m_earnsPoints = new QCheckBox(QStringLiteral("是否参与积分"), this);
    m_earnsPoints->setObjectName(QStringLiteral("chk_jifen"));
    m_earnsPoints->setChecked(true);
    m_earnsPoints->hide();

    QPushButton* pointsMode = kit::plainButton(this, {.objectName = QStringLiteral("btnPointsMode"),
                                                      .caption = QStringLiteral("修改积分方式")});
    const auto [ok, cancel] = kit::confirmAndCancel(this, {.confirm = QStringLiteral("btnOk")});

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_currentName, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("分类名称："), this), 1, 0);
    grid->addWidget(m_name, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("该类商品折扣："), this), 2, 0);
    grid->addWidget(m_discount, 2, 1, 1, 2);
    grid->addWidget(m_standardLabel, 3, 0);
    grid->addWidget(m_standard, 3, 1, 1, 2);
    grid->addWidget(m_rules, 4, 0, 1, 3);
    grid->addWidget(m_earnsPoints, 5, 0, 1, 3);
    grid->addWidget(pointsMode, 6, 0);
    grid->addWidget(ok, 6, 1);
    grid->addWidget(cancel, 6, 2);

    connect(ok, &QPushButton::clicked, this, &Tspfl_frm::btnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(pointsMode, &QPushButton::clicked, this, &Tspfl_frm::btnPointsModeClick);
    readPointsMode();
}

// Overwrites every box, so an opener that wants to change only some of them first fetches input(),
// edits that and passes it back.
void Tspfl_frm::setInput(const goods::CategoryInput& input)
{
    m_name->setText(input.name);
    m_discount->setText(input.discount);
    m_standard->setText(input.pointsStandard);
    // An exclusive group cannot be cleared while it is exclusive.
    m_ruleGroup->setExclusive(false);
    // A rule that matches no id, such as -1, unchecks every button.
    for (QAbstractButton* radio : m_ruleGroup->buttons())
        radio->setChecked(m_ruleGroup->id(radio) == input.rule);
    m_ruleGroup->setExclusive(true);
    m_earnsPoints->setChecked(input.earnsPoints);
}

// Returns the texts as typed, untrimmed and unconverted. The rule is -1 when no button is checked.
goods::CategoryInput Tspfl_frm::input() const
{
    goods::CategoryInput input;
    input.name = m_name->text();
    input.discount = m_discount->text();
    input.pointsStandard = m_standard->text();
    input.rule = m_ruleGroup->checkedId();
    input.earnsPoints = m_earnsPoints->isChecked();
    return input;
}

void Tspfl_frm::setCurrentName(const QString& name)
{
    m_currentName->setText(name);
}

void Tspfl_frm::FormShow()
{
    // Only an empty box or the exact text "0" is replaced. "0.00", which a rename from the goods
    // list starts with when no standard is stored, stays as it is.
    const QString standard = m_standard->text().trimmed();
    if (standard.isEmpty() || standard == QLatin1String("0"))
        m_standard->setText(QStringLiteral("100"));
}

void Tspfl_frm::btnOkClick()
{
    if (m_name->text().trimmed().isEmpty()) {
        kit::messenger().show(QStringLiteral("分类名称不能为空！"));
        m_name->setFocus();
        return;
    }
    // Text or a negative figure means nothing to the sale forms.
    for (const auto& [box, refusal] :
         {std::pair{m_discount, goods::discountRefusal(m_discount->text())},
          std::pair{m_standard, goods::pointsStandardRefusal(m_standard->text())}}) {
        if (refusal.isEmpty())
            continue;
        kit::messenger().show(refusal);
        box->setFocus();
        return;
    }
    accept();
}

void Tspfl_frm::btnPointsModeClick()
{
    Tfrm_jifenfangshi dialog(this);
    // The result is not looked at: the settings are read again either way, and after a cancel they
    // simply give the same mode.
    kit::runModal(dialog);
    readPointsMode();
}

void Tspfl_frm::readPointsMode()
{
    m_pointsMode = goods::categoryPointsMode(dm().settings());
    // Mode 0 gives points by member type, so the category's own standard and rules are greyed out.
    // Their values remain in the boxes and are still returned by input().
    const bool byCategory = m_pointsMode != 0;
    m_standardLabel->setEnabled(byCategory);
    m_standard->setEnabled(byCategory);
    m_rules->setEnabled(byCategory);
}

void Tspfl_frm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window
    // returns. They must not put "100" back into a standard the user has just emptied.
    if (!event->spontaneous())
        FormShow();
}

void Tspfl_frm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // In a text box Enter moves the focus and is used up, so QDialog does not get to press a
        // default button. With the focus anywhere else the key goes on to QDialog.
        if (qobject_cast<QLineEdit*>(focusWidget())) {
            focusNextChild();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}
