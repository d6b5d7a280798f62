#pragma once
// The store's purchase orders as the server sends them: the order, its lines, its supplier and
// storage references, the users who made and approved it and its goods receipts; the rows of the
// order form's variant and supplier pickers; and the assistant's restock suggestion with its
// plan. Records are read-only values made from replies and decoding fails only on an amount that
// is there but cannot be read and on a plan whose "lines" are not a list of objects. Keys go
// through four readers:
//   _asText  the value's text form, trimmed ("" for null)
//   _asNum   a number unchanged (an integer stays an integer), else its text parsed; 0 when
//            missing or null; any other value ("NaN", "1e309", "abc") fails the record
//   _asInt   an integer unchanged, a real truncated toward zero, else its trimmed text parsed as
//            an integer, else as a real and truncated; none when nothing reads
//   _asLocalDate  the shared _asDate (ISO-8601 date or date-time, its zone honoured, zone-less:
//            local) held in local time
// "Optional text" is _asText when non-empty, else none. Nested records are read only from JSON
// objects; lists skip entries that are not objects. Ids are kept as sent (`Id`).
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"
#include "shared/models/json_rules.h"

namespace tavoro {

// The seven status words, as the server writes them and the list's filter sends them.
inline const QString kPurchaseOrderDraft = QStringLiteral("Draft");
inline const QString kPurchaseOrderPending = QStringLiteral("Pending");
inline const QString kPurchaseOrderApproved = QStringLiteral("Approved");
inline const QString kPurchaseOrderOrdered = QStringLiteral("Ordered");
inline const QString kPurchaseOrderPartiallyReceived = QStringLiteral("Partially Received");
inline const QString kPurchaseOrderReceived = QStringLiteral("Received");
inline const QString kPurchaseOrderCancelled = QStringLiteral("Cancelled");
// In the filter's order.
QStringList purchaseOrderStatusWords();

// The status word trimmed and lower-cased, as the four rules compare it.
QString _normalized(const QString& status);
bool canApprovePurchaseOrder(const QString& status);  // Draft, Pending
bool canOrderPurchaseOrder(const QString& status);    // Approved
bool canReceivePurchaseOrder(const QString& status);  // Ordered, Partially Received
bool canEditPurchaseOrder(const QString& status);     // Draft

// The company currency format of the amount (`FormatHelper::currency`).
QString formatPurchaseOrderAmount(double amount);
// "0 items" below 1, "1 item", else "<n> items".
QString purchaseOrderItemCountText(qint64 count);

// The four readers (see above); public for the tests and the option reader. Non-finite numbers
// never come out: they fail the record (_asNum) or read as none (_asInt).
QString _asText(const Json* value);
JsonNumber _asNum(const Json* value);
std::optional<qint64> _asInt(const Json* value);
std::optional<QDateTime> _asLocalDate(const Json* value);

struct PurchaseOrderRef {
  Id id;
  QString name;
  std::optional<QString> email;
  std::optional<QString> phone;

  static PurchaseOrderRef fromJson(const Json& json);
};

struct PurchaseOrderUser {
  Id id;
  QString firstName;
  QString lastName;

  static PurchaseOrderUser fromJson(const Json& json);
  // First and last name with a blank between, trimmed; "" when both are blank.
  QString fullName() const;
};

struct PurchaseOrderReceipt {
  Id id;
  QString reference;
  QString status;
  std::optional<QDateTime> receivedAt;  // "received_at", else "created_at" when that key is missing or null
  std::optional<PurchaseOrderUser> receivedBy;

  static PurchaseOrderReceipt fromJson(const Json& json);
};

struct PurchaseOrderItem {
  Id id;
  Id variantId;  // "variant_id", else the variant object's "id"
  qint64 orderedQuantity = 0;
  qint64 receivedQuantity = 0;
  double costPrice = 0;  // unit cost
  // The unit cost as sent (`_asNum`): an integer stays an integer, so a form can show 120 and
  // 120.0 the way the server wrote them.
  JsonNumber costPriceAsSent;
  double total = 0;      // the server's line amount
  std::optional<QString> notes;
  QString variantName;  // the variant object's "name"
  QString sku;          // the variant object's "sku"
  QString productName;  // the variant's product's "name"
  QString brandName;    // the product's brand object's "name"

