/*
 * Loads one stored operator into the shared editor and writes the changes back under the id taken
 * at construction. The acting operator is passed along on saving, and a refusal leaves the form
 * open.
 */
#include "core/forms/Tlogpass_modf_frm.h"

#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "core/forms/Tlogpass_frm.h"
#include "kit/Messenger.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

Tlogpass_modf_frm::Tlogpass_modf_frm(const operators::OperatorRow& stored, QWidget* parent)
    : TlogpassEditor(QStringLiteral("logpass_modf_frm"), QStringLiteral("修改登陆用户"), parent),
      m_id(stored.id)
{
    fillTree(operators::CatalogueOrder::ById);
    m_name->setText(stored.name);
    m_memo->setText(stored.memo);
    // Checking the groups also checks their rights. The return skips checkRights and the level, so
    // this constructor checks no level button here.
    if (stored.isAdministrator()) {
        for (int g = 0; g < m_tree->topLevelItemCount(); ++g)
            m_tree->topLevelItem(g)->setCheckState(0, Qt::Checked);
        m_tree->expandAll();
        m_tree->setEnabled(false);
        m_levelBox->setVisible(false);
        return;
    }
    checkRights(operators::grantedRights(stored.qxext));
    // button() gives nullptr for a level that has no button; mayDeleteLevel is then checked
    // instead, so its button must exist.
    QAbstractButton* level = m_level->button(stored.level());
    (level ? level : m_level->button(operators::mayDeleteLevel))->setChecked(true);
}

void Tlogpass_modf_frm::btnOkClick()
{
    const core::Outcome saved =
        operators::modifyOperator(dm().database(), operatorActing(), m_id, input());
    if (!saved) {
        core::showOutcome(saved);
        return;
    }
    kit::messenger().show(QStringLiteral("修改成功"));
    accept();
}
