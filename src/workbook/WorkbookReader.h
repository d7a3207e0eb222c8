#pragma once

#include "core/Outcome.h"
#include "workbook/Sheet.h"

#include <QString>

// Reads the first sheet of an Excel workbook, whatever its name: .xls
// (BIFF5 with its code page, BIFF8) or .xlsx, told apart by the file's first
// bytes, not by its extension. The file is only ever opened for reading.
namespace workbook
{

inline const QString fileFilter = QStringLiteral("Microsoft Office Excel 文件(*.xls *.xlsx)");

inline const QString notAWorkbook =
    QStringLiteral("该文件不是Excel工作簿（.xls或.xlsx），请从新选择");
inline const QString unreadableWorkbook =
    QStringLiteral("无法读取该工作簿，文件可能已损坏或不完整");
inline const QString protectedWorkbook = QStringLiteral("该工作簿设有密码保护，请先取消密码再导入");
inline const QString workbookTooLarge = QStringLiteral("该工作簿太大，无法导入");
inline const QString noSheet = QStringLiteral("该工作簿没有工作表");

// What a reader takes from one file at most, so a hostile archive ends in a
// message instead of exhausted memory.
struct Limits {
    qint64 partBytes = qint64(256) << 20; // one inflated part of an .xlsx
    qint64 cells = 20'000'000;            // rows x columns of the used range
};

core::Result<Sheet> readFirstSheet(const QString& path, const Limits& limits = {});

// A number as a cell's text: the shortest form that gives the value back,
// never an exponent, so a barcode 6901234567890 stays whole.
QString numberText(double value);

} // namespace workbook
