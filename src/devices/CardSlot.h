#pragma once

#include "devices/CardImage.h"

#include <QString>
#include <functional>
#include <optional>

namespace devices
{

// The place on a simulated reader where a card lies. The reader looks at it
// on every call, so a card can be put on, taken off or swapped at any time,
// and stores the card back after every change the card itself makes (a spent
// try, a written number, a new key).
class CardSlot
{
public:
    virtual ~CardSlot() = default;
    // The card on the reader now; nullopt when there is none.
    virtual std::optional<CardImage> card() = 0;
    // False when the card's new state could not be kept.
    virtual bool store(const CardImage& card) = 0;
    // Changes whenever a card is put on or taken off, even the same card.
    virtual quint64 generation() const { return 0; }
};

// A slot held in memory, for tests.
class MemoryCardSlot : public CardSlot
{
public:
    MemoryCardSlot() = default;
    explicit MemoryCardSlot(const CardImage& card) { put(card); }
    void put(const CardImage& card);
    void take();

    std::optional<CardImage> card() override { return m_card; }
    bool store(const CardImage& card) override
    {
        m_card = card;
        return true;
    }
    quint64 generation() const override { return m_generation; }

private:
    std::optional<CardImage> m_card;
    quint64 m_generation = 0;
};

// A slot kept in a card-image file. The file's path is asked for on every
// call, so it can follow a setting. No file means no card; a file that is not
// a card image is a card of an unknown kind.
class FileCardSlot : public CardSlot
{
public:
    explicit FileCardSlot(std::function<QString()> path) : m_path(std::move(path)) {}

    std::optional<CardImage> card() override;
    // Saved atomically and readable by the owner only: an issued card's image
    // holds the shop's code or key.
    bool store(const CardImage& card) override;

private:
    std::function<QString()> m_path;
};

} // namespace devices
