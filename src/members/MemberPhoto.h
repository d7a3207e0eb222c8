#pragma once

#include "core/Outcome.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Member photos: HyPhoto/<member id>.jpg (a JPEG picture) or .bmp (a bitmap)
// in the home folder; one file per member.
namespace members
{

// A picture chosen by the operator, with the extension of its own kind.
struct Photo {
    QByteArray bytes;
    QString extension; // "jpg" or "bmp"
};

// What the editor does with the member's photo.
struct PhotoEdit {
    enum class Action { Keep, Remove, Replace };
    Action action = Action::Keep;
    Photo photo; // for Replace
};

inline const QString photoUnreadable = QStringLiteral("无法读取该图片文件，请选择JPEG或BMP图片");

// Reads a picture file: refused unless it is a readable JPEG or bitmap.
core::Result<Photo> readPhoto(const QString& path);

// The member's photo file as the editor shows it: the JPEG first, else the bitmap.
std::optional<QString> existingPhotoPath(const QString& home, int memberId);

// Carries out the edit. A new picture is written whole (its own bytes, no
// re-encoding) before the file of the other kind is removed, so a failed
// write loses nothing; Keep touches nothing.
core::Outcome storePhoto(const QString& home, int memberId, const PhotoEdit& edit);

} // namespace members
