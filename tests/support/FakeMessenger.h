#pragma once

#include "kit/Messenger.h"

#include <QList>
#include <QString>
#include <QStringList>

// Records every message box and answers questions from a script (Yes when
// the script runs dry). Installs itself for its lifetime.
class FakeMessenger : public kit::Messenger
{
public:
    struct Shown {
        QString text;
        QString caption;
        kit::Buttons buttons;
        kit::Severity severity;
    };

    FakeMessenger();
    ~FakeMessenger() override;

    kit::Answer ask(const QString& text, const QString& caption, kit::Buttons buttons,
                    kit::Severity severity) override;

    void answerNext(kit::Answer answer) { m_script << answer; }
    QStringList texts() const;
    QString last() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    const QList<Shown>& shown() const { return m_shown; }
    void clear() { m_shown.clear(); }

private:
    QList<Shown> m_shown;
    QList<kit::Answer> m_script;
};
