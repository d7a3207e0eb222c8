/*
 * Converts a grid's layout to and from one section of an ini store: two row settings, and for each
 * column a prefixed entry with six numbers separated by commas. readLayout and writeLayout must
 * agree on the order of those numbers. Reading skips a column entry it can't parse and keeps the
 * others; writing hands the complete section to the store in one call.
 */
#include "grid/GridLayout.h"

#include "kit/HomeFolder.h"
#include "kit/IniStore.h"

namespace grid
{

namespace
{
const QString kColumnPrefix = QStringLiteral("Column.");
}

QString layoutFilePath()
{
    return kit::homeFile(QStringLiteral("data/config.ini"));
}

std::optional<GridLayout> readLayout(const kit::IniStore& store, const QString& section)
{
    if (!store.hasSection(section))
        return std::nullopt;
    GridLayout layout;
    layout.rowHeight = store.readInt(section, QStringLiteral("RowHeight"), 0);
    // A stored 0 or negative number becomes 1, so a row has at least one line.
    layout.rowLines = qMax(1, store.readInt(section, QStringLiteral("RowLines"), 1));
    for (const QString& key : store.keys(section)) {
        if (!key.startsWith(kColumnPrefix, Qt::CaseInsensitive))
            continue;
        const QStringList parts = store.readString(section, key).split(QLatin1Char(','));
        // Position, width, visibility and sort are required; the two drop-down numbers may be
        // absent.
        if (parts.size() < 4)
            continue;
        // Numbers that are absent keep these defaults: "3,80,1,2" gives position 3, width 80,
        // visible, sort 2, 7 drop-down rows and drop-down width 0.
        int numbers[6] = {0, 100, 1, 0, 7, 0};
        bool ok = true;
        // Blanks around a number are accepted and parts after the sixth are ignored. The first
        // part that isn't a whole number ends the loop and drops the entry.
        for (int i = 0; i < 6 && i < parts.size() && ok; ++i)
            numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            continue;
        ColumnLayout column;
        column.field = key.mid(kColumnPrefix.size());
        column.position = numbers[0];
        column.width = numbers[1];
        column.visible = numbers[2] != 0;
        column.sort = numbers[3];
        column.dropDownRows = numbers[4];
        column.dropDownWidth = numbers[5];
        layout.columns << column;
    }
    return layout;
}

bool writeLayout(kit::IniStore& store, const QString& section, const GridLayout& layout)
{
    QList<std::pair<QString, QString>> entries;
    entries.append({QStringLiteral("RowHeight"), QString::number(layout.rowHeight)});
    entries.append({QStringLiteral("RowLines"), QString::number(layout.rowLines)});
    for (const ColumnLayout& c : layout.columns) {
        const QString value = QStringLiteral("%1,%2,%3,%4,%5,%6")
                                  .arg(c.position)
                                  .arg(c.width)
                                  .arg(c.visible ? 1 : 0)
                                  .arg(c.sort)
                                  .arg(c.dropDownRows)
                                  .arg(c.dropDownWidth);
        entries.append({kColumnPrefix + c.field, value});
    }
    return store.replaceSection(section, entries);
}

} // namespace grid