  static PurchaseOrderItem fromJson(const Json& json);
  // `catalogDisplayName` of the brand, the product name (else the variant name) and the variant
  // name (only beside a product name); fallback "Item".
  QString displayName() const;
  // Ordered minus received, never below 0.
  qint64 outstandingQuantity() const;
};

struct PurchaseOrder {
  Id id;
  QString reference;
  QString status;
  double subtotal = 0;
  double total = 0;
  std::optional<PurchaseOrderRef> storage;
  std::optional<PurchaseOrderRef> supplier;
  std::optional<PurchaseOrderUser> createdBy;
  std::optional<PurchaseOrderUser> approvedBy;
  std::optional<QDateTime> orderedAt;
  std::optional<QDateTime> expectedDeliveryAt;
  std::optional<QDateTime> approvedAt;
  std::optional<QDateTime> createdAt;
  std::optional<qint64> serverItemCount;  // "item_count"
  std::optional<QString> notes;
  QList<PurchaseOrderItem> items;
  QList<PurchaseOrderReceipt> goodsReceipts;

  static PurchaseOrder fromJson(const Json& json);
  // The lines' count when there are lines, else "item_count", else 0.
  qint64 itemCount() const;
  // The supplier's name, "—" without a supplier or with a blank name.
  QString supplierName() const;
  // The lines with something left to receive, in order.
  QList<PurchaseOrderItem> outstandingItems() const;
  qint64 totalOrderedQuantity() const;
  qint64 totalReceivedQuantity() const;
};

// A row of the order form's variant picker, or of its supplier picker (same reader).
struct PurchaseOrderOption {
  Id id;
  QString name;  // the catalogue display name; "#<id>" when that is empty
  std::optional<QString> sku;
  std::optional<double> lastCost;  // "last_cost_price", else "cost_price": the first above 0
  std::optional<QString> thumbnailUrl;
  std::optional<double> totalQuantity;
  std::optional<QString> availability;
  std::optional<QString> unitAbbreviation;  // `shortUnitLabel` of the base unit's abbreviation, else its name

  static PurchaseOrderOption fromJson(const Json& json);
};

struct ReplenishmentLine {
  qint64 variantId = 0;
  QString variantName;
  QString productName;
  std::optional<QString> brandName;
  std::optional<QString> sku;
  Id supplierId;
  std::optional<QString> supplierName;
  double soldQuantity = 0;
  double dailyVelocity = 0;
  double onHand = 0;
  double incoming = 0;
  double reorderPoint = 0;
  qint64 suggestedQuantity = 0;
  double costPrice = 0;
  QString reason;

  static ReplenishmentLine fromJson(const Json& json);
  // `catalogDisplayName` of brand, product and variant; fallback the variant name, else "#<variant id>".
  QString displayName() const;
  double total() const { return double(suggestedQuantity) * costPrice; }
};

struct ReplenishmentPlan {
  QList<ReplenishmentLine> lines;
  std::optional<qint64> lookbackDays;
  std::optional<qint64> coverageDays;
  std::optional<qint64> consideredCount;
  QString analyzedBy;

  // Throws `JsonTypeError` when "lines" is present and not null but not an array of objects.
  static ReplenishmentPlan fromJson(const Json& json);
  bool isEmpty() const { return lines.isEmpty(); }
};

struct ReplenishmentSuggestion {
  QString id;
  QString status;
  std::optional<ReplenishmentPlan> plan;
  std::optional<QString> error;
  std::optional<qint64> purchaseOrderId;  // the value's trimmed text form read as an integer

  // Throws as the plan does.
  static ReplenishmentSuggestion fromJson(const Json& json);
  // The settled words compared exactly, case included.
  bool isCompleted() const { return status == QStringLiteral("Completed"); }
  bool isFailed() const { return status == QStringLiteral("Failed"); }
  bool isExpired() const { return status == QStringLiteral("Expired"); }
  bool isSettled() const { return isCompleted() || isFailed() || isExpired(); }
};

}  // namespace tavoro
