/*
 * Decodes notices from the server's JSON and answers questions about them. Decoding is lenient:
 * missing or unknown words fall back to defaults, and list entries that cannot be used are left
 * out without losing the rest. `AppNotification::fromJson` reads the common fields at once but
 * keeps the "data" object as it came. The accessors look into that object through `_dataValue`
 * when they are called, so a notice without such data simply gives empty answers.
 */
#include "screens/admin/notifications/notifications_models.h"

#include <QStringList>

#include "app/helpers/app_clock.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// Badge and metric tones: the four words, anything else neutral. Exact words only.
NotificationMetricTone notificationTone(const Json& record, std::string_view key) {
  // A missing word is an empty optional, which equals none of the words below and so ends as
  // neutral.
  const std::optional<QString> word = anyText(record, key);
  if (word == QLatin1String("positive")) return NotificationMetricTone::positive;
  if (word == QLatin1String("negative")) return NotificationMetricTone::negative;
  if (word == QLatin1String("warning")) return NotificationMetricTone::warning;
  if (word == QLatin1String("auto")) return NotificationMetricTone::auto_;
  return NotificationMetricTone::neutral;
}

NotificationMetricFormat notificationFormat(const Json& record) {
  const std::optional<QString> word = anyText(record, "format");
  if (word == QLatin1String("currency")) return NotificationMetricFormat::currency;
  if (word == QLatin1String("percent")) return NotificationMetricFormat::percent;
  if (word == QLatin1String("points")) return NotificationMetricFormat::points;
  if (word == QLatin1String("days")) return NotificationMetricFormat::days;
  if (word == QLatin1String("text")) return NotificationMetricFormat::text;
  // An unknown or missing format is treated as a plain number.
  return NotificationMetricFormat::number;
}

// The list under the key; empty when it is missing or no list.
const Json& notificationListOrEmpty(const Json& record, std::string_view key) {
  // The static empty list lets the function return a reference in both cases. When the list is
  // found, the reference points into `record`, which must outlive its use.
  static const Json empty = Json::array();
  const Json* value = fieldValue(record, key);
  return value && value->is_array() ? *value : empty;
}

QList<NotificationMetric> notificationMetricsOf(const Json& list) {
  QList<NotificationMetric> metrics;
  for (const Json& entry : list)
    if (auto metric = NotificationMetric::fromJson(entry)) metrics.append(std::move(*metric));
  return metrics;
}

// Unlike the tone and the format, an unknown word gives no value here: a severity is not guessed.
std::optional<CriticalStockSeverity> notificationSeverityWord(const std::optional<QString>& word) {
  if (word == QLatin1String("out_of_stock")) return CriticalStockSeverity::outOfStock;
  if (word == QLatin1String("critical")) return CriticalStockSeverity::critical;
  if (word == QLatin1String("at_risk")) return CriticalStockSeverity::atRisk;
  return std::nullopt;
}

// The three tiers in the summaries' order, with their "counts" keys and words.
struct NotificationTierPart {
  std::string_view key;
  CriticalStockSeverity tier;
  const char* words;
};
// `criticalStockBreakdown` and `criticalStockSiblings` walk this table from the top, so its order
// is the order of the words in their texts.
constexpr NotificationTierPart kNotificationTierParts[] = {
    {"out_of_stock", CriticalStockSeverity::outOfStock, "out of stock"},
    {"critical", CriticalStockSeverity::critical, "running out"},
    {"at_risk", CriticalStockSeverity::atRisk, "low"},
};

std::optional<QString> notificationJoinParts(const QStringList& parts) {
  // No parts gives no value rather than an empty text, so callers can tell that there is nothing
  // to show.
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(", "));
}

}  // namespace

// ---- Metrics, items, blocks -------------------------------------------------------------------

std::optional<double> NotificationMetric::numericValue() const {
  // Accepts a JSON number directly and a text through `decimalParse`; other kinds, such as a
  // boolean or a list, have no numeric value.
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return decimalParse(textForm(value));
  return std::nullopt;
}

std::optional<NotificationMetric> NotificationMetric::fromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  NotificationMetric metric;
  metric.label = textOr(value, "label", QString());
  // The label is what a metric cannot do without. A missing "value" does not reject it: the field
  // then keeps its default.
  if (metric.label.isEmpty()) return std::nullopt;
  if (const Json* sent = fieldValue(value, "value")) metric.value = *sent;
  metric.format = notificationFormat(value);
  metric.tone = notificationTone(value, "tone");
  metric.note = anyText(value, "note");
  return metric;
}

