/*
 * Holds one store's stock count while it is being made: variants still to count sit in the base
 * class's catalogue, counted lines in `_countedItems`, and counting moves a variant from the first
 * to the second. An edit changes the state, restarts the save timer and then reports the change.
 * Starting restores the saved draft and afterwards refreshes the variants of the restored lines; a
 * successful submit blocks further saves and removes the draft. Coroutines that use members after
 * a wait hold a `QPointer` to the controller and check it first, as the page may be gone by then.
 */
#include "screens/admin/inventory/stock_count/stock_count_controller.h"

#include <QDateTime>
#include <QHash>

#include <cmath>

#include "app/config/timings.h"
#include "app/helpers/app_clock.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_response.h"
#include "app/services/user_messages.h"
#include "screens/admin/inventory/inventory_api.h"
#include "screens/admin/inventory/stock_count/stock_count_api.h"
#include "screens/admin/inventory/stock_operation_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

const QString kDraftNotSaved = QStringLiteral("The stock count draft could not be saved: ");

}  // namespace

StockCountController::StockCountController(QObject* parent)
    : StockOperationController(StockOperationTraits::stockCount(), parent) {
  // Starting a running timer again restarts its full wait, so a burst of edits ends in one save.
  _persistTimer.setSingleShot(true);
  connect(&_persistTimer, &QTimer::timeout, this,
          [this] { runDetached(_persistDraft(), QStringLiteral("saving the stock count draft")); });
}

// An active timer is the sign of an unsaved change, so closing with nothing pending starts no
// write.
void StockCountController::onClose() {
  // A change made just before leaving is kept, not dropped with its timer.
  if (_persistTimer.isActive() && !_submitted) {
    _persistTimer.stop();
    runDetached(_persistDraft(), QStringLiteral("saving the stock count draft on close"));
  }
  _persistTimer.stop();
  StockOperationController::onClose();
}

// ---- State ------------------------------------------------------------------------------------

QList<StockCountItem> StockCountController::toCountItems() const {
  QList<StockCountItem> lines;
  for (const Variant& variant : catalogItems()) {
    StockCountItem line;
    line.variant = variant;
    lines << line;
  }
  return lines;
}

int StockCountController::linesWithVariance() const {
  int count = 0;
  for (const StockCountItem& line : _countedItems) {
    // The tolerance hides floating-point residue: 0.1 + 0.2 against 0.3 differs by about 5.6e-17
    // and is no variance, while 0.5 in either direction is.
    if (std::fabs(line.variance()) > 1e-9) ++count;
  }
  return count;
}

int StockCountController::_countedIndexOf(const QString& variantId) const {
  if (variantId.isEmpty()) return -1;
  for (int i = 0; i < _countedItems.size(); ++i) {
    if (_countedItems.at(i).variantId() == variantId) return i;
  }
  return -1;
}

// The counted line wins, since it carries the entered quantity and notes; otherwise a new
// uncounted line is built from the catalogue. The result is a copy, so a caller has to write
// changes back by index.
std::optional<StockCountItem> StockCountController::itemByVariantId(const QString& variantId) const {
  if (const int at = _countedIndexOf(variantId); at >= 0) return _countedItems.at(at);
  for (const Variant& variant : catalogItems()) {
    if (stockOperationVariantKey(variant.id) != variantId) continue;
    StockCountItem line;
    line.variant = variant;
    return line;
  }
  return std::nullopt;
}

void StockCountController::_forEachLine(
    const std::function<void(const QString& key, const Variant* variant)>& visit) const {
  // Visits counted lines only. The variant pointer leads into `_countedItems`, so `visit` must not
  // change that list or keep the pointer.
  for (const StockCountItem& line : _countedItems) visit(line.variantId(), &line.variant);
}

// ---- Counting -----------------------------------------------------------------------------------

void StockCountController::countVariant(const Variant& variant) {
  const StockCountItem line = StockCountItem::quickCount(variant);
  const QString key = line.variantId();
  // Counting a variant that is already counted does nothing, so its entered quantity survives;
  // `markItemCounted` overwrites it instead.
  if (key.isEmpty() || _countedIndexOf(key) >= 0) return;
  _removeFromCatalog(key);
  _countedItems << line;
  _schedulePersist();
  _emitChanged();
}

