/*
 * Loads and edits one column of texts by adding characters to the tail of m_pool and recording
 * where each value lies in m_spans. A view points straight into m_pool, so it holds only until a
 * later call grows or clears that buffer.
 */
#include "grid/rules/TextColumn.h"

namespace grid
{

void TextColumn::clear()
{
    m_pool.clear();
    m_pool.shrink_to_fit();
    m_spans.clear();
    m_spans.shrink_to_fit();
}

void TextColumn::appendNull()
{
    m_spans.push_back({0, kNull});
}

void TextColumn::appendUtf8(const char* bytes, qsizetype size)
{
    const size_t start = m_pool.size();
    // UTF-16 never takes more units than the UTF-8 text has bytes.
    m_pool.resize(start + size_t(size));
    QChar* begin = reinterpret_cast<QChar*>(m_pool.data() + start);
    QChar* end = m_decoder.appendToBuffer(begin, QByteArrayView(bytes, size));
    const size_t length = size_t(end - begin);
    // Gives back the units that were not needed: the two bytes of "é" reserve two units but decode
    // to one, so the next value starts right behind it.
    m_pool.resize(start + length);
    m_spans.push_back({quint32(start), quint32(length)});
}

TextColumn::Span TextColumn::store(QStringView text)
{
    const size_t start = m_pool.size();
    m_pool.insert(m_pool.end(), text.utf16(), text.utf16() + text.size());
    return {quint32(start), quint32(text.size())};
}

void TextColumn::set(size_t row, const QString& text)
{
    const Span span = text.isNull() ? Span{0, kNull} : store(text);
    if (row == m_spans.size())
        m_spans.push_back(span);
    else
        m_spans[row] = span;
}

void TextColumn::erase(size_t row)
{
    // Only the span goes. The characters stay in m_pool, so the starts held by the other spans
    // remain right.
    m_spans.erase(m_spans.begin() + qsizetype(row));
}

QStringView TextColumn::view(size_t row) const
{
    static const char16_t empty[] = u"";
    const Span span = m_spans[row];
    if (span.length == kNull)
        return {};
    if (span.length == 0)
        return QStringView(empty, 0); // empty, not NULL
    return QStringView(m_pool.data() + span.start, qsizetype(span.length));
}

} // namespace grid
