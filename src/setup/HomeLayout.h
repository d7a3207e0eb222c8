#pragma once

#include <QString>

// Lays out a home folder as a new installation delivers it: data/ with the
// database, the folders beside the program and the branding file softini.ini.
// Existing files are kept.
// Returns false with a message in `error` when something could not be made.
bool layOutHome(const QString& home, const QString& adminPassword, QString* error);
