#pragma once

#include <QSqlDatabase>
#include <QStringList>

// A private in-memory SQLite connection of that name, with the statements
// run in order; a statement that fails stops the test program.
QSqlDatabase memoryDatabase(const QString& name, const QStringList& statements);
