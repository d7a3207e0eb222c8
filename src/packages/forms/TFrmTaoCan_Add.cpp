#include "packages/forms/TFrmTaoCan_Add.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/OperatorChecks.h"
#include "core/forms/ShowOutcome.h"
#include "grid/ListGrid.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "packages/PackageEditor.h"
#include "packages/forms/PackageView.h"
#include "packages/forms/TFrmTaoCanCSP.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmTaoCan_Add::TFrmTaoCan_Add(Tdm& dm, int mode, int packageId, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_mode(mode), m_packageId(mode == 1 ? packageId : 0)
{
    setObjectName(QStringLiteral("FrmTaoCan_Add"));
    setWindowTitle(QStringLiteral("套餐信息"));
    m_view = new PackageView(this);
    const struct {
        const char* name;
        const char* caption;
        int tag; // -1: no action
        QHBoxLayout* row;
    } buttons[] = {
        {"RzButton1", "添加", 0, m_view->countButtons()},
        {"RzButton2", "修改", 1, m_view->countButtons()},
        {"RzButton5", "删除", -1, m_view->countButtons()},
        {"RzButton3", "添加", 2, m_view->giftButtons()},
        {"RzButton4", "修改", 3, m_view->giftButtons()},
        {"RzButton6", "删除", -1, m_view->giftButtons()},
    };
    for (const auto& b : buttons) {
        QPushButton* button = kit::plainButton(this, {.objectName = QString::fromLatin1(b.name),
                                                      .caption = QString::fromUtf8(b.caption)});
        b.row->addWidget(button);
        // Items are never taken out of a package: a member who bought it
        // before keeps what it held, and the list says what it still sells.
        if (b.tag >= 0)
            connect(button, &QPushButton::clicked, this,
                    [this, tag = b.tag] { RzButton1Click(tag); });
    }
    m_view->countButtons()->addStretch();
    m_view->giftButtons()->addStretch();

    QPushButton* confirm = kit::plainButton(
        this, {.objectName = QStringLiteral("RzButton7"), .caption = QStringLiteral("确定")});
    QPushButton* cancel = kit::plainButton(
        this, {.objectName = QStringLiteral("RzButton8"), .caption = QStringLiteral("取消")});
    connect(confirm, &QPushButton::clicked, this, &TFrmTaoCan_Add::RzButton7Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(confirm);
    row->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(row);
    resize(760, 520);
    FormShow();
}

void TFrmTaoCan_Add::FormShow()
{
    if (m_mode != 1)
        return;
    try {
        const std::optional<packages::Package> p =
            packages::loadPackage(m_dm.database(), m_packageId);
        if (!p) {
            // Deleted elsewhere since the list was shown: saving adds it anew.
            m_packageId = 0;
            return;
        }
        m_counts = p->counts;
        m_gifts = p->gifts;
        m_rechargeItemId = p->recharge ? p->recharge->id : 0;
        m_view->showPackage(*p);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
}

void TFrmTaoCan_Add::RzButton1Click(int tag)
{
    const bool gift = tag >= 2;
    const bool replaces = tag == 1 || tag == 3;
    QList<packages::PackageItem>& list = gift ? m_gifts : m_counts;
    grid::ListGrid* grid = gift ? m_view->giftGrid() : m_view->countGrid();
    const int current = grid->currentSourceRow();
    // "修改" needs a line to replace.
    if (replaces && (current < 0 || current >= list.size()))
        return;
    TFrmTaoCanCSP editor(tag, this);
    if (kit::runModal(editor) != QDialog::Accepted)
        return;
    packages::PackageItem item = editor.item();
    if (replaces) {
        // The line keeps its row: a stored item is updated, not added twice.
        item.id = list[current].id;
        list[current] = item;
    } else {
        list.append(item);
    }
    m_view->showItems(m_counts, m_gifts);
    if (!replaces)
        grid->setCurrentViewRow(grid->model()->viewRow(int(list.size()) - 1));
}

void TFrmTaoCan_Add::RzButton7Click()
{
    packages::PackageEntry entry;
    entry.id = m_packageId;
    entry.name = m_view->name()->text();
    entry.price = m_view->price()->text();
    entry.commission = m_view->commission()->text();
    entry.note = m_view->note()->text();
    entry.recharge = m_view->recharge()->text();
    entry.vouchers = m_view->vouchers()->text();
    entry.rechargeItemId = m_rechargeItemId;
    entry.counts = m_counts;
    entry.gifts = m_gifts;
    const core::Result<packages::Package> checked = packages::checkPackage(entry);
    if (!checked) {
        kit::messenger().show(checked.message());
        return;
    }
    const core::Result<int> saved = packages::savePackage(m_dm.database(), checked.value());
    if (!saved) {
        // Nothing was stored: the form keeps its values for another try.
        core::showOutcome(saved.outcome());
        return;
    }
    accept();
}
