#pragma once

#include "core/Outcome.h"

#include <QString>
#include <QStringList>

class Tdm;

// Emptying the database so that a shop can start afresh: the business
// records alone, or everything the shop entered. The system log, the SMS
// queue, the rights catalogue, the grades, the packages, the card refunds
// and the open front-desk bills stay.
namespace clearing
{

enum class Scope { BusinessData, AllData };

struct ClearingKind {
    int right;          // the right that allows it
    QString question;   // what the operator confirms
    QString logLine;    // the system log's content
    QStringList tables; // emptied in this order
};

const ClearingKind& kind(Scope scope);

inline const QString doneMessage = QStringLiteral("清除完成");
inline const QString failedMessage = QStringLiteral("清空失败");

// Tests the right and the delete check again, then empties the scope's
// tables and writes the log line in one transaction. Table log keeps its
// administrators (level "a") with their passwords as they are: clearing
// data is no way into the administrator's account. The counters are kept,
// so no number of a deleted row comes back. A missing table or any other
// error rolls everything back: failed with "清空失败".
core::Outcome clearData(Tdm& dm, Scope scope);

} // namespace clearing