void StockCountController::markItemCounted(const QString& variantId, double countedQuantity,
                                           std::optional<QString> notes) {
  const std::optional<StockCountItem> found = itemByVariantId(variantId);
  if (!found) return;
  const StockCountItem line =
      found->copyWith({.countedQuantity = countedQuantity, .notes = std::move(notes), .isCounted = true});
  _removeFromCatalog(line.variantId());
  // A recount replaces the line in place and keeps its position; a first count goes to the end.
  if (const int at = _countedIndexOf(line.variantId()); at >= 0) {
    _countedItems[at] = line;
  } else {
    _countedItems << line;
  }
  _schedulePersist();
  _emitChanged();
}

void StockCountController::updateCountedItem(const QString& variantId, double countedQuantity,
                                             std::optional<QString> notes) {
  const int at = _countedIndexOf(variantId);
  // Unlike `markItemCounted`, this ignores a variant that is not counted yet instead of moving it
  // over.
  if (at < 0) return;
  _countedItems[at] = _countedItems.at(at).copyWith({.countedQuantity = countedQuantity, .notes = std::move(notes)});
  _schedulePersist();
  _emitChanged();
}

QCoro::Task<void> StockCountController::moveItemBackToCount(QString variantId) {
  const int at = _countedIndexOf(variantId);
  if (at < 0) co_return;
  _countedItems.removeAt(at);
  // The removal is queued for saving and reported before the wait on the catalogue, so neither
  // depends on how that wait ends.
  _schedulePersist();
  _emitChanged();
  co_await _returnToCount();
}

QCoro::Task<void> StockCountController::replaceCountedItem(QString variantId, Variant newVariant) {
  const StockCountItem line = StockCountItem::quickCount(newVariant);
  const QString newKey = line.variantId();
  // All refusals come before the first change. A variant already counted on another line is turned
  // away because two lines would then share one key, and lookups by key would reach only the
  // first.
  if (newKey.isEmpty() || newKey == variantId || _countedIndexOf(newKey) >= 0) co_return;
  const int at = _countedIndexOf(variantId);
  if (at < 0) co_return;
  _removeFromCatalog(newKey);
  // The new variant takes over the position but starts from its own quick count; the old line's
  // quantity and notes do not carry over.
  _countedItems[at] = line;
  _schedulePersist();
  _emitChanged();
  co_await _returnToCount();
}

void StockCountController::updateName(const QString& name) {
  // Held as typed and trimmed only on loading, saving and sending, so a space typed in the middle
  // of a name is not lost.
  _name = name;
  _schedulePersist();
  _emitChanged();
}

void StockCountController::updateNotes(const QString& notes) {
  _notes = notes;
  _schedulePersist();
  _emitChanged();
}

QCoro::Task<void> StockCountController::_returnToCount() { co_await _returnToCatalog(); }

// ---- Start --------------------------------------------------------------------------------------

void StockCountController::_prepareStart() {
  _storeId = StoreBootstrapApi::_storeId();
  // Read once at the start, so that `_persistDraft` can tell a removal during this page's life
  // from an earlier one.
  if (_storeId) _draftRemovalMark = StockCountDraftStorage::removalMark(*_storeId);
}

QCoro::Task<void> StockCountController::_loadOperationData(QPointer<QObject>) {
  QPointer<StockCountController> self{this};
  co_await _loadCountedFromStorage();
  if (!self) co_return;
  // Runs after the draft is loaded, so a restored name is kept and the default for today's local
  // date fills only a blank one.
  if (_name.trimmed().isEmpty()) _name = stockCountDefaultName(AppClock::now().toLocalTime().date());
  _name = _name.trimmed();
  _notes = _notes.trimmed();
  _emitChanged();
}

