#pragma once
// The rules the four stock operations (restock, transfer, withdrawal, stock count) share: how an
// id becomes a positive whole number, the one key by which a variant and a line are matched
// (7, 7.0 and "7" are one key), the local keyword match of the transfer and withdrawal
// catalogues, and the cleaning of typed serial numbers.
#include <QString>
#include <QStringList>

#include <optional>

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"

namespace tavoro {

struct Variant;

// An integer above 0 as it is; another finite number truncated, when above 0; any other value's
// text up to its first "." read as an integer, when above 0; otherwise none. Texts spelling an
// infinite or undefined number give none.
std::optional<qint64> tryResolveStockOperationId(const Id& id);
std::optional<qint64> tryResolveStockOperationId(const Json& value);

// The key of a variant id: the digits of `tryResolveStockOperationId` when it gives a number,
// otherwise the id's text up to its first "." (the whole text without one); empty for no id and
// for a number that is not finite. It is also the `variantId` of a line.
QString stockOperationVariantKey(const Id& id);

// The transfer and withdrawal catalogues' local match: an empty keyword (trimmed, lower-cased)
// matches everything; otherwise the lower-cased product name, variant name, SKU and product code
// joined by single spaces must contain it.
bool stockOperationMatchesKeyword(const Variant& variant, const QString& keyword);

// Each entry trimmed, empty ones dropped, later repeats in any letter case dropped (the first one
// stays as typed), in order.
QStringList normalizeSerialNumbers(const QStringList& serials);
// The text split at line breaks, "," and ";", then normalised.
QStringList parseSerialNumbersText(const QString& text);

// The nearest whole number, halves away from zero (2.5 gives 3, -2.5 gives -3).
qint64 roundHalfAwayFromZero(double value);

}  // namespace tavoro
