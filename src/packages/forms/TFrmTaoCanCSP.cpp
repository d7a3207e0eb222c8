#include "packages/forms/TFrmTaoCanCSP.h"

#include "goods/GoodsPicker.h"
#include "goods/forms/GoodsEntry.h"
#include "kit/Messenger.h"
#include "packages/PackageEditor.h"
#include "sales/NumberText.h"
#include "sales/forms/AmountBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFrmTaoCanCSP::TFrmTaoCanCSP(int mode, QWidget* parent) : EnterDialog(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("FrmTaoCanCSP"));
    setWindowTitle(QStringLiteral("套餐商品设置"));
    auto* grid = new QGridLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtspmingcheng"));
    m_name->setReadOnly(true);
    auto* find = new QToolButton(this);
    find->setObjectName(QStringLiteral("SpeedButton3"));
    find->setText(QStringLiteral("查找"));
    grid->addWidget(new QLabel(QStringLiteral("商品名称："), this), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(find, 0, 2);
    // The picker puts the cost price here; the shop may sell the count dearer.
    m_priceLabel = new QLabel(QStringLiteral("单价："), this);
    m_price = forms::amountBox(this, "edtDanJ");
    grid->addWidget(m_priceLabel, 1, 0);
    grid->addWidget(m_price, 1, 1);
    m_quantity = new QLineEdit(this);
    m_quantity->setObjectName(QStringLiteral("edtshuliang"));
    grid->addWidget(
        new QLabel(isGift() ? QStringLiteral("数量：") : QStringLiteral("次数："), this), 2, 0);
    grid->addWidget(m_quantity, 2, 1);
    // A gift is handed out, not sold: it has no price to set.
    m_priceLabel->setVisible(!isGift());
    m_price->setVisible(!isGift());

    const auto [confirm, cancel] =
        confirmAndCancel([this] { RzButton6Click(); }, [this] { reject(); });
    confirm->setObjectName(QStringLiteral("RzButton6"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(find, &QToolButton::clicked, this, &TFrmTaoCanCSP::SpeedButton3Click);
    // The goods come first, and only from the goods list.
    find->setFocus();
}

void TFrmTaoCanCSP::SpeedButton3Click()
{
    const std::optional<goods::GoodsRow> picked =
        goods::pickGoods(this, goods::PickerCaller::PackageItem);
    if (!picked)
        return;
    m_spid = picked->id;
    m_danwei = picked->danwei;
    m_splx = picked->splx;
    m_name->setText(picked->mingcheng);
    m_name->setToolTip(QString::number(picked->id));
    m_price->setText(sales::plainNumber(picked->danjia));
    m_quantity->setFocus();
}

void TFrmTaoCanCSP::RzButton6Click()
{
    const core::Result<packages::PackageItem> item =
        packages::checkItem({.spid = m_spid,
                             .name = m_name->text(),
                             .price = m_price->text(),
                             .quantity = m_quantity->text(),
                             .gift = isGift()});
    if (!item) {
        kit::messenger().show(item.message());
        return;
    }
    m_item = item.value();
    m_item.danwei = m_danwei;
    m_item.splx = m_splx;
    accept();
}
