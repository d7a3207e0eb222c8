/*
 * Takes the place of the program's message boxes: each request is recorded and answered at once,
 * from the script first and otherwise with a default.
 */
#include "support/FakeMessenger.h"

FakeMessenger::FakeMessenger()
{
    kit::setMessenger(this);
}

FakeMessenger::~FakeMessenger()
{
    kit::setMessenger(nullptr);
}

kit::Answer FakeMessenger::ask(const QString& text, const QString& caption, kit::Buttons buttons,
                               kit::Severity severity)
{
    m_shown.append({text, caption, buttons, severity});
    // Every box uses up a scripted answer, even one with only an Ok button.
    if (!m_script.isEmpty())
        return m_script.takeFirst();
    return buttons == kit::Buttons::Ok || buttons == kit::Buttons::OkCancel ? kit::Answer::Ok
                                                                            : kit::Answer::Yes;
}

QStringList FakeMessenger::texts() const
{
    QStringList out;
    for (const Shown& s : m_shown)
        out << s.text;
    return out;
}
