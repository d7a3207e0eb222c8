#pragma once

#include "support/FileBytes.h"
#include "workbook/WorkbookReader.h"

#include <QFile>
#include <QString>
#include <QtGlobal>

// The fixture workbooks (fixtures/, written by make_fixtures.py) for the
// tests that import them; HYPOS_FIXTURES names their folder.
namespace fixtures
{

inline QString workbookPath(const QString& name)
{
    return QStringLiteral(HYPOS_FIXTURES "/") + name;
}

// The first sheet of a fixture; a fixture that does not read stops the test.
inline workbook::Sheet sheetOf(const QString& name)
{
    const core::Result<workbook::Sheet> sheet = workbook::readFirstSheet(workbookPath(name));
    if (!sheet)
        qFatal("fixture %s: %s", qPrintable(name), qPrintable(sheet.message()));
    return sheet.value();
}

// A file's bytes, to compare a database or a workbook before and after.
using ::fileBytes;

} // namespace fixtures
