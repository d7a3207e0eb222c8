#include "workbook/WorkbookReader.h"

#include "workbook/FormatReaders.h"

#include <QFile>
#include <QLocale>

namespace workbook
{

core::Result<Sheet> readFirstSheet(const QString& path, const Limits& limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return core::Outcome::refused(unreadableWorkbook);
    const QByteArray head = file.read(8);
    file.close();
    // The compound file of BIFF, and the zip archive of the open format.
    if (head.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")))
        return detail::readXls(path, limits);
    if (head.startsWith(QByteArrayLiteral("PK\x03\x04")))
        return detail::readXlsx(path, limits);
    return core::Outcome::refused(notAWorkbook);
}

QString numberText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // and never "-0"
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace workbook