QCoro::Task<void> StockCountController::_start(QPointer<QObject> context) {
  QPointer<StockCountController> self{this};
  co_await StockOperationController::_start(context);
  if (!self || isClosed()) co_return;
  // Comes after the base start because the reconcile looks in the catalogue before it asks the
  // server.
  if (!_countedItems.isEmpty()) co_await _reconcileCountedSystemQuantities();
  if (!self || isClosed()) co_return;
  // Saves without any edit, so that a default name and refreshed variants also reach the draft.
  _schedulePersist();
}

QCoro::Task<void> StockCountController::_loadCountedFromStorage() {
  QPointer<StockCountController> self{this};
  if (!_storeId) co_return;
  const QString storeId = *_storeId;
  const std::optional<StockCountDraftRecord> draft = co_await _draftStorage.getDraft(storeId);
  if (!self) co_return;
  if (draft) {
    _name = draft->name;
    _notes = draft->notes;
  }
  const QList<StockCountDraftItemRecord> rows = co_await _draftStorage.getCountedItems(storeId);
  if (!self) co_return;
  QList<StockCountItem> lines;
  for (const StockCountDraftItemRecord& row : rows) {
    // An unreadable row costs only itself; the other lines of the draft still load.
    try {
      lines << stockCountItemFromDraftRecord(row);
    } catch (...) {
      Debug::dLog(QStringLiteral("Skip corrupt stock count draft item ") + row.variantId + QStringLiteral(": ") +
                  errorText(std::current_exception()));
    }
  }
  _countedItems = lines;
  _emitChanged();
}

// Gives each counted line a current variant and passes nothing else to `copyWith`. Variants in the
// catalogue need no request; the others are fetched one after another.
QCoro::Task<void> StockCountController::_reconcileCountedSystemQuantities() {
  QPointer<StockCountController> self{this};
  if (!hasContext() || _countedItems.isEmpty()) co_return;
  QHash<QString, Variant> catalogue;
  for (const Variant& variant : catalogItems()) {
    const QString key = stockOperationVariantKey(variant.id);
    if (!key.isEmpty() && !catalogue.contains(key)) catalogue.insert(key, variant);
  }
  // Keys first: lines counted, changed or moved back meanwhile keep what the user did; a fetched
  // variant goes to the line that still has the key.
  QStringList keys;
  for (const StockCountItem& line : _countedItems) keys << line.variantId();
  for (const QString& key : keys) {
    // Looked up anew for each key, because the list may have changed during an earlier fetch.
    const int at = _countedIndexOf(key);
    if (at < 0) continue;
    if (catalogue.contains(key)) {
      _countedItems[at] = _countedItems.at(at).copyWith({.variant = catalogue.value(key)});
      continue;
    }
    std::optional<qint64> id = tryResolveStockOperationId(_countedItems.at(at).variant.id);
    if (!id) id = tryResolveStockOperationId(Id::ofText(key));
    if (!id) continue;
    // Stays empty when the fetch fails, so the line keeps the variant it had and the loop goes on
    // to the next key.
    std::optional<Variant> fresh;
    try {
      fresh = co_await InventoryApi::getProductVariantById(context(), Id::ofInteger(*id));
    } catch (...) {
      Debug::dLog(QStringLiteral("StockCount reconcile skipped for ") + key + QStringLiteral(": ") +
                  errorText(std::current_exception()));
    }
    if (!self || isClosed()) co_return;
    if (!fresh) continue;
    // If a line above was removed during the fetch, a line formerly at 3 is now found at 2 and
    // updated there; if the line itself was moved back, the answer is dropped.
    if (const int now = _countedIndexOf(key); now >= 0) {
      _countedItems[now] = _countedItems.at(now).copyWith({.variant = *fresh});
      _emitChanged();
    }
  }
  // Reports the lines updated from the catalogue, which emit nothing inside the loop.
  _emitChanged();
}

QCoro::Task<void> StockCountController::reloadOnResume() {
  QPointer<StockCountController> self{this};
  if (!_storeId || _isReloading || isClosed()) co_return;
  _isReloading = true;
  _emitChanged();
  try {
    co_await reloadCatalog();
    if (self && !isClosed() && !_countedItems.isEmpty()) co_await _reconcileCountedSystemQuantities();
  } catch (...) {
    if (!self) co_return;
    _log(QStringLiteral("reloadOnResume"), std::current_exception());
  }
  if (!self) co_return;
  // Reached after a failed reload too; if the flag stayed set, every later resume would be turned
  // away by the first check.
  _isReloading = false;
  _emitChanged();
}

