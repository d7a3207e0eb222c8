#pragma once

#include <QString>

namespace schema
{

// Writes the database a new installation starts from: the 20 base tables of
// the registry and the first operator "admin" (level "a"). An empty password
// is stored empty, as the login's note "初始密码为空。" promises; any other is
// stored as its hash. Refuses to touch an existing file.
bool createInitialDatabase(const QString& path, const QString& adminPassword, QString* error);

} // namespace schema
