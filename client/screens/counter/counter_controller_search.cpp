// The counter's search: submitting and clearing a search, the store's keyword history, the live
// suggestions under the search boxes, the keyboard list of the desktop search field, and the
// desktop box's scanned codes, looked up one at a time.
#include <exception>

#include "app/config/timings.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/counter/counter_api.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/counter_search_box_rules.h"
#include "shared/helpers/counter_search_rules.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/models/booking_models.h"
#include "shared/models/product_models.h"
#include "shared/services/session_api.h"
#include "shared/storage/keyword_search_history_storage.h"
#include "widgets/shared/toaster.h"
namespace tavoro {

// Emits only on a real change, so a box that writes the same text back gets no second signal. It
// neither reloads the products nor starts the suggestion timer; those are separate calls.
void CounterController::setSearchText(const QString& text) {
  if (_searchText == text) return;
  _searchText = text;
  emit searchStateChanged();
}

// Blank text changes nothing, while " cola " is searched as "cola". The history is saved before
// the signal, so listeners already read the new term, and the reload comes last because it must
// see the final text and the dropped letter filter.
void CounterController::submitSearch(const QString& text) {
  const QString term = text.trimmed();
  if (term.isEmpty()) return;
  _selectedLetter.reset();
  _searchText = term;
  // A timer still waiting from the last keystroke would otherwise fetch suggestions for a search
  // that has already been submitted.
  _cancelSuggestionTimer();
  _searchSuggestions.clear();
  _highlightedSuggestionIndex = -1;
  _persistSearchTerm(term);
  emit searchStateChanged();
  _resetAndReload();
}

// Without a selected store, or with a term the rules reject, both the stored and the in-memory
// history stay as they are. The list returned by the storage replaces the one in memory. No signal
// is sent from here, so the caller has to emit searchStateChanged.
void CounterController::_persistSearchTerm(const QString& term) {
  const std::optional<QString> store = StoreBootstrapApi::_storeId();
  if (!store || !counter_search::isStorableSearchTerm(term)) return;
  _searchHistory = KeywordSearchHistoryStorage::add(*store, term.trimmed());
}

// Returns none when the lookup gives no match, and throws when it could not be done. The code is
// taken by value because the coroutine still needs it after the wait.
QCoro::Task<std::optional<CounterScanResult>> CounterController::lookUpScannedCode(QString code) {
  QPointer<CounterController> self{this};
  try {
    std::optional<CounterScanResult> found = co_await CounterApi::scanProduct(_viewContext, code);
    co_return found;
  } catch (const CounterScanUnavailable&) {
    // The controller may have been destroyed during the wait, so members are touched only while
    // the guard holds; the exception goes on to the caller either way.
    if (self) {
      _persistSearchTerm(code);
      emit searchStateChanged();
    }
    throw;
  }
}

std::optional<QString> CounterController::storeId() const { return StoreBootstrapApi::_storeId(); }

// Starts a drain only when none is running. If B is scanned while A is being looked up, B just
// joins the queue and the running loop takes it next, so codes reach the cart in scan order.
void CounterController::submitScannedCode(const QString& text) {
  const QString code = text.trimmed();
  if (code.isEmpty()) return;
  _scanQueue.append(code);
  if (!_scanInFlight) runDetached(_drainScans(), QStringLiteral("counter scan"));
}

// Raising the generation cuts off the lookup under way: a drain begun at 4 finds 5 after its wait
// and returns without a toast or a cart change. Clearing the flag lets the next scan start its own
// drain at once.
void CounterController::dropScans() {
  ++_scanGeneration;
  _scanQueue.clear();
  _scanInFlight = false;
}

QCoro::Task<void> CounterController::_drainScans() {
  QPointer self{this};
  // Remembered for the whole drain and compared after each wait.
  const quint64 generation = _scanGeneration;
  _scanInFlight = true;
  while (!_scanQueue.isEmpty()) {
    const QString code = _scanQueue.takeFirst();
    try {
      const std::optional<CounterScanResult> found = co_await lookUpScannedCode(code);
      // The guard is tested before any member is read. An outdated drain also leaves _scanInFlight
      // alone, since by now the flag may belong to a newer drain.
      if (!self || generation != _scanGeneration) co_return;
      if (!found) {
        Toaster::error(counter_search_box::notFoundToast(code));
      } else if (counter_search_box::scanIsRefusedForStock(found->variant, showZeroStocksInCounter())) {
        Toaster::error(counter_search_box::outOfStockToast(found->variant, found->product));
      } else {
        addToCart(found->variant, found->product);
        emit scannedItemAdded();
      }
    } catch (const CounterScanUnavailable& unavailable) {
      // The code is kept in the history; the codes behind it are still looked up.
      if (!self || generation != _scanGeneration) co_return;
      Toaster::error(unavailable.message());
    } catch (...) {
      // Any other failure costs only this code: it is logged, a general toast is shown and the
      // loop goes on to the next one.
      if (!self || generation != _scanGeneration) co_return;
      Debug::dLog(QStringLiteral("Counter scan failed — ") + errorText(std::current_exception()));
      Toaster::error(counter_search_box::kScanFailedToast);
    }
  }
  // Reached only when the queue ran empty, so a drain cut off by dropScans never announces
  // scanQueueDrained.
  _scanInFlight = false;
  emit scanQueueDrained();
}

// Puts the search state back to empty without reloading the products; clearSearch adds the reload.
void CounterController::resetSearchOnExit() {
  _selectedLetter.reset();
  _cancelSuggestionTimer();
  _searchSuggestions.clear();
  _highlightedSuggestionIndex = -1;
  _searchText.clear();
  emit searchStateChanged();
}

void CounterController::clearSearch() {
  resetSearchOnExit();
  _resetAndReload();
}

// With no store selected the history becomes empty, so terms of a previously selected store do not
// linger.
void CounterController::_loadSearchHistory() {
  const std::optional<QString> store = StoreBootstrapApi::_storeId();
  _searchHistory = store ? KeywordSearchHistoryStorage::load(*store) : QStringList{};
  emit searchStateChanged();
}

void CounterController::removeHistoryTerm(const QString& term) {
  const std::optional<QString> store = StoreBootstrapApi::_storeId();
  if (!store) return;
  _searchHistory = KeywordSearchHistoryStorage::remove(*store, term);
  emit searchStateChanged();
}

void CounterController::clearSearchHistory() {
  const std::optional<QString> store = StoreBootstrapApi::_storeId();
  if (!store) return;
  KeywordSearchHistoryStorage::clear(*store);
  _searchHistory.clear();
  emit searchStateChanged();
}

QStringList CounterController::filteredSearchHistory() const {
  return counter_search::filterHistory(_searchHistory, _searchText);
}

// The one list the keyboard highlight counts in, rebuilt from history, text and suggestions on
// each call. The highlight methods all take their bounds from it.
QStringList CounterController::searchSuggestionItems() const {
  return counter_search::keyboardItems(filteredSearchHistory(), _searchText, _searchSuggestions);
}

// The list can shrink after the index was set, so the index is checked again here: index 4 with
// three items left gives none.
std::optional<QString> CounterController::highlightedSearchSuggestion() const {
  const QStringList items = searchSuggestionItems();
  if (_highlightedSuggestionIndex < 0 || _highlightedSuggestionIndex >= items.size()) return std::nullopt;
  return items.at(_highlightedSuggestionIndex);
}

void CounterController::moveSearchSuggestionHighlight(int step) {
  const int next = counter_search::movedHighlight(_highlightedSuggestionIndex, step,
                                                  int(searchSuggestionItems().size()));
  if (next == _highlightedSuggestionIndex) return;
  _highlightedSuggestionIndex = next;
  emit searchStateChanged();
}

void CounterController::resetSearchSuggestionHighlight() {
  if (_highlightedSuggestionIndex == -1) return;
  _highlightedSuggestionIndex = -1;
  emit searchStateChanged();
}

// An index outside the list is ignored rather than clamped, and the current highlight stays.
void CounterController::setSearchSuggestionHighlight(int index) {
  if (index < 0 || index >= searchSuggestionItems().size() || index == _highlightedSuggestionIndex) return;
  _highlightedSuggestionIndex = index;
  emit searchStateChanged();
}

void CounterController::_cancelSuggestionTimer() {
  if (_suggestionTimer) _suggestionTimer->stop();
}

// Each call restarts the single-shot timer, so a burst of keystrokes leads to one request after
// the last of them. The timer is created on first use and belongs to the controller.
void CounterController::onSearchQueryChangedForSuggestions() {
  resetSearchSuggestionHighlight();
  if (!_suggestionTimer) {
    _suggestionTimer = new QTimer(this);
    _suggestionTimer->setSingleShot(true);
    connect(_suggestionTimer, &QTimer::timeout, this,
            [this] { runDetached(_loadSearchSuggestions(), QStringLiteral("counter suggestions")); });
  }
  _suggestionTimer->start(timings().keywordSuggestionDebounce);
}

QCoro::Task<void> CounterController::_loadSearchSuggestions() {
  QPointer self{this};
  if (!_viewContext) co_return;
  const QString keyword = _searchText.trimmed();
  // Raised before the length check so that a short text also outdates a running request: if
  // request 7 is still out when the text is cut to one character, this run becomes 8 and the
  // answer to 7 is dropped.
  const quint64 generation = ++_suggestionGeneration;
  if (keyword.size() < counter_search::kSuggestionMinChars) {
    _searchSuggestions.clear();
    _isLoadingSuggestions = false;
    emit searchStateChanged();
    co_return;
  }
  _isLoadingSuggestions = true;
  emit searchStateChanged();

  // Without a selected store the counter API answers an empty page without a request.
  std::vector<SearchSuggestion> found;
  try {
    found = co_await fetchSearchSuggestions(_viewContext, this, keyword);
    if (!self) co_return;
  } catch (...) {
    if (!self) co_return;
    Debug::dLog(QStringLiteral("Counter suggestions failed — ") + errorText(std::current_exception()));
    // A failed request ends like an empty answer, so old suggestions do not stay under a new text.
    found.clear();
  }
  // A newer request (or a text under two characters) has taken over: its answer decides.
  if (generation != _suggestionGeneration) co_return;
  _searchSuggestions = std::move(found);
  _isLoadingSuggestions = false;
  emit searchStateChanged();
}

// The arguments are held by value so they outlive the wait. The controller is asked for its source
// only before the request; a controller already gone means a product search.
QCoro::Task<std::vector<SearchSuggestion>> CounterController::fetchSearchSuggestions(
    QPointer<QObject> context, QPointer<CounterController> controller, QString query) {
  const Json body = counter_search::suggestionBody(query);
  if (controller && controller->isPlansSource()) {
    const auto page = co_await CounterApi::searchMembershipPlans(context, body);
    co_return counter_search::planSuggestions(page.data.value_or(QList<MembershipPlan>{}));
  }
  const auto page = co_await CounterApi::searchProducts(context, body);
  const QList<Product> items = page.data.value_or(QList<Product>{});
  co_return buildProductSuggestions(std::vector<Product>(items.begin(), items.end()), query);
}

}  // namespace tavoro
