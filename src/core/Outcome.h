#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace core
{

// What a rule answers when it can refuse or fail. A refusal carries the
// message the operator reads and changed nothing; a failure carries the
// message to show and the database's own text for the log, and whatever it
// began was rolled back.
class Outcome
{
public:
    enum class Kind { Ok, Refused, Failed };

    static Outcome ok() { return Outcome(Kind::Ok, {}, {}); }
    static Outcome refused(QString message)
    {
        return Outcome(Kind::Refused, std::move(message), {});
    }
    static Outcome failed(QString message, QString detail = {})
    {
        return Outcome(Kind::Failed, std::move(message), std::move(detail));
    }

    Kind kind() const { return m_kind; }
    bool isOk() const { return m_kind == Kind::Ok; }
    bool isRefused() const { return m_kind == Kind::Refused; }
    bool isFailed() const { return m_kind == Kind::Failed; }
    explicit operator bool() const { return isOk(); }

    // What the form shows; empty when ok.
    const QString& message() const { return m_message; }
    // The engine's text behind a failure, for the log; empty otherwise.
    const QString& detail() const { return m_detail; }

private:
    Outcome(Kind kind, QString message, QString detail)
        : m_kind(kind), m_message(std::move(message)), m_detail(std::move(detail))
    {
    }

    Kind m_kind;
    QString m_message;
    QString m_detail;
};

// An outcome with the value a rule produced when it went through.
template <typename T> class Result
{
public:
    Result(T value) : m_outcome(Outcome::ok()), m_value(std::move(value)) {}
    Result(Outcome outcome) : m_outcome(std::move(outcome)) {}

    const Outcome& outcome() const { return m_outcome; }
    bool isOk() const { return m_outcome.isOk() && m_value.has_value(); }
    explicit operator bool() const { return isOk(); }
    const QString& message() const { return m_outcome.message(); }

    // Only after isOk().
    const T& value() const { return *m_value; }
    T& value() { return *m_value; }
    const T* operator->() const { return &*m_value; }

private:
    Outcome m_outcome;
    std::optional<T> m_value;
};

} // namespace core
