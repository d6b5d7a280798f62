#pragma once
// The notices of the inbox and what is derived from their free-form "data": the kind flags, the
// booking id, the critical-stock counts, tier, summaries and items, and the display blocks of
// the details page (figures or rows of figures).
//
// Decoding never fails: every field falls back (an id that is no integer is 0, a missing title
// is empty, a zoneless time is local, a missing time is the moment of decoding, an unreadable one
// is not known: an invalid `createdAt`), and blocks,
// items and metrics that do not decode are left out. A "data" that is not an object counts as
// none; "counts" or "store_counts" that are not objects read as empty.
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include "shared/models/inventory_models.h"
#include "shared/models/json.h"

namespace tavoro {

enum class NotificationBucket { attention, opportunity, insight, recommendation, other };

// The inbox's filter tabs, in their order.
enum class NotificationsFilter { all, unread, attention };

enum class NotificationMetricFormat { currency, percent, points, number, days, text };

enum class NotificationMetricTone { neutral, positive, negative, warning, auto_ };

// One figure of a block or an item.
struct NotificationMetric {
  QString label;  // never empty
  // The value exactly as sent (null for none).
  Json value;
  NotificationMetricFormat format = NotificationMetricFormat::number;
  NotificationMetricTone tone = NotificationMetricTone::neutral;
  std::optional<QString> note;

  // A number as it is, a text that parses as a decimal number; none otherwise.
  std::optional<double> numericValue() const;

  // None for a value that is no object or has no label.
  static std::optional<NotificationMetric> fromJson(const Json& value);
};

// One row of an item block.
struct NotificationDisplayItem {
  QString title;  // never empty
  std::optional<QString> subtitle;
  std::optional<QString> badge;
  std::optional<QString> note;
  NotificationMetricTone badgeTone = NotificationMetricTone::neutral;
  QList<NotificationMetric> metrics;

  // None for a value that is no object or has no title.
  static std::optional<NotificationDisplayItem> fromJson(const Json& value);
};

// One card of the details page: figures, or rows of figures (never both).
struct NotificationDisplayBlock {
  std::optional<QString> title;
  QList<NotificationMetric> metrics;
  QList<NotificationDisplayItem> items;
  // Entries the server left out (item blocks only).
  qint64 more = 0;

  bool isItems() const { return !items.isEmpty(); }

  // "type" "items" or "metrics", entries under "items" either way; none for any other type and
  // for a block left without entries.
  static std::optional<NotificationDisplayBlock> fromJson(const Json& value);
};

// One notice. Copies share the "data" object.
struct AppNotification {
  qint64 id = 0;
  std::optional<QString> storeId;
  QString title;
  QString message;
  QString type = QStringLiteral("info");
  QString category = QStringLiteral("system");
  std::optional<QString> referenceType;
  std::optional<QString> referenceId;
  bool isRead = false;
  // Local time; invalid when the notice's time could not be read.
  QDateTime createdAt;
  // The "data" object as sent; null when there was none.
  std::shared_ptr<const Json> data;

  static AppNotification fromJson(const Json& json);
  // The same notice with the read flag replaced.
  AppNotification copyWith(bool read) const;

  NotificationBucket bucket() const;
  std::optional<QString> signal() const;
  std::optional<QString> storeName() const;
  bool isBooking() const;
  bool isCriticalStock() const;
  bool isSupplierPriceIncrease() const;
  bool isIncompleteProducts() const;
  // A booking notice's "booking_id", else its reference id; an empty one is none.
  std::optional<QString> bookingId() const;

  qint64 totalFlaggedCount() const { return _count("total"); }
  qint64 outOfStockCount() const { return _count("out_of_stock"); }
  qint64 runningOutCount() const { return _count("critical"); }
  qint64 lowStockCount() const { return _count("at_risk"); }
  // None when "tier" is missing or no known word.
  std::optional<CriticalStockSeverity> criticalStockTier() const;
  // "2 out of stock, 3 low" from "counts"; none when every count is 0.
  std::optional<QString> criticalStockBreakdown() const;
  // The same from "store_counts" without the notice's own tier; none without a tier.
  std::optional<QString> criticalStockSiblings() const;
  QList<CriticalStockItem> criticalStockItems() const;
  QList<NotificationDisplayBlock> displayBlocks() const;

  // An entry of "counts" / "store_counts" by its text form, 0 when missing or no integer.
  qint64 _count(std::string_view key) const;
  qint64 _storeCount(std::string_view key) const;
  // The entry of `key` in "data", nullptr when absent.
  const Json* _dataValue(std::string_view key) const;
};

}  // namespace tavoro
