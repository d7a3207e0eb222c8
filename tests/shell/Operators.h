#pragma once

#include "core/Operator.h"
#include "core/RightsCatalogue.h"

#include <QList>

// An operator of `level` holding exactly `rights` ("a" is the administrator).
Tlog operatorWith(const QList<int>& rights, const QString& level = QStringLiteral("0"));
