/*
 * Lets the operator name the shop's three own kinds of payment. The boxes are filled from the
 * settings on opening, and confirming saves all three names together. If saving fails, the dialog
 * stays open with the typed text still there.
 */
#include "sales/forms/Tsz_xsjz_frm.h"

#include "kit/Messenger.h"
#include "sales/CustomPaymentNames.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Tsz_xsjz_frm::Tsz_xsjz_frm(kit::IniStore& settings, QWidget* parent)
    : EnterDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("sz_xsjz_frm"));
    setWindowTitle(QStringLiteral("自定义结账"));

    auto* grid = new QGridLayout(this);
    auto* heading = new QLabel(QStringLiteral("商品自定义结账选项"), this);
    heading->setAlignment(Qt::AlignCenter);
    grid->addWidget(heading, 0, 0, 1, 3);
    const QStringList names = sales::customPaymentNames(m_settings);
    for (int i = 0; i < 3; ++i) {
        // With fewer than three names stored, value() gives an empty string and the box starts
        // empty.
        auto* box = new QLineEdit(names.value(i), this);
        box->setObjectName(QStringLiteral("edtother%1").arg(i + 1));
        m_names[i] = box;
        grid->addWidget(new QLabel(QStringLiteral("自定义结账%1：").arg(i + 1), this), i + 1, 0);
        grid->addWidget(box, i + 1, 1, 1, 2);
    }
    const auto [confirm, cancel] =
        confirmAndCancel([this] { btnConfirmClick(); }, [this] { btnCancelClick(); });
    grid->addWidget(confirm, 4, 1);
    grid->addWidget(cancel, 4, 2);
}

void Tsz_xsjz_frm::btnConfirmClick()
{
    // Collected in box order with empty ones included, because a name belongs to its kind by
    // position alone.
    QStringList names;
    for (const QLineEdit* box : m_names)
        names << box->text();
    if (!sales::saveCustomPaymentNames(m_settings, names)) {
        kit::messenger().error(QStringLiteral("自定义结账名称保存失败"));
        return;
    }
    accept();
}

void Tsz_xsjz_frm::btnCancelClick()
{
    reject();
}