std::optional<NotificationDisplayItem> NotificationDisplayItem::fromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  NotificationDisplayItem item;
  item.title = textOr(value, "title", QString());
  // An item needs a title; its other fields may be missing, and metrics that do not decode are
  // left out without rejecting the item.
  if (item.title.isEmpty()) return std::nullopt;
  item.subtitle = anyText(value, "subtitle");
  item.badge = anyText(value, "badge");
  item.note = anyText(value, "note");
  item.badgeTone = notificationTone(value, "badgeTone");
  item.metrics = notificationMetricsOf(notificationListOrEmpty(value, "metrics"));
  return item;
}

std::optional<NotificationDisplayBlock> NotificationDisplayBlock::fromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const Json& raw = notificationListOrEmpty(value, "items");
  const std::optional<QString> type = anyText(value, "type");
  NotificationDisplayBlock block;
  // The type decides how the entries under "items" are read: as display items or, for "metrics",
  // as metrics, with no separate key for the latter. A block left with no usable entry is
  // rejected, and so is one of a missing or unknown type. "more" is read for display items only.
  if (type == QLatin1String("items")) {
    for (const Json& entry : raw)
      if (auto item = NotificationDisplayItem::fromJson(entry)) block.items.append(std::move(*item));
    if (block.items.isEmpty()) return std::nullopt;
    block.more = intTextOrZero(value, "more");
  } else if (type == QLatin1String("metrics")) {
    block.metrics = notificationMetricsOf(raw);
    if (block.metrics.isEmpty()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  block.title = anyText(value, "title");
  return block;
}

// ---- The notice -------------------------------------------------------------------------------

AppNotification AppNotification::fromJson(const Json& json) {
  AppNotification n;
  n.id = intTextOrZero(json, "id");
  n.storeId = anyText(json, "store_id");
  n.title = textOr(json, "title", QString());
  n.message = textOr(json, "message", QString());
  n.type = textOr(json, "type", QStringLiteral("info"));
  n.category = textOr(json, "category", QStringLiteral("system"));
  n.referenceType = anyText(json, "reference_type");
  n.referenceId = anyText(json, "reference_id");
  n.isRead = trueOnlyFlag(json, "is_read");
  // A notice sent without its time is taken as new (a pushed one may come so); a time that is there
  // but does not read is not known (an invalid date-time, shown as "N/A"), never the moment of
  // decoding.
  if (isAbsent(json, "created_at"))
    n.createdAt = AppClock::now().toLocalTime();
  else
    n.createdAt = localDate(json, "created_at").value_or(QDateTime());
  if (const Json* data = fieldValue(json, "data"); data && data->is_object())
    n.data = std::make_shared<const Json>(*data);
  return n;
}

AppNotification AppNotification::copyWith(bool read) const {
  AppNotification copy = *this;
  // Only the read mark differs; the copy shares its `data` with the original, which is left
  // unchanged.
  copy.isRead = read;
  return copy;
}

const Json* AppNotification::_dataValue(std::string_view key) const {
  // The result points into the shared payload, so it stays valid only while this notice or a copy
  // still holds that payload.
  return data ? fieldValue(*data, key) : nullptr;
}

NotificationBucket AppNotification::bucket() const {
  // The words must match exactly, including case: "Attention" ends in `other`.
  if (category == QLatin1String("attention")) return NotificationBucket::attention;
  if (category == QLatin1String("opportunity")) return NotificationBucket::opportunity;
  if (category == QLatin1String("insight")) return NotificationBucket::insight;
  if (category == QLatin1String("recommendation")) return NotificationBucket::recommendation;
  return NotificationBucket::other;
}

std::optional<QString> AppNotification::signal() const {
  const Json* value = _dataValue("signal");
  return value ? std::optional<QString>(textForm(*value)) : std::nullopt;
}

std::optional<QString> AppNotification::storeName() const {
  const Json* value = _dataValue("store_name");
  return value ? std::optional<QString>(textForm(*value)) : std::nullopt;
}

bool AppNotification::isBooking() const {
  // The reference type must match exactly, while the category is compared without regard to case:
  // "BOOKING" counts as a category, but "booking" does not as a reference type.
  return referenceType == QLatin1String("Booking") || category.toLower() == QLatin1String("booking");
}

bool AppNotification::isCriticalStock() const {
  // Either mark is enough. A notice without a signal gives an empty optional, which does not equal
  // the word.
  return referenceType == QLatin1String("Critical Stock") || signal() == QLatin1String("critical_stock");
}

bool AppNotification::isSupplierPriceIncrease() const {
  return referenceType == QLatin1String("Supplier Price Increase") ||
         signal() == QLatin1String("supplier_price_increase");
}

bool AppNotification::isIncompleteProducts() const {
  return referenceType == QLatin1String("Incomplete Products") || signal() == QLatin1String("incomplete_products");
}

std::optional<QString> AppNotification::bookingId() const {
  if (!isBooking()) return std::nullopt;
  const Json* fromData = _dataValue("booking_id");
  // `referenceId` is used only when the data holds no "booking_id". Example: with 31 in the data
  // and "12" as the reference, the answer is "31". An empty text from either source counts as no
  // id.
  const std::optional<QString> id = fromData ? std::optional<QString>(textForm(*fromData)) : referenceId;
  if (!id || id->isEmpty()) return std::nullopt;
  return id;
}

qint64 AppNotification::_count(std::string_view key) const {
  const Json* counts = _dataValue("counts");
  // Missing counts, counts that are no object and a missing key all read as 0, which the summaries
  // leave out.
  return counts && counts->is_object() ? intTextOrZero(*counts, key) : 0;
}

qint64 AppNotification::_storeCount(std::string_view key) const {
  const Json* counts = _dataValue("store_counts");
  return counts && counts->is_object() ? intTextOrZero(*counts, key) : 0;
}

std::optional<CriticalStockSeverity> AppNotification::criticalStockTier() const {
  const Json* tier = _dataValue("tier");
  return tier ? notificationSeverityWord(textForm(*tier)) : std::nullopt;
}

std::optional<QString> AppNotification::criticalStockBreakdown() const {
  QStringList parts;
  for (const NotificationTierPart& part : kNotificationTierParts) {
    const qint64 count = _count(part.key);
    // Example: counts of 2 for "out_of_stock", 0 for "critical" and 5 for "at_risk" give "2 out of
    // stock, 5 low".
    if (count > 0) parts << QString::number(count) + u' ' + QLatin1String(part.words);
  }
  return notificationJoinParts(parts);
}

std::optional<QString> AppNotification::criticalStockSiblings() const {
  const std::optional<CriticalStockSeverity> own = criticalStockTier();
  // Without a known tier of its own the notice cannot say which tiers are the others, so there is
  // no text.
  if (!own) return std::nullopt;
  QStringList parts;
  for (const NotificationTierPart& part : kNotificationTierParts) {
    if (part.tier == *own) continue;
    // These numbers come from "store_counts", not from the "counts" used by the breakdown.
    // Example: for a "critical" notice with store counts of 1, 4 and 3 in table order, the 4 is
    // skipped and the text is "1 out of stock, 3 low".
    const qint64 count = _storeCount(part.key);
    if (count > 0) parts << QString::number(count) + u' ' + QLatin1String(part.words);
  }
  return notificationJoinParts(parts);
}

QList<CriticalStockItem> AppNotification::criticalStockItems() const {
  QList<CriticalStockItem> items;
  const Json* list = _dataValue("items");
  if (!list || !list->is_array()) return items;
  for (const Json& entry : *list) {
    if (!entry.is_object()) continue;
    // An entry whose figures are of the wrong kind is left out, like the other entries that do
    // not decode.
    try {
      // The item is decoded completely before it is appended, so a failure leaves no half-filled
      // entry. Only `JsonTypeError` is caught; another exception reaches the caller.
      items.append(CriticalStockItem::fromJson(entry));
    } catch (const JsonTypeError&) {
    }
  }
  return items;
}

QList<NotificationDisplayBlock> AppNotification::displayBlocks() const {
  // The blocks are decoded anew on each call and keep the server's order.
  QList<NotificationDisplayBlock> blocks;
  const Json* list = _dataValue("display");
  if (!list || !list->is_array()) return blocks;
  for (const Json& entry : *list)
    if (auto block = NotificationDisplayBlock::fromJson(entry)) blocks.append(std::move(*block));
  return blocks;
}

}  // namespace tavoro
