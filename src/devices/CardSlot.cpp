/*
 * Keeps the card of a simulated reader either in memory, counting each put and take, or in an
 * image file that is read afresh on each look and replaced as a whole on each store.
 */
#include "devices/CardSlot.h"

#include <QFile>
#include <QSaveFile>

namespace devices
{

void MemoryCardSlot::put(const CardImage& card)
{
    m_card = card;
    ++m_generation;
}

void MemoryCardSlot::take()
{
    m_card.reset();
    ++m_generation;
}

std::optional<CardImage> FileCardSlot::card()
{
    const QString path = m_path();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (const auto image = parseCardImage(QString::fromUtf8(file.readAll())))
        return image;
    return CardImage::ofOtherKind(QStringLiteral("unreadable"));
}

bool FileCardSlot::store(const CardImage& card)
{
    const QString path = m_path();
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    // Permissions are narrowed while the new file is still empty.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(formatCardImage(card).toUtf8());
    return file.commit();
}

} // namespace devices
