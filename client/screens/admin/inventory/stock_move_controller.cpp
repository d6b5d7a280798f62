/*
 * Keeps the lines, notes and submitting flag of a stock move and announces each change through
 * _emitChanged. Lines are looked up by variant key, and the methods that add or replace a line
 * check that key first, which keeps one line per variant. Taking a variant as a line also removes
 * it from the catalogue, while dropping or replacing a line ends by awaiting _returnToCatalog.
 * Derived controllers pass their request through _runSubmit.
 */
#include "screens/admin/inventory/stock_move_controller.h"

#include "screens/admin/inventory/stock_operation_rules.h"

namespace tavoro {

StockMoveController::StockMoveController(const StockOperationTraits& traits, QObject* parent)
    : StockOperationController(traits, parent) {}

double StockMoveController::totalQuantity() const {
  double total = 0;
  for (const StockMoveItem& line : _lines) total += line.quantity;
  return total;
}

int StockMoveController::_indexOf(const QString& variantId) const {
  // An empty key never matches, so callers get the same -1 as for an unknown line.
  if (variantId.isEmpty()) return -1;
  for (int i = 0; i < _lines.size(); ++i) {
    if (_lines.at(i).variantId() == variantId) return i;
  }
  return -1;
}

std::optional<StockMoveItem> StockMoveController::itemByVariantId(const QString& variantId) const {
  const int at = _indexOf(variantId);
  if (at < 0) return std::nullopt;
  // Returns a copy; to change the line, go through updateItem.
  return _lines.at(at);
}

void StockMoveController::_forEachLine(
    const std::function<void(const QString& key, const Variant* variant)>& visit) const {
  // The visitor gets pointers into _lines, so it must not change the lines or keep the pointers.
  for (const StockMoveItem& line : _lines) visit(line.variantId(), &line.variant);
}

void StockMoveController::addOrUpdateItem(const Variant& variant, double quantity, std::optional<QString> notes,
                                          const StockMoveUnits& units) {
  const QString key = stockOperationVariantKey(variant.id);
  if (key.isEmpty()) return;
  StockMoveItem line;
  line.variant = variant;
  line.quantity = quantity;
  line.notes = std::move(notes);
  // Unit values that are not given become empty here, even when the variant already had a line;
  // updateItem is the one that keeps them.
  line.unitId = units.unitId.value_or(Id());
  line.baseUnitId = units.baseUnitId.value_or(Id());
  line.unitLabel = units.unitLabel;
  line.baseUnitLabel = units.baseUnitLabel;
  line.variantUnits = units.variantUnits.value_or(VariantUnits());
  _removeFromCatalog(key);
  if (const int at = _indexOf(key); at >= 0) {
    // Overwriting in place keeps the line's position in the list.
    _lines[at] = line;
  } else {
    _lines << line;
  }
  _emitChanged();
}

void StockMoveController::updateItem(const QString& variantId, double quantity, std::optional<QString> notes,
                                     const StockMoveUnits& units) {
  const int at = _indexOf(variantId);
  if (at < 0) return;
  // Text of only spaces counts as no notes and sets clearNotes; other text is passed on untrimmed.
  const bool blank = !notes || notes->trimmed().isEmpty();
  _lines[at] = _lines.at(at).copyWith(quantity, {.notes = blank ? std::nullopt : notes,
                                                 .clearNotes = blank,
                                                 .unitId = units.unitId,
                                                 .baseUnitId = units.baseUnitId,
                                                 .unitLabel = units.unitLabel,
                                                 .baseUnitLabel = units.baseUnitLabel,
                                                 .variantUnits = units.variantUnits});
  _emitChanged();
}

QCoro::Task<void> StockMoveController::removeItem(QString variantId) {
  const int at = _indexOf(variantId);
  if (at < 0) co_return;
  _lines.removeAt(at);
  // Listeners hear of the removal before the catalogue is awaited, so the line does not linger
  // while that runs.
  _emitChanged();
  co_await _returnToCatalog();
}

QCoro::Task<void> StockMoveController::replaceItem(QString variantId, Variant newVariant) {
  const QString newKey = stockOperationVariantKey(newVariant.id);
  if (newKey.isEmpty() || newKey == variantId || _indexOf(newKey) >= 0) co_return;
  const int at = _indexOf(variantId);
  if (at < 0) co_return;
  // Starts from a fresh line rather than a copy, because the old variant's units need not apply to
  // the new one.
  StockMoveItem line;
  line.variant = std::move(newVariant);
  line.quantity = _lines.at(at).quantity;
  line.notes = _lines.at(at).notes;
  _removeFromCatalog(newKey);
  _lines[at] = line;
  _emitChanged();
  co_await _returnToCatalog();
}

void StockMoveController::updateNotes(const QString& notes) {
  _notes = notes;
  _emitChanged();
}

QCoro::Task<void> StockMoveController::_runSubmit(QCoro::Task<void> request) {
  // The controller may be destroyed while the request runs. In that case no member is touched
  // afterwards, and a failure is dropped with it.
  QPointer<StockMoveController> self{this};
  _isSubmitting = true;
  _emitChanged();
  std::exception_ptr failure;
  try {
    co_await std::move(request);
  } catch (...) {
    // The failure is held back so that the flag is cleared and announced first, on success and
    // failure alike; only then does the caller receive the exception.
    failure = std::current_exception();
  }
  if (!self) co_return;
  _isSubmitting = false;
  _emitChanged();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tavoro
