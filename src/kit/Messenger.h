#pragma once

#include <QString>

namespace kit
{

enum class Answer { Ok, Cancel, Yes, No };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Severity { Information, Warning, Error, Question };

// Every message box and question of the program goes through this seam, so
// tests can read the exact text and answer from a script instead of blocking.
class Messenger
{
public:
    virtual ~Messenger() = default;
    virtual Answer ask(const QString& text, const QString& caption, Buttons buttons,
                       Severity severity) = 0;

    // A plain message under the application's title.
    void show(const QString& text);
    void warn(const QString& text);
    void error(const QString& text);
    // A notice or question under a caption of its own (as a rule "提示").
    void notice(const QString& text, const QString& caption);
    bool confirm(const QString& text, const QString& caption = QStringLiteral("提示"));
};

// The application's title on plain message boxes; the branding sets it.
QString applicationTitle();
void setApplicationTitle(const QString& title);

// The messenger in use: the program installs its message boxes
// (kit/forms/QtMessenger.h), tests a fake; until then messages go to the log.
Messenger& messenger();
void setMessenger(Messenger* replacement);

} // namespace kit
