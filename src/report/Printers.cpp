/*
 * Lists the print queues through a replaceable PrinterList and matches a configured name against
 * them.
 */
#include "report/Printers.h"

#include "kit/Seam.h"

#include <QPrinterInfo>

namespace report
{

using PrinterListSeam = kit::Seam<PrinterList, PrinterList>;

QList<PrinterEntry> PrinterList::printers() const
{
    QList<PrinterEntry> entries;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        entries.append({info.printerName(), info.description()});
    return entries;
}

PrinterList& printerList()
{
    return PrinterListSeam::get();
}

void setPrinterList(PrinterList* replacement)
{
    PrinterListSeam::set(replacement);
}

// Goes through all the names before any description, so a queue named "POS58" wins over an earlier
// one merely described so. Returns the queue's own spelling.
QString findPrinterQueue(const QString& wanted)
{
    const QString name = wanted.trimmed();
    // A blank setting would otherwise match a queue with an empty description.
    if (name.isEmpty())
        return {};
    const QList<PrinterEntry> entries = printerList().printers();
    // The printing system takes queue names without regard to case.
    for (const PrinterEntry& entry : entries)
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return entry.name;
    for (const PrinterEntry& entry : entries)
        if (entry.description.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return entry.name;
    return {};
}

} // namespace report