// ---- The draft ----------------------------------------------------------------------------------

void StockCountController::_schedulePersist() {
  // Nothing is queued once the count is accepted, as a late save would bring its draft back.
  if (_submitted || isClosed()) return;
  _persistTimer.start(timings().stockCountDraftSave);
}

QCoro::Task<void> StockCountController::_persistDraft() {
  QPointer<StockCountController> self{this};
  // This save already covers the pending change; an edit made during the write starts the timer
  // again.
  _persistTimer.stop();
  if (!_storeId || _storeId->isEmpty() || _submitted) co_return;
  // The draft was removed after this page started (sign-out, another store picked): writing the
  // page's lines now would bring it back.
  if (StockCountDraftStorage::removalMark(*_storeId) != _draftRemovalMark) co_return;
  StockCountDraftRecord draft{*_storeId, _name.trimmed(), _notes.trimmed(), AppClock::now().toMSecsSinceEpoch()};
  QList<StockCountDraftItemRecord> items;
  items.reserve(_countedItems.size());
  for (const StockCountItem& line : _countedItems) {
    if (!line.variantId().isEmpty()) items << stockCountDraftRecord(*_storeId, line);
  }
  // The write is handed over at once (a page closing right after still has it done); only the
  // wait for the commit is asynchronous.
  QString failure;
  try {
    co_await _draftStorage.saveDraft(std::move(draft), std::move(items));
  } catch (...) {
    failure = errorText(std::current_exception());
    if (failure.isEmpty()) failure = QStringLiteral("Unknown error");
  }
  if (!failure.isEmpty()) {
    Debug::dLog(QStringLiteral("StockCountController._persistDraft failed: ") + failure + u'\n');
    UserMessages::error(kDraftNotSaved + failure);
  }
  // Only the signal needs the controller; the error message above is shown even when the page has
  // gone.
  if (self) emit draftPersisted(failure.isEmpty());
}

// ---- Submit -------------------------------------------------------------------------------------

QCoro::Task<void> StockCountController::submit(QPointer<QObject> context) {
  QPointer<StockCountController> self{this};
  if (_isSubmitting) co_return;
  if (_name.trimmed().isEmpty()) throw ApiException(QStringLiteral("Name is required"));
  if (_countedItems.isEmpty()) throw ApiException(QStringLiteral("Please count at least one item"));
  // Built before `_isSubmitting` is set, so an invalid variant id, like the two checks above,
  // throws without leaving the form locked.
  Json body = StockCountApi::countBody(_name, _countedItems, _notes);
  // Copied because the draft still has to be removed if the controller goes away during the
  // request.
  const std::optional<QString> storeId = _storeId;
  _isSubmitting = true;
  _emitChanged();
  // Holds the error until the submitting flag is cleared and reported; only then does it reach the
  // caller.
  std::exception_ptr failure;
  try {
    co_await StockCountApi::createCount(std::move(context), std::move(body));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) {
    // Accepted: nothing more is saved and the draft goes, also when the page closed meanwhile. A
    // draft that cannot be removed does not fail the count (store entry and sign-out remove
    // drafts anyway), so the count is never offered to be sent twice.
    if (self) {
      // Set before the wait on the removal, so no save that starts meanwhile can write the draft
      // again.
      _submitted = true;
      _persistTimer.stop();
    }
    if (storeId) {
      try {
        // A storage of its own, since `_draftStorage` goes away with the controller.
        StockCountDraftStorage storage;
        co_await storage.clearDraft(*storeId);
      } catch (...) {
        Debug::dLog(QStringLiteral("StockCountController.submit could not remove the draft: ") +
                    errorText(std::current_exception()));
      }
    }
  }
  if (!self) co_return;
  _isSubmitting = false;
  _emitChanged();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tavoro
