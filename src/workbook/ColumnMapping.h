#pragma once

#include "core/Outcome.h"
#include "workbook/Sheet.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kit
{
class IniStore;
}

// What both imports share between the sheet and their rows: the fields the
// operator maps the sheet's columns to, the check of that mapping, and the
// reading of one sheet row's mapped cells.
namespace workbook
{

inline const QString sameFieldTwice = QStringLiteral("不能选择相同的字段");
inline const QString mustBeChosen = QStringLiteral("必须选择");

// One field a sheet column can be mapped to.
struct ImportField {
    QString key;     // the column it is stored in
    QString caption; // as the pick list offers it
};

// The fields `keys`, each under its caption from `section` of the settings,
// the key itself when none is set.
QList<ImportField> importFields(const kit::IniStore& settings, const QString& section,
                                const QStringList& keys);

// Field key -> the sheet column mapped to it.
using Mapping = QHash<QString, int>;

// `chosen` holds, per sheet column, the key of the field chosen for it or
// nothing. Every field of `required` must be chosen (its caption +
// "必须选择", in the order given), and no field for two columns
// ("不能选择相同的字段"); columns left unmapped never clash.
core::Result<Mapping> checkMapping(const QList<ImportField>& fields, const QStringList& chosen,
                                   const QStringList& required);

// Raised by RowCells when a cell cannot be stored; the import names the row.
struct CellRefusal {
    QString message;
};

// The message naming the sheet row (as Excel counts, from 1) that stopped
// an import.
QString rowRefusal(int sheetRow, const QString& reason);

// The mapped cells of one sheet row.
class RowCells
{
public:
    RowCells(const Sheet& sheet, const Mapping& mapping, const QList<ImportField>& fields, int row);

    bool isMapped(const QString& key) const { return m_mapping.contains(key); }
    // The cell of the column mapped to `key`; empty when none is.
    const Cell& cell(const QString& key) const;
    // Its text, refused when longer than a text column holds (50).
    QString text(const QString& key) const;
    // Its number: text that is no number counts as 0 (so does an unmapped
    // field); a number too large to keep, or below 0 unless `mayBeNegative`,
    // is refused.
    double number(const QString& key, bool mayBeNegative = false) const;
    // Its day: a date cell, or text that reads as a date; `otherwise` when
    // unmapped or no date.
    QDate date(const QString& key, const QDate& otherwise) const;

private:
    QString captionOf(const QString& key) const;

    const Sheet& m_sheet;
    const Mapping& m_mapping;
    const QList<ImportField>& m_fields;
    int m_row;
};

} // namespace workbook
