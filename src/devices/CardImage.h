#pragma once

#include "devices/M1Card.h"
#include "devices/Sle4442Card.h"

#include <QSet>
#include <QString>
#include <optional>

namespace devices
{

// What lies on a simulated reader: an SLE4442 card, an M1 card, or a card of
// another kind that neither reader takes. `faults` names reader calls that
// fail while this card is on the reader, so that an operator can try the
// failures that a real card or reader rarely shows (see CARD_IMAGE.md).
struct CardImage {
    QString type;
    Sle4442Card sle4442;
    M1Card m1;
    QSet<QString> faults;

    static QString sle4442Type() { return QStringLiteral("SLE4442"); }
    static QString m1Type() { return QStringLiteral("M1"); }

    static CardImage of(const Sle4442Card& card);
    static CardImage of(const M1Card& card);
    static CardImage ofOtherKind(const QString& type);

    bool isSle4442() const { return type == sle4442Type(); }
    bool isM1() const { return type == m1Type(); }

    bool operator==(const CardImage&) const = default;
};

// The text form of a card image file (documented in CARD_IMAGE.md). A text
// that is not a card image gives nullopt and, when asked, the reason.
std::optional<CardImage> parseCardImage(const QString& text, QString* error = nullptr);
QString formatCardImage(const CardImage& card);

} // namespace devices
