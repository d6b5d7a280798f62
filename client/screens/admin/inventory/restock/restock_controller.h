#pragma once
// One restock being prepared on the restock page: its lines (`RestockItem`), supplier, reference
// code, name and notes, and, when the page was opened from a purchase order, that order. It checks
// serial numbers against quantities while the store captures them, and submits either a stock-in
// of the lines or a receipt against the order. The start, the catalogue and the look-ups by
// variant id are the stock operations' shared skeleton (`StockOperationController`).
//
// Serials count base units: a line in a unit that converts expects as many serials as its base
// quantity, and saving serials on it turns it into a base-unit line (quantity = serial count,
// cost per base unit).
#include <QDate>
#include <QHash>

#include "screens/admin/inventory/restock/restock_models.h"
#include "screens/admin/inventory/restock/restock_purchase_order.h"
#include "screens/admin/inventory/restock/stock_operation_controller.h"

namespace tavoro {

class RestockController : public StockOperationController {
  Q_OBJECT
 public:
  static inline const QString kNoItems = QStringLiteral("Please add at least one item");
  static inline const QString kNoReceiptQuantity = QStringLiteral("Enter a quantity on at least one item");
  static inline const QString kDeliveryNotRecorded = QStringLiteral("Could not record the delivery");
  // Told once when an order lists a variant on more than one outstanding line.
  static inline const QString kOrderLinesCombined =
      QStringLiteral("Order lines of the same item were combined into one line: %1");

  explicit RestockController(QObject* parent = nullptr);

  // "Restock " + the date as year-MM-dd (the year unpadded).
  static QString defaultName(const QDate& day);
  // The purchase-order picker's requests (error toast only): orders matching the keyword, and the
  // order of that id with its lines (none when the server has none).
  static QCoro::Task<QList<RestockPurchaseOrder>> searchPurchaseOrders(QPointer<QObject> context, QString keyword);
  static QCoro::Task<std::optional<RestockPurchaseOrderDetails>> fetchPurchaseOrder(QPointer<QObject> context, Id id);

  // ---- State ------------------------------------------------------------------------------------
  const QList<RestockItem>& addedItems() const { return _addedItems; }
  // Raised on every change of the lines, so views redraw only when they changed.
  int linesRevision() const { return _linesRevision; }
  const QString& name() const { return _name; }
  const QString& referenceCode() const { return _referenceCode; }
  const QString& supplierName() const { return _supplierName; }
  const QString& notes() const { return _notes; }
  const Id& selectedSupplierId() const { return _selectedSupplierId; }
  const QList<InventorySupplierOption>& suppliers() const { return _suppliers; }
  bool isLoadingSuppliers() const { return _isLoadingSuppliers; }
  bool isSubmitting() const { return _isSubmitting; }
  const Id& purchaseOrderId() const { return _purchaseOrderId; }
  const QString& purchaseOrderReference() const { return _purchaseOrderReference; }
  // Each line's order lines by variant key, in order; more than one when the order lists the
  // variant twice (the receipt then reports against each of them).
  const QHash<QString, QList<RestockOrderLineRef>>& purchaseOrderItemIds() const { return _purchaseOrderItemIds; }
  bool isReceivingPurchaseOrder() const { return !_purchaseOrderId.isNone(); }

  // ---- Fields (as passed; the callers trim) -----------------------------------------------------
  void updateName(const QString& text);
  void updateReferenceCode(const QString& text);
  void updateNotes(const QString& text);
  void updateSupplier(const Id& supplierId, const QString& supplierName);

  // ---- Lines ------------------------------------------------------------------------------------
  // A variant already on the restock replaces its line (quantities are not summed); its serials
  // stay when none are given. The variant leaves the catalogue. A variant without a key: nothing.
  void addOrUpdateItem(const Variant& variant, double costPrice, double quantity, const RestockLineUnits& units = {},
                       const QStringList& serialNumbers = {});
  // The line takes the quantity, cost and the unit values given; the rest and its serials stay.
  void updateAddedItem(const QString& variantId, double costPrice, double quantity, const RestockLineUnits& units = {});
  // The line's variant swapped (its quantity kept; the new variant's cost; no units, no serials);
  // nothing when the new variant is the line's own or another line's.
  QCoro::Task<void> replaceAddedItem(QString variantId, Variant newVariant);
  QCoro::Task<void> removeAddedItem(QString variantId);
  // The serials cleaned and stored; a non-empty list sets the quantity to its count (in the base
  // unit for a line in another unit); an empty one clears them and keeps the quantity.
  void updateAddedItemSerials(const QString& variantId, const QStringList& serials);
  std::optional<RestockItem> itemByVariantId(const QString& variantId) const;

  static QStringList parseSerialNumbersText(const QString& text);
  static QStringList normalizeSerialNumbers(const QStringList& serials);
  // With serial tracking, every line without serials or with complete ones; always true without.
  bool allSerialsValid() const;
  int mismatchedSerialLineCount() const;

  // ---- Suppliers and the purchase order ---------------------------------------------------------
  // Ignored while one runs; a failure reaches the caller.
  QCoro::Task<void> loadSuppliers(QPointer<QObject> context);
  // The order's outstanding lines (remaining quantity, the line's cost), supplier and reference.
  // A restock holds one line per variant: further outstanding lines of a variant add their
  // remaining quantity to its line and their order line to its order lines (the cost becomes
  // their average), and the user is told once.
  void loadFromPurchaseOrder(const RestockPurchaseOrderDetails& order);

  // ---- Submit -----------------------------------------------------------------------------------
  // The stock-in, or the receipt while an order is received. True once the server accepted it;
  // false for a call made while one runs (nothing is sent). Fails with a user-readable message;
  // lines and fields stay either way. Either is sent at most once: one that got no answer stays
  // submitting while the order is read again (true when it shows the receipt booked) or, for a
  // stock-in, while the open stock list is asked again, then fails as OutcomeUnknown.
  QCoro::Task<bool> submit(QPointer<QObject> context);

 protected:
  void _forEachLine(const std::function<void(const QString&, const Variant*)>& visit) const override;
  void _prepareStart() override;
  QCoro::Task<void> _loadOperationData(QPointer<QObject> context) override;

 private:
  void _linesChanged();
  int _indexOf(const QString& variantId) const;
  QCoro::Task<void> _submitStockIn(QPointer<QObject> context);
  QCoro::Task<void> _submitReceipt(QPointer<QObject> context);
  // After a submit that went out without an answer: true when the order read again shows the
  // receipt booked; a stock-in reads the open stock list again and answers false.
  QCoro::Task<bool> _bookedWithoutAnAnswer(QPointer<QObject> context);

  QList<RestockItem> _addedItems;
  int _linesRevision = 0;
  QString _name;
  QString _referenceCode;
  QString _supplierName;
  QString _notes;
  Id _selectedSupplierId;
  QList<InventorySupplierOption> _suppliers;
  bool _isLoadingSuppliers = false;
  bool _isSubmitting = false;
  Id _purchaseOrderId;
  QString _purchaseOrderReference;
  QHash<QString, QList<RestockOrderLineRef>> _purchaseOrderItemIds;
};

}  // namespace tavoro
