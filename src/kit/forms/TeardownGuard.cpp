/*
 * Cuts signals from the form's descendants, nested ones included, to it.
 */
#include "kit/forms/TeardownGuard.h"

#include <QWidget>

namespace kit
{

TeardownGuard::~TeardownGuard()
{
    for (QObject* child : m_form->findChildren<QObject*>())
        QObject::disconnect(child, nullptr, m_form, nullptr);
}

} // namespace kit
