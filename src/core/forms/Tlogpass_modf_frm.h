#pragma once

#include "core/forms/TlogpassEditor.h"

// "修改登陆用户": one operator's name, remark, level and rights; the stored
// password is never shown, and an empty box keeps it. An administrator keeps
// every right: his tree is all checked and out of reach, his level hidden.
class Tlogpass_modf_frm : public TlogpassEditor
{
    Q_OBJECT
public:
    Tlogpass_modf_frm(const operators::OperatorRow& stored, QWidget* parent = nullptr);

public Q_SLOTS:
    void btnOkClick() override;

private:
    int m_id;
};
