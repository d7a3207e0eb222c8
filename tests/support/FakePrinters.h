#pragma once

#include "report/Printers.h"

#include <QList>

// The printers the system lists, as a test sets them, in place for the
// fake's lifetime.
class FakePrinters : public report::PrinterList
{
public:
    explicit FakePrinters(QList<report::PrinterEntry> listed = {}) : entries(std::move(listed))
    {
        report::setPrinterList(this);
    }
    ~FakePrinters() override { report::setPrinterList(nullptr); }
    QList<report::PrinterEntry> printers() const override { return entries; }

    QList<report::PrinterEntry> entries;
};

// An office printer and a receipt printer, each a queue name and a
// description.
inline QList<report::PrinterEntry> twoPrinters()
{
    return {{QStringLiteral("Office_Laser"), QStringLiteral("办公室激光")},
            {QStringLiteral("POS58"), QStringLiteral("POS58 Printer")}};
}
