/*
 * Keeps the state of one restock and notifies its views after each edit. Lines are held one per
 * variant and found by variant key; the same key links them to the order lines they came from when
 * a purchase order is loaded. Submitting sends either a stock-in or, once an order is loaded, a
 * receipt against it, and a receipt left without an answer is checked by comparing the order's
 * outstanding total before and after. Coroutines that use members after a wait first check that
 * the controller still exists.
 */
#include "screens/admin/inventory/restock/restock_controller.h"

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_response.h"
#include "app/services/user_messages.h"
#include "screens/admin/inventory/inventory_controller.h"
#include "screens/admin/inventory/restock/restock_api.h"
#include "screens/admin/inventory/stock_operation_rules.h"

namespace tavoro {

RestockController::RestockController(QObject* parent) : StockOperationController(StockOperationTraits::restock(), parent) {}

QString RestockController::defaultName(const QDate& day) {
  // Month and day are filled to two digits, so month 3 appears as "03".
  return QStringLiteral("Restock %1-%2-%3")
      .arg(day.year())
      .arg(day.month(), 2, 10, QLatin1Char('0'))
      .arg(day.day(), 2, 10, QLatin1Char('0'));
}

// Lets the shared base class walk the lines without knowing RestockItem. The Variant pointer
// points into _addedItems, so a visitor must not keep it beyond the visit or change the list
// meanwhile.
void RestockController::_forEachLine(const std::function<void(const QString&, const Variant*)>& visit) const {
  for (const RestockItem& line : _addedItems) visit(line.variantId(), &line.variant);
}

void RestockController::_prepareStart() {
  // A name of spaces only counts as missing; any other name is left alone.
  if (_name.trimmed().isEmpty()) _name = defaultName(QDate::currentDate());
}

QCoro::Task<void> RestockController::_loadOperationData(QPointer<QObject> context) {
  co_await loadSuppliers(std::move(context));
}

// Every change to _addedItems must end here. The revision rises before the notification, so a
// listener that compares revisions sees the new number; edits of plain fields emit without raising
// it.
void RestockController::_linesChanged() {
  ++_linesRevision;
  _emitChanged();
}

// Returns the first match or -1. One match is enough because the list holds a variant at most
// once, a rule that adding, replacing and loading an order all keep.
int RestockController::_indexOf(const QString& variantId) const {
  for (int i = 0; i < _addedItems.size(); ++i) {
    if (_addedItems.at(i).variantId() == variantId) return i;
  }
  return -1;
}

// ---- Fields ---------------------------------------------------------------------------------------

void RestockController::updateName(const QString& text) {
  _name = text;
  _emitChanged();
}

void RestockController::updateReferenceCode(const QString& text) {
  _referenceCode = text;
  _emitChanged();
}

void RestockController::updateNotes(const QString& text) {
  _notes = text;
  _emitChanged();
}

void RestockController::updateSupplier(const Id& supplierId, const QString& supplierName) {
  _selectedSupplierId = supplierId;
  _supplierName = supplierName;
  _emitChanged();
}

// ---- Lines ----------------------------------------------------------------------------------------

std::optional<RestockItem> RestockController::itemByVariantId(const QString& variantId) const {
  // The caller gets a copy; changing it does not change the restock.
  const int at = _indexOf(variantId);
  if (at < 0) return std::nullopt;
  return _addedItems.at(at);
}

void RestockController::addOrUpdateItem(const Variant& variant, double costPrice, double quantity,
                                        const RestockLineUnits& units, const QStringList& serialNumbers) {
  const QString key = stockOperationVariantKey(variant.id);
  if (key.isEmpty()) return;
  const int at = _indexOf(key);
  // The line is built from nothing, so units that are not passed end up empty even if the replaced
  // line had them. updateAddedItem copies the old line instead.
  RestockItem line;
  line.variant = variant;
  line.quantity = quantity;
  line.costPrice = costPrice;
  line.unitId = units.unitId.value_or(Id());
  line.baseUnitId = units.baseUnitId.value_or(Id());
  line.unitLabel = units.unitLabel;
  line.baseUnitLabel = units.baseUnitLabel;
  line.variantUnits = units.variantUnits.value_or(VariantUnits());
  if (!serialNumbers.isEmpty()) {
    // The old serials are kept even if the quantity changes; allSerialsValid shows whether they
    // still fit.
    line.serialNumbers = serialNumbers;
  } else if (at >= 0) {
    line.serialNumbers = _addedItems.at(at).serialNumbers;
  }
  // Done before _linesChanged, so listeners find the variant among the lines and no longer in the
  // catalogue.
  _removeFromCatalog(key);
  if (at >= 0) {
    _addedItems[at] = std::move(line);
  } else {
    _addedItems << std::move(line);
  }
  _linesChanged();
}

void RestockController::updateAddedItem(const QString& variantId, double costPrice, double quantity,
                                        const RestockLineUnits& units) {
  const int at = _indexOf(variantId);
  if (at < 0) return;
  _addedItems[at] = _addedItems.at(at).copyWith(quantity, costPrice, units);
  _linesChanged();
}

QCoro::Task<void> RestockController::replaceAddedItem(QString variantId, Variant newVariant) {
  const QString key = stockOperationVariantKey(newVariant.id);
  // Refusing a variant that another line holds keeps one line per variant, which _indexOf depends
  // on.
  if (key.isEmpty() || key == variantId || _indexOf(key) >= 0) co_return;
  const int at = _indexOf(variantId);
  if (at < 0) co_return;
  RestockItem line;
  line.variant = newVariant;
  line.quantity = _addedItems.at(at).quantity;
  // A variant without a cost price starts at 0, not at the old line's cost.
  line.costPrice = newVariant.costPrice.value_or(0);
  _addedItems[at] = std::move(line);
  _removeFromCatalog(key);
  _linesChanged();
  // Comes last, when the old variant is no longer on a line. No member is used here after the
  // wait, so there is no check that the controller still exists.
  co_await _returnToCatalog();
}

QCoro::Task<void> RestockController::removeAddedItem(QString variantId) {
  const int at = _indexOf(variantId);
  if (at < 0) co_return;
  _addedItems.removeAt(at);
  _linesChanged();
  co_await _returnToCatalog();
}

void RestockController::updateAddedItemSerials(const QString& variantId, const QStringList& serials) {
  const int at = _indexOf(variantId);
  if (at < 0) return;
  const QStringList cleaned = normalizeSerialNumbers(serials);
  const RestockItem& line = _addedItems.at(at);
  // An empty list passes the current quantity back in, so clearing serials does not turn the line
  // into a quantity of 0.
  if (cleaned.isEmpty()) {
    _addedItems[at] = line.copyWith(line.quantity, std::nullopt, {}, QStringList());
  } else if (line.isInOtherUnit()) {
    // One serial per base unit: the line becomes so many base units at the base unit's cost.
    RestockLineUnits base;
    // The variant's own unit stands in when the line names no base unit.
    base.unitId = line.baseUnitId.isNone() ? line.variant.unitId : line.baseUnitId;
    base.unitLabel = line.baseUnitLabel;
    _addedItems[at] = line.copyWith(double(cleaned.size()), line.baseCostPrice(), base, cleaned);
  } else {
    // Here the unit already matches the serials: 3 serials make the quantity 3, whatever it was
    // before.
    _addedItems[at] = line.copyWith(double(cleaned.size()), std::nullopt, {}, cleaned);
  }
  _linesChanged();
}

// The tavoro:: qualifier selects the free function; without it the name would resolve to this
// member, which would call itself without end. The same holds for normalizeSerialNumbers below.
QStringList RestockController::parseSerialNumbersText(const QString& text) { return tavoro::parseSerialNumbersText(text); }

QStringList RestockController::normalizeSerialNumbers(const QStringList& serials) {
  return tavoro::normalizeSerialNumbers(serials);
}

bool RestockController::allSerialsValid() const {
  // A restock without lines also passes here; submit rejects that case itself.
  if (!serializedInventory()) return true;
  return std::all_of(_addedItems.begin(), _addedItems.end(), [](const RestockItem& line) { return line.hasValidSerials(); });
}

int RestockController::mismatchedSerialLineCount() const {
  if (!serializedInventory()) return 0;
  return int(std::count_if(_addedItems.begin(), _addedItems.end(),
                           [](const RestockItem& line) { return line.hasMismatchedSerials(); }));
}

// ---- Suppliers and the purchase order -------------------------------------------------------------

QCoro::Task<void> RestockController::loadSuppliers(QPointer<QObject> context) {
  // The controller can be destroyed while the request runs, so this pointer is checked before any
  // member is touched again.
  QPointer<RestockController> self{this};
  if (_isLoadingSuppliers) co_return;
  _isLoadingSuppliers = true;
  _emitChanged();
  QList<InventorySupplierOption> options;
  // The failure is held back until the loading flag is cleared and listeners are told; otherwise
  // the flag would stay set and block each later load. The previous supplier list remains after a
  // failure.
  std::exception_ptr failure;
  try {
    options = co_await RestockApi::getSuppliers(std::move(context));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  _isLoadingSuppliers = false;
  if (!failure) {
    _suppliers = std::move(options);
    // A supplier may have been selected by id alone. Its name is filled in from the loaded
    // options, but a name already present is not overwritten.
    if (!_selectedSupplierId.isNone() && _supplierName.trimmed().isEmpty()) {
      for (const InventorySupplierOption& option : _suppliers) {
        if (option.id == _selectedSupplierId) {
          _supplierName = option.name;
          break;
        }
      }
    }
  }
  _emitChanged();
  if (failure) std::rethrow_exception(failure);
}

void RestockController::loadFromPurchaseOrder(const RestockPurchaseOrderDetails& order) {
  // Lines and order-line references are cleared together because the receipt matches them by
  // variant key; leftovers of an earlier order would be reported against this one.
  _addedItems.clear();
  _purchaseOrderItemIds.clear();
  QStringList combined;
  for (const RestockPurchaseOrderItem& orderLine : order.outstandingItems()) {
    const QString key = stockOperationVariantKey(orderLine.variantId);
    if (key.isEmpty()) continue;  // no variant to receive into
    const double remaining = double(orderLine.remainingQuantity());
    QList<RestockOrderLineRef>& refs = _purchaseOrderItemIds[key];
    refs << RestockOrderLineRef{orderLine.id, remaining, orderLine.costPrice};
    // A second reference under a key means an earlier pass already created the line, so _indexOf
    // finds it. Order lines with 4 and 6 remaining become one line of 10. The cost is worked out
    // again from all references, not from the line's running average.
    if (refs.size() > 1) {
      const int at = _indexOf(key);
      RestockItem& line = _addedItems[at];
      line.quantity += remaining;
      line.costPrice = restockOrderLinesCost(refs);
      const QString label = line.productName();
      if (!combined.contains(label)) combined << label;
      continue;
    }
    RestockItem line;
    line.variant = *orderLine.variant;
    // The line's key is the order line's variant, so the receipt finds its order line.
    line.variant.id = orderLine.variantId;
    line.quantity = remaining;
    line.costPrice = orderLine.costPrice;
    _addedItems << std::move(line);
  }
  // From here on isReceivingPurchaseOrder() is true, and submit sends a receipt instead of a
  // stock-in.
  _purchaseOrderId = order.id;
  _purchaseOrderReference = order.reference;
  // Supplier and reference code are replaced only where the order has them, so entries made
  // earlier survive an order without them.
  if (!order.supplierId.isNone()) updateSupplier(order.supplierId, order.supplierName);
  if (!order.reference.isEmpty()) updateReferenceCode(order.reference);
  _linesChanged();
  if (!combined.isEmpty()) UserMessages::normal(kOrderLinesCombined.arg(combined.join(QStringLiteral(", "))));
}

// ---- Submit ---------------------------------------------------------------------------------------

QCoro::Task<bool> RestockController::submit(QPointer<QObject> context) {
  QPointer<RestockController> self{this};
  // A second call while one runs sends nothing (a create reaches the server at most once).
  if (_isSubmitting) co_return false;
  // Thrown before the busy flag is set, so there is nothing to undo.
  if (_addedItems.isEmpty()) throw ApiException(kNoItems);
  _isSubmitting = true;
  _emitChanged();
  std::exception_ptr failure;
  // Remembered in a flag because C++ does not allow co_await inside a catch handler; the read-back
  // has to wait until the handlers are left.
  bool outcomeUnknown = false;
  try {
    if (isReceivingPurchaseOrder()) {
      co_await _submitReceipt(context);
    } else {
      co_await _submitStockIn(context);
    }
  } catch (const OutcomeUnknown&) {
    failure = std::current_exception();
    outcomeUnknown = true;
  } catch (...) {
    failure = std::current_exception();
  }
  // The page is gone: the result still reaches the awaiting caller, but the read-back is skipped
  // because it needs this object's members.
  if (!self) {
    if (failure) std::rethrow_exception(failure);
    co_return true;
  }
  // Sent, and no answer came: what the server holds is read again before the submit is offered
  // again (it stays busy meanwhile). An order whose outstanding quantities fell took the receipt.
  if (outcomeUnknown && co_await _bookedWithoutAnAnswer(context)) failure = nullptr;
  // The controller can also disappear during the read-back; the caller then gets true if the
  // receipt proved booked and false otherwise.
  if (!self) co_return !failure;
  // Busy ends before the failure is rethrown, so the page can offer the submit again.
  _isSubmitting = false;
  _emitChanged();
  if (failure) std::rethrow_exception(failure);
  co_return true;
}

QCoro::Task<void> RestockController::_submitStockIn(QPointer<QObject> context) {
  RestockStockInFields fields;
  fields.supplierId = _selectedSupplierId;
  fields.referenceCode = _referenceCode;
  fields.notes = _notes;
  fields.serializedInventory = serializedInventory();
  // The body is complete before the wait, so edits made while the request runs do not change what
  // is sent.
  Json body = restockStockInBody(_addedItems, fields);
  co_await RestockApi::stockIn(std::move(context), std::move(body));
}

QCoro::Task<void> RestockController::_submitReceipt(QPointer<QObject> context) {
  Json items = restockReceiptItems(_addedItems, _purchaseOrderItemIds);
  // No request has gone out at this point, so submit treats this as a plain failure and reads
  // nothing back.
  if (items.empty()) throw ApiException(kNoReceiptQuantity);
  Id order = _purchaseOrderId;
  const bool accepted = co_await RestockApi::receivePurchaseOrder(std::move(context), std::move(order), std::move(items));
  // Without this, a call that ended with no result would be reported by submit as a recorded
  // delivery.
  if (!accepted) throw ApiException(kDeliveryNotRecorded);
}

QCoro::Task<bool> RestockController::_bookedWithoutAnAnswer(QPointer<QObject> context) {
  if (!isReceivingPurchaseOrder()) {
    // A stock-in leaves no record to read back here; the open stock list is read again.
    InventoryController::refreshOpenList();
    co_return false;
  }
  // Summed before the wait, from the quantities noted when the order was loaded. After the wait
  // only locals are used, since the controller may be gone by then.
  double outstandingBefore = 0;
  for (const QList<RestockOrderLineRef>& refs : std::as_const(_purchaseOrderItemIds))
    for (const RestockOrderLineRef& ref : refs) outstandingBefore += ref.remainingQuantity;
  std::optional<RestockPurchaseOrderDetails> order;
  try {
    order = co_await RestockApi::getPurchaseOrder(context, _purchaseOrderId);
  } catch (...) {
    // A failed read proves nothing about the receipt, so it is only logged and submit's original
    // unknown-outcome error reaches the caller.
    logCaught(QStringLiteral("reading a purchase order again after a receipt without an answer"));
    co_return false;
  }
  if (!order) co_return false;
  double outstandingNow = 0;
  for (const RestockPurchaseOrderItem& line : order->outstandingItems()) outstandingNow += double(line.remainingQuantity());
  // With 10 outstanding before, 6 now means booked and 10 means not shown as booked. A fully
  // received order has no outstanding lines, totals 0 and so counts as booked too.
  co_return outstandingNow < outstandingBefore;
}

QCoro::Task<QList<RestockPurchaseOrder>> RestockController::searchPurchaseOrders(QPointer<QObject> context,
                                                                                QString keyword) {
  // Hands on the API's task directly instead of being a coroutine itself; failures reach whoever
  // awaits it.
  return RestockApi::searchPurchaseOrders(std::move(context), std::move(keyword));
}

QCoro::Task<std::optional<RestockPurchaseOrderDetails>> RestockController::fetchPurchaseOrder(QPointer<QObject> context,
                                                                                             Id id) {
  return RestockApi::getPurchaseOrder(std::move(context), std::move(id));
}

}  // namespace tavoro
