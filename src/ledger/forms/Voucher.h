#pragma once

#include "ledger/Ledger.h"

class QWidget;

namespace report
{
class Report;
}

namespace ledger::forms
{

// Loads the book's voucher template and hands it the entry: refused
// "表格文件不存在" when the template is missing. Throws core::SqlError.
core::Outcome prepareVoucher(Tdm& dm, const Book& book, int entryId, const QString& capitals,
                             report::Report& voucher);

// The voucher of one entry in the preview: dataset "frxDBDataset1" holding
// that entry alone, `dxjine` its amount in capitals, `ywymc` its staff name,
// `gscc` empty. A missing template says "表格文件不存在".
void showVoucher(Tdm& dm, const Book& book, int entryId, const QString& capitals, QWidget* parent);
// "设计打印单据": the designer on the book's voucher template.
void designVoucher(const Book& book, QWidget* parent);

} // namespace ledger::forms
