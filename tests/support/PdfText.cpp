/*
 * Runs pdftotext and waits up to 30 seconds; the "-" argument sends the text to standard output,
 * read as UTF-8.
 */
#include "support/PdfText.h"

#include <QProcess>

QString pdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}
