#include "core/forms/AmountKeyFilter.h"

#include "core/Amounts.h"
#include "core/Tdm.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace
{
// A typed key replaces the selection, so it is judged against the text
// without it: "0.90" selected and retyped takes a first digit again.
bool allowedInto(const QLineEdit* edit, QChar key)
{
    QString text = edit->text();
    int caret = edit->cursorPosition();
    if (edit->hasSelectedText() && key != QChar(8)) {
        caret = edit->selectionStart();
        text.remove(caret, edit->selectedText().size());
    }
    return amounts::keyAllowed(text, caret, key);
}
} // namespace

void Tdm::AmountKeyFilter(QLineEdit* edit, QChar& key)
{
    if (!edit || !allowedInto(edit, key))
        key = QChar(0);
}

namespace forms
{

namespace
{
class AmountKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const QString text = keyEvent->text();
        // Only typed characters are filtered; Backspace counts as one.
        if (!edit || text.size() != 1 ||
            (!text.at(0).isPrint() && keyEvent->key() != Qt::Key_Backspace))
            return false;
        if (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QChar key = keyEvent->key() == Qt::Key_Backspace ? QChar(8) : text.at(0);
        return !allowedInto(edit, key);
    }
};
} // namespace

void installAmountKeyFilter(QLineEdit* edit)
{
    edit->installEventFilter(new AmountKeys(edit));
}

} // namespace forms
