#pragma once
// Pure rules of the server cart sync: the body of the active-cart PUT and the fingerprints that
// tell whether a server cart holds the same sale as the local cart.
#include <QList>
#include <QString>

#include "screens/counter/counter_models.h"
#include "shared/models/json.h"

namespace tavoro {

// {"use_wholesale", "items": [{"variant_id" | "membership_plan_id", "quantity", "unit_price"
// (only a special price), "product_variant_unit_id" (only a selected unit with an id),
// "sort_order" from 0}]}. Names, catalogue prices and serials are not sent.
Json counterActiveCartBody(const QList<CartItem>& lines, bool useWholesale);

// The text form both fingerprints write a price with: the shortest text that reads back as the
// same double (12.5 → "12.5", 12.0 → "12").
QString counterCartPriceText(double price);

// "<wholesale flag>|<line keys sorted and joined by ','>", a line key being "v:<variant id>" or
// "p:<plan id>", then ":<quantity>:<special unit price or empty>". Units, serials and names are
// not part of it.
QString counterCartFingerprint(const QList<CartItem>& lines, bool useWholesale);
QString counterCartFingerprint(const SavedCartDetail& cart);

// Whether some line of the cart carries neither its variant nor its plan object, so the cart has
// to be fetched before it can replace the local lines.
bool counterCartLacksLineObjects(const SavedCartDetail& cart);

}  // namespace tavoro
