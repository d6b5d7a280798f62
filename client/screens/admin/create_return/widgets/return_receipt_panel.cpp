/*
 * Turns the goods receipt selected in the supplier return controller into the view that the shared
 * source panel shows, and passes presses on to the screen's callbacks. When the receipt, the
 * draft, the loading state or the load error changes, the base's rebuild calls _build, which reads
 * everything afresh from the controller. Rows are pushed in the order of the receipt's items, one
 * for each, so the row number that reaches _returnLine is also an index into those items.
 */
#include "screens/admin/create_return/widgets/return_receipt_panel.h"

#include "shared/helpers/format_helper.h"

#include <QHash>

namespace tavoro {

namespace {

// Blank text counts as missing: "  " and no value both come back empty, so callers can use
// value_or for the fallback.
std::optional<QString> rrpFilled(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

std::vector<ReturnSourceDetail> rrpDetails(const SupplierReturnReceipt& receipt) {
  std::vector<ReturnSourceDetail> rows;
  rows.push_back({QStringLiteral("Date"), FormatHelper::dateTime(receipt.receivedAt ? receipt.receivedAt : receipt.createdAt), {}});
  rows.push_back({QStringLiteral("Supplier"),
                  receipt.supplier ? rrpFilled(receipt.supplier->name).value_or(QStringLiteral("—")) : QStringLiteral("—"), {}});
  // The order and notes rows are left out when they have no text, while supplier and total stay,
  // with a dash or a zero amount.
  if (receipt.purchaseOrder)
    if (const auto reference = rrpFilled(receipt.purchaseOrder->reference))
      rows.push_back({QStringLiteral("PO"), *reference, {}});
  rows.push_back({QStringLiteral("Total"), FormatHelper::currency(receipt.total.value_or(0)), {}});
  if (const auto notes = rrpFilled(receipt.notes)) rows.push_back({QStringLiteral("Notes"), *notes, {}});
  return rows;
}

}  // namespace

double ReturnReceiptPanel::_rowQuantity(const SupplierReturnReceiptItem& item) {
  return item.returnableQuantity > 0 ? item.returnableQuantity : item.quantity;
}

ReturnReceiptPanel::ReturnReceiptPanel(CreateSupplierReturnController* controller, ReturnItem onReturnItem, ReturnAll onReturnAll, QWidget* parent)
    : ReturnSourcePanelBase(controller, parent), _controller(controller), _onReturnItem(std::move(onReturnItem)), _onReturnAll(std::move(onReturnAll)) {
  setObjectName(QStringLiteral("return_receipt_panel"));
  connect(_controller, &CreateSupplierReturnController::selectedReceiptChanged, this, [this] { _rebuild(); });
  // The base constructor cannot do this first build: while it runs, a virtual call does not reach
  // this class's _build, and _controller is not yet set.
  _rebuild();
}

ReturnSourceView ReturnReceiptPanel::_build() const {
  const std::optional<SupplierReturnReceipt>& receipt = _controller->selectedReceipt();
  if (!receipt) return _noSourceView(*_controller, QStringLiteral("No receipt selected"),
                                      QStringLiteral("Go back and choose a goods receipt to continue."));
  ReturnSourceView view;
  view.kind = ReturnSourceView::Kind::document;
  view.title = receipt->referenceDisplay();
  view.status = rrpFilled(receipt->status).value_or(QStringLiteral("Unknown"));
  view.details = rrpDetails(*receipt);
  view.noLinesText = QStringLiteral("This goods receipt has no items.");
  view.allReturnedText = QStringLiteral("All items on this receipt have already been returned.");
  view.eligible = int(_controller->eligibleReceiptItems().size());

  // Several draft lines may name the same receipt item, so their quantities are summed: lines of 2
  // and 1 give 3. Draft lines without an id cannot be matched and are left out.
  QHash<QString, double> drafted;
  for (const SupplierReturnDraftLine& line : _controller->draftLines())
    if (returnDraftHasId(line.goodsReceiptItemId)) drafted[line.goodsReceiptItemId.toText()] += line.quantity;

  int place = 0;
  for (const SupplierReturnReceiptItem& item : receipt->items) {
    const bool hasId = returnDraftHasId(item.id);
    const double draftedQuantity = hasId ? drafted.value(item.id.toText(), 0.0) : 0.0;
    // Fully drafted. A line with nothing left to return is "Added" only once something of it is
    // in the draft: one never moved there is not tagged.
    const bool inDraft = draftedQuantity > 0 && draftedQuantity >= item.returnableQuantity;
    // Counted whether or not the line is drafted. The added count takes the fully drafted part of
    // these, so it cannot exceed returnable.
    const bool returnable = !item.isReturned && hasId && item.returnableQuantity > 0;
    view.returnable += returnable;
    view.added += returnable && inDraft;

    const double quantity = _rowQuantity(item);
    ReturnSourceLineRow row;
    // The list tells lines apart by this key. An item without an id uses its place instead, so the
    // third item gets "#2".
    row.key = hasId ? item.id.toText() : QStringLiteral("#%1").arg(place);
    row.title = item.displayName();
    row.variant = item.displayVariant();
    if (const auto serial = rrpFilled(item.serialNumber)) row.serial = QStringLiteral("SN: ") + *serial;
    row.quantityLine = QStringLiteral("Qty %1  ·  %2 cost").arg(returnSourceQuantityText(quantity), FormatHelper::currency(item.costPrice));
    row.amount = FormatHelper::currency(item.total > 0 ? item.total : item.costPrice * quantity);
    row.returned = item.isReturned;
    row.inDraft = inDraft;
    row.canReturn = !item.isReturned && !inDraft && hasId && quantity > 0;
    view.rows.push_back(std::move(row));
    ++place;
  }
  return view;
}

void ReturnReceiptPanel::_returnLine(int row, std::optional<QRect> rect) {
  const std::optional<SupplierReturnReceipt>& receipt = _controller->selectedReceipt();
  if (!receipt || row >= int(receipt->items.size())) return;
  // Copied, so the item stays valid if the callback leads the controller to change or drop its
  // receipt.
  const SupplierReturnReceiptItem item = receipt->items[size_t(row)];
  if (_onReturnItem) _onReturnItem(item, rect);
}

void ReturnReceiptPanel::_returnAll() {
  if (_onReturnAll) _onReturnAll();
}

}  // namespace tavoro
