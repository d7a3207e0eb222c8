#include "sales/forms/AmountBox.h"

#include "kit/NumberParse.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace forms
{

namespace
{

// Digits and one decimal point, below the parser's limit: a keystroke or a
// paste that would reach 10^12 does not get in, so whatever the box holds
// the parser takes.
class UnsignedAmountValidator : public QRegularExpressionValidator
{
public:
    explicit UnsignedAmountValidator(QObject* parent)
        : QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d*\\.?\\d*$")), parent)
    {
    }

    State validate(QString& input, int& pos) const override
    {
        const State state = QRegularExpressionValidator::validate(input, pos);
        if (state != Invalid && kit::isTooLarge(input))
            return Invalid;
        return state;
    }
};

} // namespace

QLineEdit* amountBox(QWidget* parent, const char* objectName)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setValidator(new UnsignedAmountValidator(box));
    return box;
}

} // namespace forms
