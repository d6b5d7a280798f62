#pragma once
// Records of the inventory module's lists and details: the shared user/variant/storage
// references, stock movements and their source documents, goods receipts, suppliers, stock counts,
// variances, transfers, fast-moving and critical-stock items; and the module's status, chip,
// money and quantity texts. All read-only.
#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"

namespace tavoro {

// ---- References -------------------------------------------------------------------------------

// The user who created, received or requested a record; empty when absent.
struct InventoryUserRef {
  Id id;
  std::optional<QString> firstName;
  std::optional<QString> lastName;

  static InventoryUserRef fromJson(const Json& json);
  // Trimmed first and last name of those not blank; "—" when both are.
  QString fullName() const;
};

// The variant a record is about, with its product, brand and category names (flat or nested
// under "product").
struct InventoryVariantRef {
  Id id;
  std::optional<QString> sku;
  std::optional<QString> name;
  std::optional<QString> productName;
  std::optional<QString> brandName;
  std::optional<QString> categoryName;

  static InventoryVariantRef fromJson(const Json& json);
  // "Brand · Category" of those not blank; none when both are.
  std::optional<QString> brandCategoryLine() const;
};

// A storage or store named in a record.
struct InventoryStorageRef {
  Id id;
  std::optional<QString> name;

  static InventoryStorageRef fromJson(const Json& json);
};

// ---- Movements --------------------------------------------------------------------------------

struct InventoryMovementListItem {
  Id id;
  std::optional<QString> movementType;
  qint64 quantity = 0;
  qint64 quantityBefore = 0;
  qint64 quantityAfter = 0;
  std::optional<QString> referenceType;
  Id referenceId;
  std::optional<QString> reference;
  std::optional<QString> referenceStatus;
  std::optional<QDateTime> createdAt;
  InventoryVariantRef variant;
  InventoryUserRef createdBy;

  static InventoryMovementListItem fromJson(const Json& json);
  QString displayTitle() const;
  // The document number, else "#" and the document id; none without either.
  std::optional<QString> referenceLabel() const;
  // "stock_in" gives "Stock In"; "Movement" when blank.
  QString typeLabel() const;
  // Whether the source document is of a kind the reference sheet can show.
  bool hasReferenceDocument() const;
};

struct InventoryMovementDetail {
  Id id;
  std::optional<QString> movementType;
  qint64 quantity = 0;
  qint64 quantityBefore = 0;
  qint64 quantityAfter = 0;
  std::optional<QString> notes;
  std::optional<QDateTime> createdAt;
  std::optional<InventoryVariantRef> variant;
  std::optional<InventoryStorageRef> storage;
  std::optional<InventoryStorageRef> store;
  std::optional<InventoryUserRef> createdBy;
  std::optional<QString> referenceType;
  std::optional<QString> reference;
  std::optional<QString> referenceStatus;

  static InventoryMovementDetail fromJson(const Json& json);
  QString typeLabel() const;
  std::optional<QString> storeName() const;
};

// A labelled value of a reference document or of one of its lines.
struct MovementReferenceField {
  QString label;
  std::optional<QString> value;
  bool isDate = false;

  static MovementReferenceField fromJson(const Json& json);
  bool hasValue() const;
};

struct MovementReferenceTotal {
  QString label;
  double value = 0;
  bool isCurrency = false;

  static MovementReferenceTotal fromJson(const Json& json);
};

struct MovementReferenceLine {
  std::optional<QString> name;
  std::optional<QString> sku;
  double quantity = 0;
  QString quantityLabel;
  std::vector<MovementReferenceField> extras;
  std::optional<double> unitPrice;
  std::optional<double> total;

  static MovementReferenceLine fromJson(const Json& json);
  QString displayName() const;
  QString quantityDisplay() const;
};

// The source document of a movement in the generic display form the server prepares.
struct MovementReferenceDocument {
  QString type;
  std::optional<QString> id;
  std::optional<QString> reference;
  std::optional<QString> title;
  std::optional<QString> status;
  std::optional<QDateTime> date;
  std::optional<QString> notes;
  bool hasAmounts = false;
  std::vector<MovementReferenceField> fields;
  std::vector<MovementReferenceTotal> totals;
  std::vector<MovementReferenceLine> items;

