#pragma once

#include "core/forms/TlogpassEditor.h"

// "添加登陆用户": a new operator with his level and rights. Confirming stores
// him and closes; a taken name keeps the form open.
class Tlogpass_add_frm : public TlogpassEditor
{
    Q_OBJECT
public:
    explicit Tlogpass_add_frm(QWidget* parent = nullptr);

    int savedId() const { return m_savedId; }

public Q_SLOTS:
    void btnOkClick() override;

private:
    int m_savedId = 0;
};
