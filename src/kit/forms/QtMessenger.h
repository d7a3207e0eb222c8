#pragma once

#include "kit/Messenger.h"

namespace kit
{

// The program's message boxes, with Chinese button captions.
class QtMessenger : public Messenger
{
public:
    Answer ask(const QString& text, const QString& caption, Buttons buttons,
               Severity severity) override;
};

} // namespace kit
