/*
 * Lets the operator try a skin, a hue and a saturation on the running program and keep them.
 * Clicks in the list and moves of the sliders lead to applySkin, which restyles the whole
 * application at once. The m_skinName label holds the current choice, which the sliders, "确定" and
 * reject() read. Confirming stores the three values first and copies them to the data module only
 * when that worked.
 */
#include "core/forms/Tskin_frm.h"

#include "core/SettingsForms.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "core/forms/Skin.h"
#include "kit/forms/PlainButton.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace
{
// applySkin keeps the look as it is for an empty name; switching the skin
// off puts the plain style's own palette back.
QSlider* trackBar(QWidget* parent, const char* name, int from, int to)
{
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(from, to);
    return bar;
}
} // namespace

Tskin_frm::Tskin_frm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("skin_frm"));
    setWindowTitle(QStringLiteral("窗体设置"));

    m_skins = new QListWidget(this);
    m_skins->setObjectName(QStringLiteral("ListBox1"));
    m_skins->addItems(QStyleFactory::keys());
    // The empty last row stands for no skin; picking it gives applySkin an empty name.
    m_skins->addItem(QString());

    m_skinName = new QLabel(this);
    m_skinName->setObjectName(QStringLiteral("lblSkin"));
    // applySkin divides the hue by 360, so 90 is a quarter turn and both 0 and 360 leave the
    // colours' hue alone. It divides the saturation by 100 and adds it: -100 turns every colour
    // grey, 0 changes nothing.
    m_hue = trackBar(this, "TrackBar1", 0, 360);
    m_saturation = trackBar(this, "TrackBar2", -100, 100);
    m_hueValue = new QLabel(this);
    m_hueValue->setObjectName(QStringLiteral("lblHue"));
    m_saturationValue = new QLabel(this);
    m_saturationValue->setObjectName(QStringLiteral("lblSat"));

    // The signals are connected further down, so loading the stored values does not set off a
    // preview.
    const core::settings::Skin stored = core::settings::readSkin(dm().settings());
    m_skinName->setText(stored.name);
    m_hue->setValue(stored.hue);
    m_saturation->setValue(stored.saturation);
    // Read back from the slider, which limits values to its range: a stored hue of 400 shows as
    // 360.
    m_hueValue->setNum(m_hue->value());
    m_saturationValue->setNum(m_saturation->value());

    auto* bars = new QGridLayout;
    bars->addWidget(new QLabel(QStringLiteral("皮肤："), this), 0, 0);
    bars->addWidget(m_skinName, 0, 1, 1, 2);
    bars->addWidget(new QLabel(QStringLiteral("色彩 :"), this), 1, 0);
    bars->addWidget(m_hue, 1, 1);
    bars->addWidget(m_hueValue, 1, 2);
    bars->addWidget(new QLabel(QStringLiteral("饱和度 :"), this), 2, 0);
    bars->addWidget(m_saturation, 2, 1);
    bars->addWidget(m_saturationValue, 2, 2);

    const auto [ok, cancel] = kit::confirmAndCancel(this, {.confirm = QStringLiteral("btnOk")});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_skins, 1);
    layout->addLayout(bars);
    layout->addLayout(buttons);

    // itemClicked comes from the mouse only, so moving through the list by keyboard changes
    // neither the label nor the look.
    connect(m_skins, &QListWidget::itemClicked, this, &Tskin_frm::ListBox1Click);
    connect(m_hue, &QSlider::valueChanged, this, &Tskin_frm::TrackBarChange);
    connect(m_saturation, &QSlider::valueChanged, this, &Tskin_frm::TrackBarChange);
    connect(ok, &QPushButton::clicked, this, &Tskin_frm::btnOkClick);
    connect(cancel, &QPushButton::clicked, this, &Tskin_frm::btnCancelClick);
}

void Tskin_frm::preview(const QString& name)
{
    applySkin(name, m_hue->value(), m_saturation->value());
}

void Tskin_frm::ListBox1Click()
{
    const QListWidgetItem* item = m_skins->currentItem();
    if (!item)
        return;
    // The label must follow the list, because TrackBarChange and btnOkClick take the name from it.
    m_skinName->setText(item->text());
    preview(item->text());
}

void Tskin_frm::TrackBarChange()
{
    m_hueValue->setNum(m_hue->value());
    m_saturationValue->setNum(m_saturation->value());
    // Without a skin the hue and saturation have no effect on the palette, so only the numbers are
    // updated.
    if (!m_skinName->text().isEmpty())
        preview(m_skinName->text());
}

void Tskin_frm::btnOkClick()
{
    const core::settings::Skin chosen{m_skinName->text(), m_hue->value(), m_saturation->value()};
    const core::Outcome stored = core::settings::storeSkin(dm().settings(), chosen);
    // A failed store leaves the dialog open and the data module's values untouched.
    if (!stored) {
        core::showOutcome(stored);
        return;
    }
    dm().skinName = chosen.name;
    dm().skinHue = chosen.hue;
    dm().skinSat = chosen.saturation;
    // Applied once more so that the look matches what was stored even when neither the list nor a
    // slider was touched.
    preview(chosen.name);
    accept();
}

void Tskin_frm::btnCancelClick()
{
    reject();
}

// Esc and the window's close button end up here as well as btnCancelClick, since QDialog routes
// both through this virtual method.
void Tskin_frm::reject()
{
    // The skin goes on or off by the stored name; a previewed skin, hue or
    // saturation stays until the next start applies the stored ones.
    const QString stored = core::settings::readSkin(dm().settings()).name;
    // With nothing stored and "Windows" previewed, the empty name brings back the plain palette.
    // With "Fusion" stored and the empty row picked, Fusion returns with the sliders' present
    // values. With both names set, nothing is applied.
    if (stored.isEmpty() || m_skinName->text().isEmpty())
        applySkin(stored, m_hue->value(), m_saturation->value());
    QDialog::reject();
}
