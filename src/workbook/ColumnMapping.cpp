/*
 * Turns the operator's column choices into a field-to-column mapping and then reads sheet rows
 * through it. importFields supplies the keys with their captions, checkMapping refuses a missing
 * or doubled choice or else returns the hash, and RowCells uses that hash to turn cells into text,
 * numbers or dates. A cell that cannot be stored leaves as a thrown CellRefusal, whose message
 * importRows wraps with rowRefusal. RowCells keeps references to its sheet, mapping and fields, so
 * all three must outlive it.
 */
#include "workbook/ColumnMapping.h"

#include "kit/IniStore.h"
#include "kit/NumberParse.h"

#include <QSet>

namespace workbook
{

namespace
{

constexpr int textColumnLength = 50;

} // namespace

QList<ImportField> importFields(const kit::IniStore& settings, const QString& section,
                                const QStringList& keys)
{
    QList<ImportField> fields;
    for (const QString& key : keys)
        fields << ImportField{key, settings.readString(section, key, key)};
    return fields;
}

core::Result<Mapping> checkMapping(const QList<ImportField>& fields, const QStringList& chosen,
                                   const QStringList& required)
{
    // Missing fields are looked for before doubled ones: with both faults present, the operator is
    // told of the first missing caption.
    for (const QString& key : required) {
        if (chosen.contains(key))
            continue;
        QString caption = key;
        for (const ImportField& field : fields)
            if (field.key == key)
                caption = field.caption;
        return core::Outcome::refused(caption + mustBeChosen);
    }
    Mapping mapping;
    for (int column = 0; column < chosen.size(); ++column) {
        const QString& key = chosen[column];
        if (key.isEmpty())
            continue;
        if (mapping.contains(key))
            return core::Outcome::refused(sameFieldTwice);
        mapping.insert(key, column);
    }
    return mapping;
}

QString rowRefusal(int sheetRow, const QString& reason)
{
    return QStringLiteral("工作表第%1行：%2。没有导入任何数据").arg(sheetRow).arg(reason);
}

RowCells::RowCells(const Sheet& sheet, const Mapping& mapping, const QList<ImportField>& fields,
                   int row)
    : m_sheet(sheet), m_mapping(mapping), m_fields(fields), m_row(row)
{
}

const Cell& RowCells::cell(const QString& key) const
{
    // -1 stands for an unmapped key; Sheet::cell answers it with its shared empty cell, so callers
    // need no check of their own.
    return m_sheet.cell(m_row, m_mapping.value(key, -1));
}

QString RowCells::text(const QString& key) const
{
    const QString value = cell(key).text;
    // Counted untrimmed and in UTF-16 units: 50 pass, 51 are refused.
    if (value.size() > textColumnLength)
        throw CellRefusal{captionOf(key) + QStringLiteral("超过%1个字符").arg(textColumnLength)};
    // Empty text, never NULL, is what an unmapped or empty cell stores.
    return value.isNull() ? QStringLiteral("") : value;
}

double RowCells::number(const QString& key, bool mayBeNegative) const
{
    const QString value = cell(key).text.trimmed();
    const std::optional<double> number = kit::parseNumber(value);
    if (!number) {
        // Without a parsed value there are still two cases: text that isTooLarge recognises is
        // refused, the rest becomes 0.
        if (kit::isTooLarge(value))
            throw CellRefusal{captionOf(key) + QStringLiteral("：") + kit::numberTooLarge};
        return 0;
    }
    if (!mayBeNegative && *number < 0)
        throw CellRefusal{captionOf(key) + QStringLiteral("不能为负数")};
    return *number;
}

QDate RowCells::date(const QString& key, const QDate& otherwise) const
{
    const Cell& found = cell(key);
    if (found.date && found.date->isValid())
        return *found.date;
    const QString value = found.text.trimmed();
    // A single M or d takes one or two digits, so 2024-3-5 and 2024-03-05 both read. Text with a
    // time behind the day matches no format and gives `otherwise`.
    for (const QString& format : {QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"),
                                  QStringLiteral("yyyy.M.d"), QStringLiteral("yyyy年M月d日")}) {
        const QDate date = QDate::fromString(value, format);
        if (date.isValid())
            return date;
    }
    return otherwise;
}

QString RowCells::captionOf(const QString& key) const
{
    for (const ImportField& field : m_fields)
        if (field.key == key)
            return field.caption;
    return key;
}

} // namespace workbook
