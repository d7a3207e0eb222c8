/*
 * Builds ready-configured input widgets for several forms. The given parent owns each widget, but
 * placing it in a layout is left to the caller.
 */
#include "sales/forms/SaleBoxes.h"

#include "kit/Clock.h"
#include "sales/Payment.h"

#include <QButtonGroup>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace sales::forms
{

QLineEdit* readOnlyBox(QWidget* parent, const char* name, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

QDateTimeEdit* datePicker(QWidget* parent, const char* name)
{
    auto* picker = new QDateTimeEdit(kit::clock().now(), parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    picker->setCalendarPopup(true);
    return picker;
}

QPlainTextEdit* descriptionBox(QWidget* parent, int maxLength)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("edtcpbianhao"));
    box->setMaximumHeight(60);
    // Setting the text emits textChanged again, and the strict comparison ends that recursion:
    // with a limit of 50, a text of 60 is cut to 50, and the second pass finds nothing to cut.
    if (maxLength > 0)
        QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
            const QString text = box->toPlainText();
            if (text.size() > maxLength)
                box->setPlainText(text.left(maxLength));
        });
    return box;
}

QGroupBox* paymentKindBox(QWidget* parent, QButtonGroup*& kinds)
{
    auto* box = new QGroupBox(QStringLiteral("结账方式"), parent);
    box->setObjectName(QStringLiteral("sRadioGroup1"));
    auto* row = new QHBoxLayout(box);
    kinds = new QButtonGroup(box);
    const QStringList items = paymentKindItems();
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        // The explicit id makes checkedId() the index in paymentKindItems(); without it Qt would
        // assign negative ids.
        kinds->addButton(radio, i);
        row->addWidget(radio);
    }
    // Needs at least one payment kind, since button(0) is null for an empty group.
    kinds->button(0)->setChecked(true);
    return box;
}

} // namespace sales::forms
