/*
 * Turns loosely typed ids, search words and serial numbers into comparable forms. Ids arrive as
 * JSON numbers or text and are narrowed to a positive integer, which stockOperationVariantKey then
 * uses as the text key, with the raw text as fallback. Serial text is split first and then passes
 * through the same normaliser as ready-made lists. The functions keep no state, and bad input
 * gives none, an empty text or 0 rather than an exception of their own.
 */
#include "screens/admin/inventory/stock_operation_rules.h"

#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/models/variant_models.h"

#include <QSet>

#include <cmath>
#include <limits>

namespace tavoro {

namespace {

// "12.5" gives "12", ".5" gives an empty text, and a text without a point comes back whole.
QString stockOperationTextBeforePoint(const QString& text) {
  const qsizetype point = text.indexOf(u'.');
  return point < 0 ? text : text.left(point);
}

std::optional<qint64> stockOperationPositive(std::optional<qint64> value) {
  if (!value || *value <= 0) return std::nullopt;
  return value;
}

}  // namespace

std::optional<qint64> tryResolveStockOperationId(const Json& value) {
  if (value.is_null()) return std::nullopt;
  // Unsigned has to be tested before integer: the JSON library's is_number_integer is also true
  // for unsigned values, and reading one above the signed maximum as int64 would wrap to a
  // negative number.
  if (value.is_number_unsigned()) {
    const auto raw = value.get<std::uint64_t>();
    if (raw > std::uint64_t(std::numeric_limits<qint64>::max())) return std::nullopt;
    return stockOperationPositive(qint64(raw));
  }
  if (value.is_number_integer()) return stockOperationPositive(value.get<std::int64_t>());
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    // Truncation comes before the positive check, so 7.9 gives 7, while 0.9 becomes 0 and gives
    // none.
    return stockOperationPositive(truncateToInteger(number));
  }
  // `integerParse` takes signs and digits only, so "Infinity" or "NaN" read as nothing.
  return stockOperationPositive(integerParse(stockOperationTextBeforePoint(textForm(value))));
}

std::optional<qint64> tryResolveStockOperationId(const Id& id) {
  if (id.isNone()) return std::nullopt;
  return tryResolveStockOperationId(id.toJson());
}

QString stockOperationVariantKey(const Id& id) {
  if (id.isNone()) return QString();
  if (const std::optional<qint64> resolved = tryResolveStockOperationId(id)) return QString::number(*resolved);
  const Json raw = id.toJson();
  if (raw.is_number_float() && !std::isfinite(raw.get<double>())) return QString();
  // Reached by ids that are no positive integer, such as "A-1.2", which gives the key "A-1".
  return stockOperationTextBeforePoint(id.toText());
}

bool stockOperationMatchesKeyword(const Variant& variant, const QString& keyword) {
  const QString needle = keyword.trimmed().toLower();
  if (needle.isEmpty()) return true;
  const QString productName = variant.product ? variant.product->name.value_or(QString()) : QString();
  const QString productCode = variant.product ? variant.product->code.value_or(QString()) : QString();
  // Joining the fields lets one keyword span two of them: "shirt red" finds product "Shirt" with
  // variant "Red". A missing field still adds its space, so a phrase across the gap does not
  // match.
  const QString haystack = QStringList{productName, variant.name.value_or(QString()), variant.sku.value_or(QString()),
                                       productCode}
                               .join(u' ')
                               .toLower();
  return haystack.contains(needle);
}

QStringList normalizeSerialNumbers(const QStringList& serials) {
  QStringList kept;
  QSet<QString> seen;
  for (const QString& entry : serials) {
    const QString serial = entry.trimmed();
    if (serial.isEmpty()) continue;
    // Lower case serves only for the comparison: "ab1" followed by " AB1 " keeps just "ab1".
    const QString folded = serial.toLower();
    if (seen.contains(folded)) continue;
    seen.insert(folded);
    kept << serial;
  }
  return kept;
}

QStringList parseSerialNumbersText(const QString& text) {
  QString lines = text;
  // Every separator becomes a line feed, so one split is enough; "A1, A2;;A3" gives A1, A2 and A3,
  // since the normaliser drops the blank pieces.
  lines.replace(u',', u'\n').replace(u';', u'\n').replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(u'\r', u'\n');
  return normalizeSerialNumbers(lines.split(u'\n'));
}

qint64 roundHalfAwayFromZero(double value) {
  if (!std::isfinite(value)) return 0;
  return qint64(std::llround(value));
}

}  // namespace tavoro
