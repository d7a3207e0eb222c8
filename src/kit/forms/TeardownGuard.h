#pragma once

class QWidget;

namespace kit
{

// Cuts every connection from a form's children to the form once the form's
// own destructor has run. The QWidget destructor that follows hides the
// form; a box losing its focus then emits editingFinished, and a slot of the
// half-destroyed form would run. Declare it as the form's last member (the
// first one destroyed):
//     kit::TeardownGuard m_teardown{this};
class TeardownGuard
{
public:
    explicit TeardownGuard(QWidget* form) : m_form(form) {}
    ~TeardownGuard();
    TeardownGuard(const TeardownGuard&) = delete;
    TeardownGuard& operator=(const TeardownGuard&) = delete;

private:
    QWidget* m_form;
};

} // namespace kit
