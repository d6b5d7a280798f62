/*
 * Runs the serial search and keeps the chosen serials for the picker. Typed text waits in a
 * single-shot timer, while a direct search skips the wait; both end in the _search coroutine,
 * which numbers itself, awaits the API and drops its answer if it was overtaken or the picker
 * closed. Every tick goes through toggle(), whether it comes from a row, a chip or an exact scan
 * match. State changes are announced by changed(), after which the view reads everything again.
 */
#include "screens/admin/supplier_returns/widgets/supplier_return_serial_pick_controller.h"

#include <QTimer>

#include <algorithm>
#include <exception>

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/supplier_returns/supplier_returns_api.h"

namespace tavoro {

namespace {

const QString kRetSerialLoadFailed = QStringLiteral("Failed to load serials");
constexpr int kRetSerialPageLimit = 50;

QString retSerialTrimmed(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

}  // namespace

SupplierReturnSerialPickController::SupplierReturnSerialPickController(QObject* context, QList<Id> excludedSerialIds,
                                                                       Id goodsReceiptItemId, int maxCount,
                                                                       QList<SupplierReturnSerialSelection> initial)
    : QObject(context),
      _context(context),
      _excludedSerialIds(std::move(excludedSerialIds)),
      _goodsReceiptItemId(std::move(goodsReceiptItemId)),
      _maxCount(maxCount),
      _selected(std::move(initial)),
      _debounce(new QTimer(this)) {
  _debounce->setSingleShot(true);
  // The text is read when the timer fires, so of several quick keystrokes only the last one's text
  // is searched.
  connect(_debounce, &QTimer::timeout, this, [this] {
    if (_closed) return;
    runDetached(_search(_pending.trimmed()), QStringLiteral("searching return serials"));
  });
}

// This one test decides what can be ticked, both for the rows' look and in toggle(). " Returned "
// passes; "sold", an empty word and none do not.
bool SupplierReturnSerialPickController::isSelectableStatus(const std::optional<QString>& status) {
  const QString word = retSerialTrimmed(status).toLower();
  return word == QLatin1String("available") || word == QLatin1String("returned");
}

Json SupplierReturnSerialPickController::searchBody(const QString& keyword) {
  Json body{{"page", 1}, {"limit", kRetSerialPageLimit}};
  if (!keyword.isEmpty()) body["keyword"] = keyword.toStdString();
  return body;
}

QString SupplierReturnSerialPickController::noteText(int maxCount, qsizetype chosen) {
  return QStringLiteral(
             "Pick Available or Returned serials from this goods receipt. Select 1–%1 · selected %2. Sold serials "
             "are shown but disabled.")
      .arg(maxCount)
      .arg(chosen);
}

void SupplierReturnSerialPickController::searchChanged(const QString& text) {
  if (_closed) return;
  _pending = text;
  _debounce->start(timings().returnSerialSearchDebounce);
}

void SupplierReturnSerialPickController::searchNow(const QString& text) {
  if (_closed) return;
  // A pause still pending would search an older text after this one, and as the newer search its
  // answer would replace these rows.
  _debounce->stop();
  runDetached(_search(text.trimmed()), QStringLiteral("searching return serials"));
}

// The flag comes with the timer stop because a request already sent cannot be caught by the timer;
// _search tests the flag when its answer arrives.
void SupplierReturnSerialPickController::close() {
  _closed = true;
  _debounce->stop();
}

bool SupplierReturnSerialPickController::_isExcluded(const Id& id) const {
  return std::any_of(_excludedSerialIds.cbegin(), _excludedSerialIds.cend(),
                     [&id](const Id& excluded) { return excluded == id; });
}

QCoro::Task<void> SupplierReturnSerialPickController::_search(QString keyword) {
  // The coroutine can outlive the picker, so a guarded pointer is taken before the first
  // suspension.
  QPointer self{this};
  // With searches 4 and 5 both under way, the answer to 4 finds the counter at 5 and leaves
  // without touching the rows or the loading flag, which now belong to 5.
  const quint64 generation = ++_generation;
  _loading = true;
  _error.reset();
  emit changed();
  QList<StockSerialNumberEntry> items;
  bool failed = false;
  try {
    PaginationResponse<StockSerialNumberEntry> page =
        co_await SupplierReturnsApi::searchGoodsReceiptItemSerialNumbers(_context, _goodsReceiptItemId,
                                                                         searchBody(keyword));
    items = page.data.value_or(QList<StockSerialNumberEntry>());
  } catch (const std::exception&) {
    // The REST client has shown its error toast; the picker shows the failure in place of rows.
    logCaught(QStringLiteral("SupplierReturnSerialPickController::search"));
    failed = true;
  }
  // The guarded pointer must be tested first: _closed is a member and can be read only while the
  // object exists.
  if (!self || _closed) co_return;
  // A newer search started after this one: its answer decides, its pick included.
  if (generation != _generation) co_return;
  // The old rows and their version stay as they are, so the view has no new rows to take over.
  if (failed) {
    _loading = false;
    _error = kRetSerialLoadFailed;
    emit changed();
    co_return;
  }
  QList<StockSerialNumberEntry> rows;
  // Exclusion happens after the page has arrived and nothing is fetched to fill the gap: a page of
  // 50 with 3 excluded serials lists 47.
  for (const StockSerialNumberEntry& item : items) {
    if (!_isExcluded(item.id)) rows.append(item);
  }
  // A scanner types the whole number: one row matching it exactly (any letter case) is ticked.
  if (!keyword.isEmpty() && rows.size() == 1) {
    const StockSerialNumberEntry& row = rows.first();
    const QString number = retSerialTrimmed(row.serialNumber);
    if (number.compare(keyword, Qt::CaseInsensitive) == 0 && isSelectableStatus(row.status)) {
      // The status is passed along because _results still holds the previous search's rows, where
      // toggle() might not find this id.
      toggle(SupplierReturnSerialSelection{row.id, number}, true, row.status);
    }
  }
  _results = rows;
  // The version tells the row model to reset, which a mere tick does not need.
  ++_resultsVersion;
  _loading = false;
  emit changed();
}

void SupplierReturnSerialPickController::toggle(const SupplierReturnSerialSelection& selection, bool autoFromScan,
                                                std::optional<QString> status) {
  // The id is the identity of a choice; a row without one could not be found again to untick it.
  if (selection.serialNumberId.isNone()) return;
  // Callers such as the chips give no status, so the listed row's status is used. If no row
  // matches, it stays none, which blocks adding but not removing.
  if (!status) {
    for (const StockSerialNumberEntry& row : _results) {
      if (row.id == selection.serialNumberId) {
        status = row.status;
        break;
      }
    }
  }
  const auto chosen = std::find_if(_selected.begin(), _selected.end(), [&selection](const auto& s) {
    return s.serialNumberId == selection.serialNumberId;
  });
  if (chosen == _selected.end()) {
    if (!isSelectableStatus(status)) return;
    // At the maximum nothing happens; the rows say so by being inert.
    if (_selected.size() >= _maxCount) return;
    _selected.append(selection);
    if (autoFromScan) {
      // The field empties without a search, so the matched row stays listed; a pause still
      // pending would search the scanned text again.
      _debounce->stop();
      emit searchTextCleared();
    }
    emit changed();
    return;
  }
  // A scan never unticks.
  if (autoFromScan) return;
  // Removal tests neither status nor maximum, so a serial that has stopped being selectable can
  // still be taken out.
  _selected.erase(chosen);
  emit changed();
}

// The upper bound matters because the initial choice is taken over uncut: with a maximum of 3 and
// 4 initial serials, saving waits until one is removed.
bool SupplierReturnSerialPickController::canSave() const {
  return !_selected.isEmpty() && _selected.size() <= _maxCount;
}

bool SupplierReturnSerialPickController::isChosen(const Id& serialNumberId) const {
  if (serialNumberId.isNone()) return false;
  return std::any_of(_selected.cbegin(), _selected.cend(),
                     [&serialNumberId](const auto& s) { return s.serialNumberId == serialNumberId; });
}

// At the maximum only the chosen rows still react, so that one can be unticked to make room for
// another.
bool SupplierReturnSerialPickController::isInteractive(const StockSerialNumberEntry& row) const {
  if (row.id.isNone() || !isSelectableStatus(row.status)) return false;
  return isChosen(row.id) || _selected.size() < _maxCount;
}

}  // namespace tavoro
