#pragma once

#include <QList>
#include <QString>

// The printing system's queues, and finding the one a setting names.
namespace report
{

// A print queue as the printing system lists it.
struct PrinterEntry {
    QString name;        // the queue's own name: no spaces in it
    QString description; // what the shop called the printer when adding it
};

// Lists the queues; tests put a fake listing in its place.
class PrinterList
{
public:
    virtual ~PrinterList() = default;
    virtual QList<PrinterEntry> printers() const;
};

PrinterList& printerList();
// nullptr puts the printing system's own listing back.
void setPrinterList(PrinterList* replacement);

// The queue to print on for a printer named in the settings: the queue of
// that name, else the first one described so. Queue names hold no spaces,
// so a setting such as "POS58 Printer" can only ever be a description.
// Empty when no queue answers to it.
QString findPrinterQueue(const QString& wanted);

} // namespace report
