/*
 * Collects a new operator in the shared editor and closes only once addOperator has stored him;
 * after a refusal the typed values stay for another try.
 */
#include "core/forms/Tlogpass_add_frm.h"

#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Messenger.h"

Tlogpass_add_frm::Tlogpass_add_frm(QWidget* parent)
    : TlogpassEditor(QStringLiteral("logpass_add_frm"), QStringLiteral("添加登陆用户"), parent)
{
    fillTree(operators::CatalogueOrder::ByGroup);
}

void Tlogpass_add_frm::btnOkClick()
{
    const core::Result<int> added = operators::addOperator(dm().database(), input());
    if (!added) {
        core::showOutcome(added.outcome());
        return;
    }
    m_savedId = added.value();
    kit::messenger().show(QStringLiteral("添加成功"));
    accept();
}
