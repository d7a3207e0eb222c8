#include "core/forms/AmountKeyFilter.h"

#include "core/Amounts.h"
#include "kit/NumberParse.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace
{
// A typed key replaces the selection, so it is judged against the text
// without it: "0.90" selected and retyped takes a first digit again. A digit
// that would lift the amount to the parser's limit stays out, so the box
// never holds a number the save would refuse for its size.
bool allowedInto(const QLineEdit* edit, QChar key)
{
    QString text = edit->text();
    int caret = edit->cursorPosition();
    if (edit->hasSelectedText() && key != QChar(8)) {
        caret = edit->selectionStart();
        text.remove(caret, edit->selectedText().size());
    }
    if (!amounts::keyAllowed(text, caret, key))
        return false;
    return key == QChar(8) || !kit::isTooLarge(QString(text).insert(caret, key));
}
} // namespace

namespace forms
{

void AmountKeyFilter(QLineEdit* edit, QChar& key)
{
    if (!edit || !allowedInto(edit, key))
        key = QChar(0);
}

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
