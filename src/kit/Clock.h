#pragma once

#include <QDate>
#include <QDateTime>

namespace kit
{

// Today and now come from here, never from SQL: SQLite's date() is UTC.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override;
};

// A clock that stands still, for tests and reproducible runs.
class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }
    void set(const QDateTime& at) { m_at = at; }

private:
    QDateTime m_at;
};

Clock& clock();
void setClock(Clock* replacement);

} // namespace kit
