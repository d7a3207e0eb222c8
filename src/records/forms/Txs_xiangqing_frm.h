#pragma once

#include "grid/LookupForm.h"

// "销售详情": every line sold, every count bought and every package gift of
// a period with the staff who served, their commissions and each line's
// margin. It writes nothing.
class Txs_xiangqing_frm : public grid::LookupForm
{
    Q_OBJECT
public:
    explicit Txs_xiangqing_frm(QWidget* parent = nullptr);

public Q_SLOTS:
    void btnExportClick();
    void btnPrintClick();
    void btnDesignClick();

protected:
    grid::Statement searchQuery() const override;
    // The full-text box narrows what "查找" loaded.
    void afterSearch() override;
};
