#include "goods/forms/Tfrm_jifenfangshi.h"

#include "core/Tdm.h"
#include "goods/PointsMode.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Tfrm_jifenfangshi::Tfrm_jifenfangshi(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_jifenfangshi"));
    setWindowTitle(QStringLiteral("积分方式"));

    auto* group = new QGroupBox(QStringLiteral("积分方式"), this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    m_mode = new QButtonGroup(this);
    auto* groupLayout = new QVBoxLayout(group);
    const QStringList modes = {QStringLiteral("按会员类型积分"), QStringLiteral("按商品分类积分")};
    for (int i = 0; i < modes.size(); ++i) {
        auto* radio = new QRadioButton(modes[i], group);
        radio->setObjectName(QStringLiteral("mode%1").arg(i));
        m_mode->addButton(radio, i);
        groupLayout->addWidget(radio);
    }
    m_discount = new QCheckBox(QStringLiteral("结账时优惠金额参与会员积分"), this);
    m_discount->setObjectName(QStringLiteral("chkYouHuiJiFen"));

    const goods::PointsModeChoice choice = goods::readPointsModeChoice(dm().settings());
    if (QAbstractButton* chosen = m_mode->button(choice.mode))
        chosen->setChecked(true);
    m_discount->setChecked(choice.discountEarnsPoints);

    const auto [ok, cancel] = kit::confirmAndCancel(this, {.confirm = QStringLiteral("btnOk")});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_discount);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &Tfrm_jifenfangshi::btnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_jifenfangshi::btnOkClick()
{
    goods::PointsModeChoice choice;
    // A stored mode outside the two choices leaves the group empty: keep it.
    choice.mode = m_mode->checkedId() >= 0 ? m_mode->checkedId()
                                           : goods::readPointsModeChoice(dm().settings()).mode;
    choice.discountEarnsPoints = m_discount->isChecked();
    const core::Outcome saved = goods::savePointsModeChoice(dm().settings(), choice);
    // A failed save keeps the dialog open with the choices as made, so the user can try again or
    // cancel.
    if (!saved) {
        kit::messenger().warn(saved.message());
        return;
    }
    accept();
}