  static MovementReferenceDocument fromJson(const Json& json);
  QString displayReference() const;
};

// ---- Goods receipts and suppliers -------------------------------------------------------------

struct GoodsReceiptListItem {
  Id id;
  std::optional<QString> code;
  std::optional<QString> referenceCode;
  std::optional<QString> supplierName;
  qint64 totalItems = 0;
  qint64 totalQuantity = 0;
  std::optional<double> subTotal;
  std::optional<double> discountAmount;
  std::optional<double> total;
  std::optional<QDateTime> receivedAt;
  InventoryUserRef receivedBy;
  bool hasExpense = false;

  static GoodsReceiptListItem fromJson(const Json& json);
};

struct GoodsReceiptLineItem {
  Id id;
  InventoryVariantRef variant;
  qint64 quantity = 0;
  std::optional<double> unitCost;
  std::optional<QString> unitLabel;  // the variant's base unit
  std::optional<QString> batchId;
  std::optional<QString> notes;

  static GoodsReceiptLineItem fromJson(const Json& json);
};

// Read from the inner "goods_receipt" object when there is one.
struct GoodsReceiptDetail {
  Id id;
  std::optional<QString> code;
  std::optional<QString> referenceCode;
  std::optional<QString> supplierName;
  std::optional<QString> notes;
  qint64 totalItems = 0;
  qint64 totalQuantity = 0;
  std::optional<double> subTotal;
  std::optional<double> discountAmount;
  std::optional<double> total;
  std::optional<QDateTime> receivedAt;
  InventoryUserRef receivedBy;
  std::vector<GoodsReceiptLineItem> items;
  bool hasExpense = false;

  static GoodsReceiptDetail fromJson(const Json& json);
  // Sum of quantity × unit cost, a line without cost counting 0.
  double itemsSubTotal() const;
  double displaySubTotal() const;
  double displayTotal() const;
};

// Read from the inner "supplier" object when there is one.
struct SupplierDetail {
  Id id;
  std::optional<QString> name;
  std::optional<QString> email;
  std::optional<QString> phone;
  std::optional<QString> address;
  std::optional<QString> storeName;
  bool isDeleted = false;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;

  static SupplierDetail fromJson(const Json& json);
};

// ---- Stock counts and variances ---------------------------------------------------------------

struct StockCountListItem {
  Id id;
  std::optional<QString> code;
  std::optional<QString> status;
  std::optional<QString> productClassification;
  qint64 totalItems = 0;
  qint64 totalVariance = 0;
  std::optional<QDateTime> startedAt;
  std::optional<QDateTime> completedAt;
  InventoryUserRef createdBy;

  static StockCountListItem fromJson(const Json& json);
};

struct StockCountLineItem {
  Id id;
  InventoryVariantRef variant;
  qint64 systemQuantity = 0;
  qint64 countedQuantity = 0;
  qint64 variance = 0;
  std::optional<QString> notes;

  static StockCountLineItem fromJson(const Json& json);
};

// Read from the inner "stock_count" object when there is one.
struct StockCountDetail {
  Id id;
  std::optional<QString> code;
  std::optional<QString> name;
  std::optional<QString> status;
  std::optional<QString> notes;
  qint64 totalItems = 0;
  qint64 totalVariance = 0;
  std::optional<QDateTime> startedAt;
  std::optional<QDateTime> completedAt;
  std::optional<InventoryStorageRef> storage;
  std::optional<InventoryStorageRef> store;
  std::optional<InventoryUserRef> createdBy;
  std::vector<StockCountLineItem> items;

  static StockCountDetail fromJson(const Json& json);
  std::optional<QString> storeName() const;
};

struct VarianceItem {
  Id id;
  Id inventoryId;
  Id variantId;
  qint64 expectedQuantity = 0;
  qint64 countedQuantity = 0;
  qint64 difference = 0;
  std::optional<QString> stockCountReference;
  std::optional<QString> stockCountName;
  InventoryVariantRef variant;

  static VarianceItem fromJson(const Json& json);
  QString displayTitle() const;
};

// ---- Transfers --------------------------------------------------------------------------------

struct TransferListItem {
  Id id;
  std::optional<QString> reference;
  std::optional<QString> status;
  std::optional<QString> productClassification;
  qint64 totalItems = 0;
  double totalQuantity = 0;
  std::optional<QDateTime> requestedAt;
  std::optional<QDateTime> createdAt;
  std::optional<InventoryStorageRef> fromStorage;
  std::optional<InventoryStorageRef> toStorage;
  std::optional<InventoryUserRef> requestedBy;

