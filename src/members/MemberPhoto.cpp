/*
 * Takes in a chosen picture, finds a member's stored one and carries out the editor's change. A
 * Photo from readPhoto travels inside a PhotoEdit to storePhoto. Storing and finding both build
 * the file name in photoPath, so they agree on it.
 */
#include "members/MemberPhoto.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSaveFile>

namespace members
{
namespace
{

const QString photoFolder = QStringLiteral("HyPhoto");

QString photoPath(const QString& home, int memberId, const QString& extension)
{
    return QDir(home).filePath(photoFolder + QLatin1Char('/') + QString::number(memberId) +
                               QLatin1Char('.') + extension);
}

} // namespace

core::Result<Photo> readPhoto(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return core::Outcome::refused(photoUnreadable);
    Photo photo;
    photo.bytes = file.readAll();
    QBuffer buffer(&photo.bytes);
    QImageReader reader(&buffer);
    // The reader gets no file name, so the kind comes from the bytes: a JPEG named x.png is
    // accepted with the extension jpg.
    const QByteArray format = reader.format().toLower();
    if (format == "jpeg" || format == "jpg")
        photo.extension = QStringLiteral("jpg");
    else if (format == "bmp")
        photo.extension = QStringLiteral("bmp");
    else
        return core::Outcome::refused(photoUnreadable);
    // A format name does not prove that the picture can be decoded, so it is decoded once here;
    // the image is dropped and the original bytes are kept.
    if (reader.read().isNull())
        return core::Outcome::refused(photoUnreadable);
    return photo;
}

std::optional<QString> existingPhotoPath(const QString& home, int memberId)
{
    for (const QString& extension : {QStringLiteral("jpg"), QStringLiteral("bmp")}) {
        const QString path = photoPath(home, memberId, extension);
        if (QFile::exists(path))
            return path;
    }
    return std::nullopt;
}

core::Outcome storePhoto(const QString& home, int memberId, const PhotoEdit& edit)
{
    const QString failed = QStringLiteral("会员照片保存失败");
    if (edit.action == PhotoEdit::Action::Keep)
        return core::Outcome::ok();
    if (!QDir(home).mkpath(photoFolder))
        return core::Outcome::failed(failed, QStringLiteral("cannot create ") + photoFolder);

    QStringList toRemove = {QStringLiteral("jpg"), QStringLiteral("bmp")};
    if (edit.action == PhotoEdit::Action::Replace) {
        // QSaveFile puts the new content in place only at commit, so a failure before that leaves
        // an existing file as it was.
        QSaveFile file(photoPath(home, memberId, edit.photo.extension));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(edit.photo.bytes) != edit.photo.bytes.size() || !file.commit())
            return core::Outcome::failed(failed, file.errorString());
        // With a bitmap for member 7, 7.bmp is written and only 7.jpg is then removed; left
        // behind, existingPhotoPath would find it first.
        toRemove.removeAll(edit.photo.extension);
    }
    for (const QString& extension : toRemove) {
        const QString path = photoPath(home, memberId, extension);
        if (QFile::exists(path) && !QFile::remove(path))
            return core::Outcome::failed(failed, QStringLiteral("cannot remove ") + path);
    }
    return core::Outcome::ok();
}

} // namespace members
