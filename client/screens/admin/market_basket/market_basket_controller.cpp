/*
 * Runs the analysis for the selected month and keeps its result, error and loading flag for the
 * page. `init` must come first, since `analyze` does nothing without a context. A result passes
 * through two stages: `_refreshAllRows` turns the analysis into ranked rows, and `_refreshPage`
 * filters them by keyword into the single page the table shows; a new keyword repeats just the
 * second stage.
 */
#include "screens/admin/market_basket/market_basket_controller.h"

#include "app/helpers/error_text.h"
#include "screens/admin/market_basket/market_basket_api.h"

namespace tavoro {

MarketBasketController::MarketBasketController(QObject* parent)
    : QObject(parent), _selectedMonth(marketBasketCurrentMonth()) {
  // There are no rows yet; this gives the table a valid empty page, number 1 with limit 20, before
  // the first run.
  _refreshPage();
}

QCoro::Task<void> MarketBasketController::init(QPointer<QObject> context) {
  _context = context;
  // A separate flag is needed because `_context` is null both before `init` and after the page is
  // destroyed.
  _hasContext = true;
  const QDate month = marketBasketCurrentMonth();
  if (month != _selectedMonth) {
    _selectedMonth = month;
    emit selectedMonthChanged();
  }
  co_await analyze();
}

QCoro::Task<void> MarketBasketController::analyze() {
  if (!_hasContext || _isLoading) co_return;
  // The controller can be destroyed while the request is awaited, so no member may be touched
  // after the await until `self` has been checked.
  QPointer<MarketBasketController> self{this};
  _setLoading(true);
  _setError(std::nullopt);
  const int year = _selectedMonth.year();
  const int month = _selectedMonth.month();
  const QPointer<QObject> context = _context;
  bool failed = false;
  std::optional<MarketBasketAnalysis> result;
  try {
    result = co_await MarketBasketApi::analyze(context, year, month);
  } catch (...) {
    // A failed request has toasted the server's message; a reply that failed to decode has not.
    // Either way the page shows the error and keeps the earlier analysis.
    logCaught(QStringLiteral("Market basket analysis"));
    failed = true;
  }
  if (!self) co_return;
  if (failed) {
    _setError(kLoadFailed);
  } else {
    // An empty result is stored too, which clears the earlier rows. The rows are rebuilt before
    // the signal so that listeners find them matching the new analysis.
    _analysis = std::move(result);
    _refreshAllRows();
    emit analysisChanged();
    if (!_analysis) _setError(kNoAnalysis);
  }
  // Loading ends last, so whoever reacts to it already sees the final analysis and error.
  _setLoading(false);
}

// Dates are compared, not months: going from 1 to 15 March emits the signal. Choosing the same
// date again emits nothing but still asks for a new analysis.
QCoro::Task<void> MarketBasketController::selectMonth(QDate date) {
  if (date != _selectedMonth) {
    _selectedMonth = date;
    emit selectedMonthChanged();
  }
  co_await analyze();
}

void MarketBasketController::setSearchKeyword(const QString& text) {
  const QString keyword = text.trimmed();
  // Compared after trimming, so typing a space after "milk" neither filters again nor emits.
  if (keyword == _searchKeyword) return;
  _searchKeyword = keyword;
  _refreshPage();
  emit searchKeywordChanged();
}

void MarketBasketController::clearSearch() { setSearchKeyword(QString()); }

void MarketBasketController::_refreshAllRows() {
  // Converted with an empty keyword so that the full set stays at hand for later searches.
  _allRows = marketBasketRows(_analysis, QString());
  _refreshPage();
}

void MarketBasketController::_refreshPage() {
  _rows.clear();
  for (const MarketBasketBundleRow& row : _allRows)
    if (marketBasketRowMatches(row, _searchKeyword)) _rows.append(row);
  _page = {};
  _page.total = _rows.size();
  _page.page = 1;
  _page.lastPage = 1;
  // The limit equals the row count so that everything fits on one page: 35 rows give limit 35.
  _page.limit = _rows.isEmpty() ? 20 : _rows.size();
  _page.hasNextPage = false;
  _page.hasPreviousPage = false;
  _page.data = _rows;
}

PaginationPayload MarketBasketController::paginationPayload() const {
  PaginationPayload payload;
  payload.page = 1;
  payload.limit = _page.limit;
  payload.sortBy = QStringLiteral("created_at");
  payload.orderBy = QStringLiteral("ASC");
  return payload;
}

void MarketBasketController::_setLoading(bool loading) {
  if (loading == _isLoading) return;
  _isLoading = loading;
  emit isLoadingChanged();
}

void MarketBasketController::_setError(std::optional<QString> error) {
  if (error == _error) return;
  _error = std::move(error);
  emit errorChanged();
}

}  // namespace tavoro
