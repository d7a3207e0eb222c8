#pragma once

#include <QByteArray>
#include <QString>

namespace kit
{

// Replaces the file at `path` by `bytes`, all or nothing: the bytes go to a
// new file in the same folder, every write, the sync and the close are
// checked, and only then is it renamed over the old file. On any failure
// (full disk, read-only folder, file-size limit) the old file is untouched,
// the temporary file is gone and `error` (when given) says why. A symbolic
// link is followed, so the file it points at is replaced; the old file's
// permissions carry over.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace kit
