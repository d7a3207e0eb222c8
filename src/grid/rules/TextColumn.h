#pragma once

#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <vector>

namespace grid
{

// A column of texts kept end to end in one UTF-16 buffer, so that loading a
// large list costs no allocation per value and a search reads the values in
// place. Each value is a span of the buffer; NULL is a span of its own kind.
// A changed value is written at the end of the buffer (in-memory lists are small).
class TextColumn
{
public:
    void clear();
    size_t size() const { return m_spans.size(); }

    void appendNull();
    void appendUtf8(const char* bytes, qsizetype size);
    // Replaces the value of `row`, or appends when `row` is size().
    void set(size_t row, const QString& text);
    void erase(size_t row);

    bool isNull(size_t row) const { return m_spans[row].length == kNull; }
    QStringView view(size_t row) const;

private:
    static constexpr quint32 kNull = 0xFFFFFFFFu;
    struct Span {
        quint32 start;
        quint32 length;
    };
    Span store(QStringView text);

    std::vector<char16_t> m_pool;
    std::vector<Span> m_spans;
    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

} // namespace grid
