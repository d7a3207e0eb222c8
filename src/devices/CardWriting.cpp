#include "devices/CardWriting.h"

#include "devices/CardBytes.h"

namespace devices
{

core::Result<QByteArray> cardNumberToWrite(const QString& typed, int width)
{
    const QString number = typed.trimmed();
    if (number.isEmpty())
        return core::Outcome::refused(QStringLiteral("请输入新卡号"));
    for (QChar c : number)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return core::Outcome::refused(QStringLiteral("卡号只能由英文字母、数字和半角符号组成"));
    if (number.size() > width)
        return core::Outcome::refused(QStringLiteral("卡号不能超过%1位").arg(width));
    return paddedCardNumber(number, width);
}

} // namespace devices
