/*
 * Keeps values in a list in the order they were first set, and a hash from the case-folded name to
 * the position in that list. Entries are not removed singly, so the positions in the hash stay
 * right until clear() empties list, hash and categories together.
 */
#include "report/Variables.h"

namespace report
{

namespace
{
QString key(const QString& name)
{
    return name.toCaseFolded();
}
QString categoryName(const QString& category)
{
    return category.trimmed();
}
} // namespace

void Variables::clear()
{
    m_entries.clear();
    m_index.clear();
    m_categories.clear();
}

void Variables::addCategory(const QString& category)
{
    const QString name = categoryName(category);
    if (!name.isEmpty() && !m_categories.contains(name))
        m_categories << name;
}

// Replacing keeps the entry's place and its first spelling: after "ABC", setting "abc" changes the
// value but names() still gives "ABC". Leaving out the category on a replace moves the variable to
// the empty category.
void Variables::set(const QString& name, const QVariant& value, const QString& category)
{
    addCategory(category);
    const auto it = m_index.constFind(key(name));
    if (it != m_index.constEnd()) {
        m_entries[*it].value = value;
        m_entries[*it].category = categoryName(category);
        return;
    }
    // The size before the append is the new entry's position, so this must precede the append.
    m_index.insert(key(name), int(m_entries.size()));
    m_entries.append({name, value, categoryName(category)});
}

bool Variables::contains(const QString& name) const
{
    return m_index.contains(key(name));
}

QVariant Variables::value(const QString& name) const
{
    const auto it = m_index.constFind(key(name));
    return it == m_index.constEnd() ? QVariant() : m_entries[*it].value;
}

QString Variables::categoryOf(const QString& name) const
{
    const auto it = m_index.constFind(key(name));
    return it == m_index.constEnd() ? QString() : m_entries[*it].category;
}

QStringList Variables::names(const QString& category) const
{
    const QString wanted = categoryName(category);
    QStringList result;
    for (const Entry& entry : m_entries) {
        if (entry.category == wanted)
            result << entry.name;
    }
    return result;
}

QStringList Variables::names() const
{
    QStringList result;
    for (const Entry& entry : m_entries)
        result << entry.name;
    return result;
}

} // namespace report
