#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace report
{

// The report variables a template names in square brackets ("[店别]").
// Variables belong to categories, as the list printing groups its column
// captions under " 列标题". A category is named with or without its leading
// blank: " 列标题" and "列标题" are the same category. Names are matched
// without regard to case.
class Variables
{
public:
    // Removes every variable and every category.
    void clear();
    void addCategory(const QString& category);
    // Sets (or replaces) a variable; its category is added when it is new.
    void set(const QString& name, const QVariant& value, const QString& category = {});

    bool contains(const QString& name) const;
    QVariant value(const QString& name) const;
    QString categoryOf(const QString& name) const;

    // In the order they were added; categories without their leading blank.
    QStringList categories() const { return m_categories; }
    QStringList names(const QString& category) const;
    QStringList names() const;
    int count() const { return int(m_entries.size()); }

private:
    struct Entry {
        QString name;
        QVariant value;
        QString category;
    };
    QList<Entry> m_entries;
    QHash<QString, int> m_index;
    QStringList m_categories;
};

} // namespace report
