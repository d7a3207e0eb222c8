#pragma once

#include <QString>

class Tdm;

// The customer of a sale as the pricing and payment rules see him.
namespace sales
{

struct Customer {
    int cardKindId = 0; // hy.cardkindno; 0 = walk-in customer
    QString cardNo;     // hy.cardno

    // The one test of "this customer has a card": a card kind and a card
    // number that is neither empty nor "0". Temporary front-desk customers
    // have an empty number and so never count as paying from a card.
    bool hasCard() const;
};

// The card-kind values a sale holds for its customer.
struct CardKindTerms {
    double rate = -1;           // hycard.jifen, money per point; -1 = no card kind
    int remainderRule = 1;      // hycard.jifencz: 0 up, 1 down, 2 kept
    double serviceDiscount = 1; // hycard.spdz, for goods that are not stock goods
    double stockDiscount = 1;   // hycard.spdz_jkc, for stock goods
    int discountMode = -1;      // hycard.spdzoption: 0 discount factors, 1 member price, -1 none
};

enum DiscountMode { noCardKind = -1, byDiscountRate = 0, byMemberPrice = 1 };

// The terms of the customer's card kind; a customer without card, or a card
// kind that no longer exists, gets the terms of a walk-in customer. A stored
// discount of 0 reads as 1. Throws core::SqlError.
CardKindTerms loadCardKindTerms(Tdm& dm, const Customer& customer);

} // namespace sales
