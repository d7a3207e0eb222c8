/*
 * Lays out one package as six boxes and two lists, and fills or empties them from a Package. Data
 * flows one way: showPackage sets the boxes and hands the items to showItems, which rebuilds both
 * lists through rowOf. Nothing typed is written back to a Package here; that is left to the owner,
 * who reaches the widgets through the accessors.
 */
#include "packages/forms/PackageView.h"

#include "grid/ListGrid.h"
#include "sales/NumberText.h"
#include "sales/forms/AmountBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{
// The keys must match the column names given to the grids. id and SPID have no column but travel
// with the row, and the gift list simply does not show DanJ and jine. The amount is computed here,
// so a changed item needs its row rebuilt.
QVariantMap rowOf(const packages::PackageItem& item)
{
    return {{QStringLiteral("id"), item.id},          {QStringLiteral("SPID"), item.spid},
            {QStringLiteral("mingcheng"), item.name}, {QStringLiteral("DanJ"), item.danj},
            {QStringLiteral("ShuL"), item.shul},      {QStringLiteral("jine"), item.amount()}};
}

// Hands back through `buttons` an empty row under the list, which the owner of the view fills
// later. The group box's layout takes over the list, so it becomes a child of the box.
QGroupBox* listBox(QWidget* parent, const QString& title, grid::ListGrid* list,
                   QHBoxLayout*& buttons)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(list, 1);
    buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    list->setFilterMenuVisible(false);
    list->setMinimumVisibleRows(4);
    return box;
}
} // namespace

PackageView::PackageView(QWidget* parent) : QWidget(parent)
{
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtTaoCMC"));
    m_name->setMaxLength(50);
    m_price = forms::amountBox(this, "edtTaoCJE");
    m_commission = forms::amountBox(this, "edtygtc");
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("edtBeiZ"));
    m_note->setMaxLength(200);
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("套餐名称："), this), 0, 0);
    head->addWidget(m_name, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("套餐金额："), this), 0, 2);
    head->addWidget(m_price, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("职员提成："), this), 1, 0);
    head->addWidget(m_commission, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("备注说明："), this), 2, 0);
    head->addWidget(m_note, 2, 1, 1, 3);

    auto* stored = new QGroupBox(QStringLiteral("会员储值"), this);
    m_recharge = forms::amountBox(stored, "edtChongZ", 2);
    m_vouchers = forms::amountBox(stored, "edtDaiJQ", 2);
    auto* storedRow = new QHBoxLayout(stored);
    storedRow->addWidget(new QLabel(QStringLiteral("充值："), stored));
    storedRow->addWidget(m_recharge);
    storedRow->addWidget(new QLabel(QStringLiteral("送："), stored));
    storedRow->addWidget(m_vouchers);

    m_counts = new grid::ListGrid(this);
    m_counts->setObjectName(QStringLiteral("DBGridEh1"));
    // The footer sums the counts and the amounts but not the unit price, whose total would mean
    // nothing.
    m_counts->setColumns({
        grid::text(QStringLiteral("mingcheng"), QStringLiteral("商品名称"))
            .footerLabel(QStringLiteral("合计")),
        grid::money(QStringLiteral("DanJ"), QStringLiteral("单价")),
        grid::number(QStringLiteral("ShuL"), QStringLiteral("次数")).sum(),
        grid::money(QStringLiteral("jine"), QStringLiteral("金额")).sum(),
    });
    m_gifts = new grid::ListGrid(this);
    m_gifts->setObjectName(QStringLiteral("DBGridEh2"));
    m_gifts->setColumns({
        grid::text(QStringLiteral("mingcheng"), QStringLiteral("商品名称")),
        grid::number(QStringLiteral("ShuL"), QStringLiteral("数量")),
    });
    QGroupBox* counts = listBox(this, QStringLiteral("会员充次"), m_counts, m_countButtons);
    QGroupBox* gifts = listBox(this, QStringLiteral("套餐赠送"), m_gifts, m_giftButtons);
    auto* giftNote = new QLabel(QStringLiteral("套餐赠送商品不在会员卡内体现"), gifts);
    giftNote->setObjectName(QStringLiteral("lblZengS"));
    // Added through the box's own layout, so the note lands beneath the button row that listBox
    // made.
    gifts->layout()->addWidget(giftNote);

    auto* lists = new QHBoxLayout;
    lists->addWidget(counts, 3);
    lists->addWidget(gifts, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(head);
    layout->addWidget(stored);
    layout->addLayout(lists, 1);
}

// Covers the boxes alone. The lists are not touched, and whoever adds buttons to them decides what
// can be changed there.
void PackageView::setReadOnly(bool readOnly)
{
    for (QLineEdit* box : {m_name, m_price, m_commission, m_note, m_recharge, m_vouchers})
        box->setReadOnly(readOnly);
}

void PackageView::showPackage(const packages::Package& p)
{
    m_name->setText(p.name);
    m_name->setToolTip(QString::number(p.id));
    m_price->setText(sales::plainNumber(p.price));
    m_commission->setText(sales::plainNumber(p.commission));
    m_note->setText(p.note);
    // Without a recharge item both boxes stay blank instead of showing 0, which keeps "none" apart
    // from a stored zero.
    m_recharge->setText(p.recharge ? sales::plainNumber(p.recharge->danj) : QString());
    m_vouchers->setText(p.recharge ? sales::plainNumber(p.recharge->shul) : QString());
    showItems(p.counts, p.gifts);
}

void PackageView::showItems(const QList<packages::PackageItem>& counts,
                            const QList<packages::PackageItem>& gifts)
{
    for (const auto& [list, items] : {std::pair{m_counts, &counts}, std::pair{m_gifts, &gifts}}) {
        // Remembered before the rows are cleared, as a position in the source rows and not as an
        // item's id.
        const int current = list->currentSourceRow();
        list->model()->clearRows();
        for (const packages::PackageItem& item : *items)
            list->model()->appendRow(rowOf(item));
        // Restored only while the position still exists: with the third of three rows current
        // (index 2) and one item removed, 2 is not below 2 and no row is set. viewRow translates
        // the position, since the view may order rows differently from the model.
        if (current >= 0 && current < items->size())
            list->setCurrentViewRow(list->model()->viewRow(current));
    }
}

void PackageView::clear()
{
    for (QLineEdit* box : {m_name, m_price, m_commission, m_note, m_recharge, m_vouchers})
        box->clear();
    // The hint holds the id of the package last shown, so it has to go together with the texts.
    m_name->setToolTip({});
    showItems({}, {});
}
