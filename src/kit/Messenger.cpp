/*
 * Reduces show, warn, error, notice and confirm to the one virtual ask, so a replacement
 * implements only that. The messenger in use comes from the seam, which falls back to the log one
 * here. The title is kept apart from it, so installing another messenger leaves the title as set.
 */
#include "kit/Messenger.h"

#include "kit/Seam.h"

#include <QDebug>

namespace kit
{

namespace
{
QString& title()
{
    static QString value = QStringLiteral("hypos");
    return value;
}
// Until the program installs its message boxes (and in tools without a
// window) a message goes to the log and every question is declined.
class LogMessenger : public Messenger
{
public:
    Answer ask(const QString& text, const QString& caption, Buttons buttons, Severity) override
    {
        qWarning().noquote() << caption << ":" << text;
        // Cancel is returned even for Yes/No, which has no such button; confirm tests for Yes
        // alone, so it gives false.
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
};
using MessengerSeam = Seam<Messenger, LogMessenger>;
} // namespace

void Messenger::show(const QString& text)
{
    ask(text, applicationTitle(), Buttons::Ok, Severity::Information);
}

void Messenger::warn(const QString& text)
{
    ask(text, applicationTitle(), Buttons::Ok, Severity::Warning);
}

void Messenger::error(const QString& text)
{
    ask(text, applicationTitle(), Buttons::Ok, Severity::Error);
}

void Messenger::notice(const QString& text, const QString& caption)
{
    ask(text, caption, Buttons::Ok, Severity::Information);
}

bool Messenger::confirm(const QString& text, const QString& caption)
{
    return ask(text, caption, Buttons::YesNo, Severity::Question) == Answer::Yes;
}

QString applicationTitle()
{
    return title();
}

void setApplicationTitle(const QString& value)
{
    title() = value;
}

Messenger& messenger()
{
    return MessengerSeam::get();
}

void setMessenger(Messenger* replacement)
{
    MessengerSeam::set(replacement);
}

} // namespace kit
