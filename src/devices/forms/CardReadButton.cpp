#include "devices/forms/CardReadButton.h"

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
        QCoreApplication::sendEvent(m_box, &enter);
    }

private:
    QLineEdit* m_box;
    std::function<void()> m_search;
};
} // namespace

void ReadMemberCard(MemberCardCaller caller, QLineEdit* box, std::function<void()> search)
{
    LineEditBox target(box, std::move(search));
    ReadMemberCard(caller, target);
}

} // namespace devices
