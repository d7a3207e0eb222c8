#pragma once

#include <QString>

// The shop's database, its copies and its settings (which hold the card
// codes) are for the shop's own user: files 0600, folders 0700.
namespace kit
{

// Makes `path` and every missing folder above it, each new level 0700;
// levels that exist are left as they are. True when `path` is a folder.
bool makePrivateFolder(const QString& path);

// Creates `file` empty and 0600 when it is missing; an existing file of
// ours is set to 0600. True when it exists with that mode afterwards.
bool makePrivateFile(const QString& file);

} // namespace kit
