#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Tdm;

namespace report
{
class Report;
}

// The steps a money road takes after its commit (receipt, message, drawer).
// Each runs on its own, so one that fails stops none of the others, and what
// failed becomes one warning beside the news that the record was saved.
namespace sales
{

inline const QString receiptNotPrinted = QStringLiteral("小票没有打印");

// Runs one step; an exception becomes `failure` with its reason. The step
// answers an empty text when it went through, else what went wrong.
QString guardedStep(const std::function<QString()>& step, const QString& failure);

// Loads `templateName`, lets `fill` set its values and prints it `copies`
// times on [option] pos_setting. Neither the template nor the printer speaks
// for itself: the reason it was not printed comes back, or an empty text.
QString printReceipt(Tdm& dm, const QString& templateName,
                     const std::function<void(report::Report&)>& fill, int copies);

// "本次<what>已保存，但<a>，<b>。" from the steps' answers, or an empty text when
// every step went through.
QString savedButWarning(const QString& what, const QStringList& answers);

} // namespace sales
