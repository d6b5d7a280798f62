/*
 * Holds one chosen goods receipt and the draft lines taken from it, and turns them into a create
 * request. selectReceipt loads the receipt and empties the draft, addReceiptItem and the edit
 * methods change the lines, and submit sends _body once _firstProblem finds nothing wrong. Loading
 * and picking both suspend, so two counters guard against late answers: the number from _beginLoad
 * for receipts, and _receiptNumber for the serial picker. Changes to the lines are announced
 * through draftLinesChanged.
 */
#include "screens/admin/create_return/create_supplier_return_controller.h"

#include <cmath>

#include "app/helpers/error_text.h"
#include "screens/admin/supplier_returns/supplier_returns_api.h"
#include "screens/admin/supplier_returns/widgets/supplier_return_serial_pick_sheet.h"

namespace tavoro {

namespace {

bool supplierDraftContains(const QList<Id>& ids, const Id& id) {
  for (const Id& known : ids)
    if (known == id) return true;
  return false;
}

}  // namespace

CreateSupplierReturnController::CreateSupplierReturnController(QObject* parent)
    : ReturnDraftController(parent),
      // A lambda, as the picker is a widget too and `&…::show` would also name QWidget::show.
      serialPicker([](auto... args) { return SupplierReturnSerialPickSheet::show(std::move(args)...); }) {}

// A line with 5 returnable is listed while the draft holds 3 of it and drops out at 5. Without a
// receipt the list is empty.
std::vector<SupplierReturnReceiptItem> CreateSupplierReturnController::eligibleReceiptItems() const {
  std::vector<SupplierReturnReceiptItem> eligible;
  if (!_selectedReceipt) return eligible;
  for (const SupplierReturnReceiptItem& item : _selectedReceipt->items)
    if (!item.isReturned && returnDraftHasId(item.id) && item.returnableQuantity > 0 &&
        _draftQtyForItem(item.id) < item.returnableQuantity)
      eligible.push_back(item);
  return eligible;
}

QCoro::Task<void> CreateSupplierReturnController::selectReceipt(QPointer<QWidget> context,
                                                                SupplierReturnReceiptOption option) {
  // Kept before the request starts, so retryLoad can repeat a choice whose load failed.
  _lastAsked = option;
  QPointer<CreateSupplierReturnController> self{this};
  const int load = _beginLoad();
  // Raised before the request, not after it, so a picker still open for the previous receipt is
  // out of date at once.
  ++_receiptNumber;
  std::optional<SupplierReturnReceipt> receipt;
  try {
    receipt = co_await SupplierReturnsApi::getGoodsReceiptById(QPointer<QObject>(context.data()), option.id);
  } catch (...) {
    // The REST client has shown the failure; it reads as no receipt.
    receipt.reset();
  }
  // If receipt B is chosen while A is loading, A's answer stops here. It also leaves the loading
  // state alone, which now belongs to B.
  if (!self || !_isLatestLoad(load)) co_return;
  _selectedReceipt = std::move(receipt);
  _setLoadError(_selectedReceipt ? std::nullopt : std::optional<QString>(kLoadFailed));
  emit selectedReceiptChanged(_selectedReceipt);
  _draftLines.clear();
  emit draftLinesChanged();
  _setLoading(false);
}

double CreateSupplierReturnController::_draftQtyForItem(const Id& goodsReceiptItemId) const {
  double sum = 0;
  for (const SupplierReturnDraftLine& line : _draftLines)
    if (line.goodsReceiptItemId == goodsReceiptItemId) sum += line.quantity;
  return sum;
}

// Passed to the picker as serials to leave out, so one already in the draft is not offered again
// for another line.
QList<Id> CreateSupplierReturnController::_draftSerialIds() const {
  QList<Id> ids;
  for (const SupplierReturnDraftLine& line : _draftLines)
    for (const SupplierReturnSerialSelection& serial : line.serials)
      if (!serial.serialNumberId.isNone() && !supplierDraftContains(ids, serial.serialNumberId))
        ids.append(serial.serialNumberId);
  return ids;
}

// The pointer leads into _draftLines and holds only until that list changes, so it must be looked
// up again after a wait.
SupplierReturnDraftLine* CreateSupplierReturnController::_firstLine(const Id& goodsReceiptItemId) {
  for (SupplierReturnDraftLine& line : _draftLines)
    if (line.goodsReceiptItemId == goodsReceiptItemId) return &line;
  return nullptr;
}

SupplierReturnDraftLine* CreateSupplierReturnController::_firstSerializedLine(const Id& goodsReceiptItemId) {
  for (SupplierReturnDraftLine& line : _draftLines)
    if (line.goodsReceiptItemId == goodsReceiptItemId && line.isSerialized) return &line;
  return nullptr;
}

QCoro::Task<bool> CreateSupplierReturnController::addReceiptItem(QPointer<QWidget> context,
                                                                 SupplierReturnReceiptItem item) {
  QPointer<CreateSupplierReturnController> self{this};
  if (!returnDraftHasId(item.id) || item.isReturned || item.returnableQuantity <= 0) co_return false;
  // With 5 returnable and 2 already in the draft, 3 remain, and that also limits how many serials
  // the picker may take.
  const double remaining = item.returnableQuantity - _draftQtyForItem(item.id);
  if (remaining <= 0) co_return false;
  // A plain item gets a single draft line; adding it again is refused, and its quantity is changed
  // through updateDraftQty instead.
  for (const SupplierReturnDraftLine& line : _draftLines)
    if (line.goodsReceiptItemId == item.id && !line.isSerialized) co_return false;

  QList<SupplierReturnSerialSelection> picked;
  if (item.requiresSerial()) {
    const int receipt = _receiptNumber;
    // A copy kept in the coroutine, so the callable stays alive while the picker is open even if
    // the member is replaced or the controller destroyed. An empty one is refused because calling
    // it would throw.
    const SerialPicker pick = serialPicker;
    if (!pick) co_return false;
    const std::optional<QList<SupplierReturnSerialSelection>> answer =
        co_await pick(context, _draftSerialIds(), item.id, item.displayName(), returnDraftPickLimit(remaining), {});
    // An answer for a receipt no longer shown (or a controller gone) has nothing to go into.
    if (!self || receipt != _receiptNumber) co_return false;
    if (!answer || answer->isEmpty()) co_return false;
    picked = *answer;
  }

  // Further serials join the item's existing line, so its condition and quantity stay in one
  // place. Plain items arrive with nothing picked and take the other branch.
  if (SupplierReturnDraftLine* existing = _firstSerializedLine(item.id); existing && !picked.isEmpty()) {
    existing->serials.append(picked);
    // Worked out from the full serial count after the append, not added to the old quantity.
    existing->quantity = existing->quantityForSerials(existing->serials.size());
    if (!existing->condition) existing->condition = kSellable;
  } else {
    SupplierReturnDraftLine line = SupplierReturnDraftLine::fromReceiptItem(item, picked);
    line.condition = kSellable;
    _draftLines.append(std::move(line));
  }
  emit draftLinesChanged();
  co_return true;
}

QCoro::Task<void> CreateSupplierReturnController::addAllEligibleItems(QPointer<QWidget> context) {
  QPointer<CreateSupplierReturnController> self{this};
  // Worked out once before the first add, since each line added changes the draft that eligibility
  // is counted from.
  const std::vector<SupplierReturnReceiptItem> snapshot = eligibleReceiptItems();
  for (const SupplierReturnReceiptItem& item : snapshot) {
    co_await addReceiptItem(context, item);
    // The controller may have been destroyed during the wait, and the next call would use it.
    if (!self) co_return;
  }
}

void CreateSupplierReturnController::updateDraftQty(const Id& goodsReceiptItemId, double quantity) {
  SupplierReturnDraftLine* line = _firstLine(goodsReceiptItemId);
  if (!line) return;
  // A serialized line ignores the typed value, as its quantity comes from its serials. The signal
  // below is still sent, so listeners read the quantity that stands.
  if (!line->isSerialized) {
    if (const std::optional<double> clamped = returnDraftClampQuantity(quantity, line->maxQuantity))
      line->quantity = *clamped;
  }
  emit draftLinesChanged();
}

void CreateSupplierReturnController::updateDraftCondition(const Id& goodsReceiptItemId, const QString& condition) {
  SupplierReturnDraftLine* line = _firstLine(goodsReceiptItemId);
  if (!line) return;
  line->condition = condition;
  emit draftLinesChanged();
}

QCoro::Task<void> CreateSupplierReturnController::editDraftSerials(QPointer<QWidget> context, Id goodsReceiptItemId) {
  QPointer<CreateSupplierReturnController> self{this};
  const SupplierReturnDraftLine* line = _firstLine(goodsReceiptItemId);
  if (!line || !line->isSerialized || !returnDraftHasId(line->goodsReceiptItemId)) co_return;
  // The line's whole bound rather than what remains, because the answer replaces the current
  // serials instead of adding to them.
  const int limit = returnDraftPickLimit(line->maxQuantity);
  // The line's own serials are taken out of the exclusions so they can stay ticked. If this line
  // holds A and B and another holds C, only C is left out.
  QList<Id> excluded;
  for (const Id& id : _draftSerialIds()) {
    bool own = false;
    for (const SupplierReturnSerialSelection& serial : line->serials) own = own || serial.serialNumberId == id;
    if (!own) excluded.append(id);
  }
  const int receipt = _receiptNumber;
  const SerialPicker pick = serialPicker;
  if (!pick) co_return;
  const std::optional<QList<SupplierReturnSerialSelection>> answer =
      co_await pick(context, excluded, line->goodsReceiptItemId, line->productName, limit, line->serials);
  // Only a missing answer stops here; an empty list goes on and clears the serials.
  if (!self || receipt != _receiptNumber || !answer) co_return;
  // Found again: the list may have changed while the picker was open.
  SupplierReturnDraftLine* edited = _firstLine(goodsReceiptItemId);
  if (!edited || !edited->isSerialized) co_return;
  edited->serials = *answer;
  // After an empty answer the line stays in the draft without serials, and _firstProblem refuses
  // to send it until some are picked.
  edited->quantity = edited->quantityForSerials(edited->serials.size());
  emit draftLinesChanged();
}

void CreateSupplierReturnController::removeDraftLine(const Id& goodsReceiptItemId) {
  const qsizetype removed = _draftLines.removeIf(
      [&](const SupplierReturnDraftLine& line) { return line.goodsReceiptItemId == goodsReceiptItemId; });
  if (removed > 0) emit draftLinesChanged();
}

double CreateSupplierReturnController::draftTotal() const {
  double total = 0;
  // Two lines of 4 at 2.50 and 1 at 10 give 20.
  for (const SupplierReturnDraftLine& line : _draftLines) total += line.costPrice * line.quantity;
  return total;
}

// Returns the first problem in a fixed order: receipt, lines, reason, conditions, serials. Each
// check covers all lines before the next begins, so a missing condition on the last line is
// reported before missing serials on the first.
std::optional<QString> CreateSupplierReturnController::_firstProblem() const {
  if (!_selectedReceipt || !returnDraftHasId(_selectedReceipt->id)) return kNoReceipt;
  if (_draftLines.isEmpty()) return kNoItems;
  if (reason().trimmed().isEmpty()) return kReasonRequired;
  for (const SupplierReturnDraftLine& line : _draftLines)
    if (!line.condition || line.condition->trimmed().isEmpty()) return kConditionRequired;
  // The quantity is a double, so it is rounded to a whole number before being compared with the
  // serial count: 3 serials match 3.0, while 2 are refused.
  for (const SupplierReturnDraftLine& line : _draftLines)
    if (line.isSerialized && (line.serials.isEmpty() || line.serials.size() != std::llround(line.quantity)))
      return kSerialsRequired;
  return std::nullopt;
}

Json CreateSupplierReturnController::_body() const {
  Json body = Json::object();
  if (!_selectedReceipt) return body;
  const SupplierReturnReceipt& receipt = *_selectedReceipt;
  body["goods_receipt_id"] = receipt.id.toJson();
  // The id inside the nested supplier wins, and the receipt's own supplierId is the fallback. The
  // purchase order follows the same rule, and a key is left out when neither source has an id.
  const Id supplier = receipt.supplier && returnDraftHasId(receipt.supplier->id) ? receipt.supplier->id : receipt.supplierId;
  if (returnDraftHasId(supplier)) body["supplier_id"] = supplier.toJson();
  const Id purchaseOrder =
      receipt.purchaseOrder && returnDraftHasId(receipt.purchaseOrder->id) ? receipt.purchaseOrder->id : receipt.purchaseOrderId;
  if (returnDraftHasId(purchaseOrder)) body["purchase_order_id"] = purchaseOrder.toJson();
  if (returnDraftHasId(receipt.storageId)) body["storage_id"] = receipt.storageId.toJson();
  _putDateAndReason(body);
  _putNotes(body);
  Json items = Json::array();
  // toPayloadItems returns a list, so one draft line may add several entries to the request.
  for (const SupplierReturnDraftLine& line : _draftLines)
    for (Json& item : line.toPayloadItems()) items.push_back(std::move(item));
  body["items"] = std::move(items);
  return body;
}

QCoro::Task<ReturnWrite<SupplierReturn>> CreateSupplierReturnController::submit(QPointer<QWidget> context) {
  if (isSubmitting()) co_return ReturnWrite<SupplierReturn>{};  // one create per return
  if (_refuse(context, _firstProblem())) co_return ReturnWrite<SupplierReturn>{};
  // The body is built before sending starts, so edits made to the draft while the request runs do
  // not reach it.
  co_return co_await _send<SupplierReturn>(context, _body(), &SupplierReturnsApi::createReturnWrite);
}

QCoro::Task<void> CreateSupplierReturnController::_readSourceAgain(QPointer<QWidget> context) {
  QPointer<CreateSupplierReturnController> self{this};
  if (!_selectedReceipt || !returnDraftHasId(_selectedReceipt->id)) co_return;
  // Copied, because another choice may replace _selectedReceipt while the request is running.
  const Id id = _selectedReceipt->id;
  // Shares the load number with selectReceipt, so a newer choice overrides this reading.
  // _receiptNumber is not raised: the receipt is the same one, and an open picker's answer still
  // applies.
  const int load = _beginLoad();
  std::optional<SupplierReturnReceipt> fresh;
  try {
    fresh = co_await SupplierReturnsApi::getGoodsReceiptById(QPointer<QObject>(context.data()), id);
  } catch (...) {
    // Toasted by the REST client; the source shown stays.
    logCaught(QStringLiteral("reading a return's source again"));
  }
  if (!self || !_isLatestLoad(load)) co_return;
  if (fresh) {
    // What the server now holds (lines returned meanwhile show as such); the draft is kept.
    _selectedReceipt = std::move(fresh);
    emit selectedReceiptChanged(_selectedReceipt);
    // The lines themselves are unchanged, but the fresh receipt may alter which items can still be
    // added.
    emit draftLinesChanged();
  }
  _setLoading(false);
}

QCoro::Task<void> CreateSupplierReturnController::retryLoad(QPointer<QWidget> context) {
  if (!_lastAsked) co_return;
  // Goes through the normal selection, so a retry also empties the draft. The option is passed as
  // a copy, which lets selectReceipt assign _lastAsked again without touching its own argument.
  co_await selectReceipt(std::move(context), *_lastAsked);
}

}  // namespace tavoro
