#include "sales/forms/AmountBox.h"

#include "kit/NumberParse.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace forms
{

namespace
{

QString pattern(int decimals)
{
    if (decimals < 0)
        return QStringLiteral("^\\d*\\.?\\d*$");
    return QStringLiteral("^\\d*\\.?\\d{0,%1}$").arg(decimals);
}

// Digits and one decimal point, below the parser's limit: a keystroke or a
// paste that would reach 10^12 does not get in, so whatever the box holds
// the parser takes.
class UnsignedAmountValidator : public QRegularExpressionValidator
{
public:
    UnsignedAmountValidator(int decimals, QObject* parent)
        : QRegularExpressionValidator(QRegularExpression(pattern(decimals)), parent)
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

QLineEdit* amountBox(QWidget* parent, const char* objectName, int decimals)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setValidator(new UnsignedAmountValidator(decimals, box));
    return box;
}

} // namespace forms
