#include "sales/forms/AmountBox.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace forms
{

QLineEdit* amountBox(QWidget* parent, const char* objectName)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    static const QRegularExpression unsignedNumber(QStringLiteral("^\\d*\\.?\\d*$"));
    box->setValidator(new QRegularExpressionValidator(unsignedNumber, box));
    return box;
}

} // namespace forms
