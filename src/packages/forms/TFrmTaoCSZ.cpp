/*
 * Lets the user pick one package from a list, with the full package shown read-only beside it.
 * Moving to a row makes DBGridEh3CellClick load that package into m_chosen and the view, and
 * confirming accepts the dialog only when m_chosen holds one. The list's rows serve just to find
 * the id; what is handed over is the separately loaded package.
 */
#include "packages/forms/TFrmTaoCSZ.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"
#include "packages/forms/PackageView.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmTaoCSZ::TFrmTaoCSZ(Tdm& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmTaoCSZ"));
    setWindowTitle(QStringLiteral("套餐设置"));
    m_list = new grid::ListGrid(this);
    m_list->setObjectName(QStringLiteral("DBGridEh3"));
    m_list->setFilterMenuVisible(false);
    m_list->setColumns({
        grid::text(QStringLiteral("MingCheng"), QStringLiteral("套餐名称")),
        grid::money(QStringLiteral("JiaG"), QStringLiteral("套餐价格")),
        grid::money(QStringLiteral("TiC"), QStringLiteral("员工提成")),
        grid::text(QStringLiteral("BeiZ"), QStringLiteral("备注")),
    });
    m_view = new PackageView(this);
    m_view->setReadOnly(true);

    QPushButton* confirm = kit::plainButton(
        this, {.objectName = QStringLiteral("btnConfirm"), .caption = QStringLiteral("确定")});
    QPushButton* cancel = kit::plainButton(
        this, {.objectName = QStringLiteral("btnCancel"), .caption = QStringLiteral("取消")});
    connect(confirm, &QPushButton::clicked, this, &TFrmTaoCSZ::btnConfirmClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The activated row is loaded first, so confirming hands over that row and not an earlier
    // choice.
    connect(m_list, &grid::ListGrid::rowActivated, this, [this] {
        DBGridEh3CellClick();
        btnConfirmClick();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    auto* body = new QHBoxLayout;
    body->addWidget(m_list, 1);
    body->addWidget(m_view, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(1200, 560);
    // Called last because it fills the list and, through the first row, the view, so both must
    // exist by now.
    FormShow();
}

void TFrmTaoCSZ::FormShow()
{
    try {
        m_list->open(m_dm.database(), packages::pickerSql());
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        // The dialog still opens, but with nothing chosen, so confirming does nothing.
        return;
    }
    DM_pas::SetupGrid(m_list, QStringLiteral("FrmTaoCSZ"));
    if (QItemSelectionModel* selection = m_list->view()->selectionModel())
        connect(selection, &QItemSelectionModel::currentRowChanged, this,
                &TFrmTaoCSZ::DBGridEh3CellClick);
    if (m_list->model()->rowCount() > 0) {
        m_list->setCurrentViewRow(0);
        // Called directly because currentRowChanged is not emitted when the first row is already
        // current, and the view would then stay empty.
        DBGridEh3CellClick();
    }
}

void TFrmTaoCSZ::DBGridEh3CellClick()
{
    const QVariant id = m_list->currentValue(QStringLiteral("id"));
    // Cleared before loading, so that a failed load or a package since deleted cannot leave the
    // previous choice to be confirmed under the new row.
    m_chosen.reset();
    m_view->clear();
    if (!id.isValid())
        return;
    try {
        m_chosen = packages::loadPackage(m_dm.database(), id.toInt());
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return;
    }
    if (m_chosen)
        m_view->showPackage(*m_chosen);
}

void TFrmTaoCSZ::btnConfirmClick()
{
    // An empty list, or a package deleted since it was listed, hands nothing over.
    if (!m_chosen)
        return;
    accept();
}