  static TransferListItem fromJson(const Json& json);
  // "Main → Annex"; one name alone when the other is missing; "Transfer" without either.
  QString routeLabel() const;
};

struct TransferLineItem {
  Id id;
  InventoryVariantRef variant;
  double requestedQuantity = 0;
  double shippedQuantity = 0;
  double receivedQuantity = 0;
  std::optional<QString> notes;

  static TransferLineItem fromJson(const Json& json);
};

// Read from the inner "transfer" object when there is one.
struct TransferDetail {
  Id id;
  std::optional<QString> reference;
  std::optional<QString> status;
  std::optional<QString> notes;
  qint64 totalItems = 0;
  double totalQuantity = 0;
  std::optional<QDateTime> requestedAt;
  std::optional<QDateTime> createdAt;
  std::optional<InventoryStorageRef> fromStorage;
  std::optional<InventoryStorageRef> toStorage;
  std::optional<InventoryUserRef> requestedBy;
  std::optional<InventoryUserRef> approvedBy;
  std::optional<InventoryUserRef> shippedBy;
  std::optional<InventoryUserRef> receivedBy;
  std::vector<TransferLineItem> items;

  static TransferDetail fromJson(const Json& json);
  QString routeLabel() const;
};

// ---- Stock lists ------------------------------------------------------------------------------

struct FastMovingItem {
  Id variantId;
  Id productId;
  qint64 rank = 0;
  std::optional<QString> productName;
  std::optional<QString> variantName;
  std::optional<QString> sku;
  std::optional<QString> brandName;
  std::optional<QString> category;
  std::optional<QString> thumbnailUrl;
  std::optional<QString> availability;
  qint64 availableQuantity = 0;
  double totalOut = 0;
  double totalOutDisplay = 0;
  Id unitId;
  std::optional<QString> unitName;
  std::optional<QString> unitAbbreviation;
  qint64 stockIn = 0;
  qint64 stockOut = 0;

  static FastMovingItem fromJson(const Json& json);
  QString totalOutUnitLabel() const;
  QString totalOutDisplayLabel() const;
  // "12.5 kg"; the quantity alone without a unit label.
  QString totalOutWithUnit() const;
};

enum class CriticalStockSeverity { outOfStock, critical, atRisk, unknown };

// A variant listed by a stock alert notification.
struct CriticalStockItem {
  std::optional<qint64> variantId;
  std::optional<QString> productId;
  QString name;
  std::optional<QString> sku;
  CriticalStockSeverity severity = CriticalStockSeverity::unknown;
  std::optional<double> riskScore;
  QString reason;
  std::optional<QString> supplierName;
  std::optional<double> available;
  std::optional<double> daysCover;
  std::optional<double> adv;
  std::optional<double> leadTimeDays;

  static CriticalStockItem fromJson(const Json& json);
};

// ---- Texts and chips --------------------------------------------------------------------------

// "in_progress" gives "In Progress", "In Progress" gives "In progress"; "Unknown" when blank.
QString inventoryStatusLabel(const std::optional<QString>& word);
// "₱1234.50" (two decimals, no grouping); "—" for none.
QString inventoryFormatMoney(const std::optional<double>& amount);
// Whole quantities as digits, others with at most two decimals (2.456 gives 2.46, 2.50 gives 2.5).
QString inventoryQtyLabel(double quantity);

// What an inventory chip shows. A status chip is drawn as a compact status pill of its text (the
// pill takes its tone from the status palette's word table); a classification chip in its colour.
struct InventoryChip {
  enum class Kind { status, classification };
  Kind kind = Kind::status;
  QString text;
  QColor color;  // classification chips only

  bool operator==(const InventoryChip& other) const {
    return kind == other.kind && text == other.text && color == other.color;
  }
};

InventoryChip inventoryStatusChip(const std::optional<QString>& word);
// "Consumable" (purple), "For Sale" or the trimmed word (teal); none for a blank word.
std::optional<InventoryChip> inventoryClassificationChip(const std::optional<QString>& word);
// The chips at the end of a list card, classification first; empty for nothing to show. The
// classification shows only with the supplies module.
std::vector<InventoryChip> inventoryListTrailingChips(const std::optional<QString>& status,
                                                      const std::optional<QString>& classification,
                                                      bool hasSuppliesModule);
// As above, with the signed-in store's supplies module.
std::vector<InventoryChip> inventoryListTrailingChips(const std::optional<QString>& status,
                                                      const std::optional<QString>& classification);

}  // namespace tavoro
