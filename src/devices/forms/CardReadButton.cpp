/*
 * Carries the steps of a member card read into a form's box. The loop works on CardNumberBox and
 * so needs no widget; LineEditBox adapts a QLineEdit to it.
 */
#include "devices/forms/CardReadButton.h"

#include "kit/Messenger.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace devices
{

namespace
{
class LineEditBox : public CardNumberBox
{
public:
    LineEditBox(QLineEdit* box, std::function<void()> search)
        : m_box(box), m_search(std::move(search))
    {
    }
    void setText(const QString& number) override { m_box->setText(number); }
    void submit() override
    {
        if (m_search) {
            m_search();
            return;
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent() delivers at once, so the event can live on the stack and the search it
        // triggers has run before submit() returns.
        QCoreApplication::sendEvent(m_box, &enter);
    }

private:
    QLineEdit* m_box;
    std::function<void()> m_search;
};
} // namespace

void ReadMemberCard(MemberCardCaller caller, CardNumberBox& box)
{
    for (const CardReadStep& step : memberCardReads(caller)) {
        for (const QString& message : step.messages)
            kit::messenger().show(message);
        // A step without a number only has messages to tell; the box keeps its text and nothing is
        // submitted.
        if (!step.number)
            continue;
        box.setText(*step.number);
        if (submitsAfterRead(caller))
            box.submit();
    }
}

void ReadMemberCard(MemberCardCaller caller, QLineEdit* box, std::function<void()> search)
{
    LineEditBox target(box, std::move(search));
    ReadMemberCard(caller, target);
}

} // namespace devices
