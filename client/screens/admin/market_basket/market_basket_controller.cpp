#include "screens/admin/market_basket/market_basket_controller.h"

#include "app/helpers/error_text.h"
#include "screens/admin/market_basket/market_basket_api.h"

namespace tavoro {

MarketBasketController::MarketBasketController(QObject* parent)
    : QObject(parent), _selectedMonth(marketBasketCurrentMonth()) {}

QCoro::Task<void> MarketBasketController::init(QPointer<QObject> context) {
  _context = context;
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
    _analysis = std::move(result);
    emit analysisChanged();
    if (!_analysis) _setError(kNoAnalysis);
  }
  _setLoading(false);
}

QCoro::Task<void> MarketBasketController::selectMonth(QDate date) {
  if (date != _selectedMonth) {
    _selectedMonth = date;
    emit selectedMonthChanged();
  }
  co_await analyze();
}

void MarketBasketController::setSearchKeyword(const QString& text) {
  const QString keyword = text.trimmed();
  if (keyword == _searchKeyword) return;
  _searchKeyword = keyword;
  emit searchKeywordChanged();
}

void MarketBasketController::clearSearch() { setSearchKeyword(QString()); }

std::vector<MarketBasketBundleRow> MarketBasketController::rows() const {
  return marketBasketRows(_analysis, _searchKeyword);
}

PaginationResponse<MarketBasketBundleRow> MarketBasketController::pagination() const {
  std::vector<MarketBasketBundleRow> all = rows();
  PaginationResponse<MarketBasketBundleRow> page;
  QList<MarketBasketBundleRow> data;
  data.reserve(qsizetype(all.size()));
  for (MarketBasketBundleRow& row : all) data.append(std::move(row));
  page.total = data.size();
  page.page = 1;
  page.lastPage = 1;
  page.limit = data.isEmpty() ? 20 : data.size();
  page.hasNextPage = false;
  page.hasPreviousPage = false;
  page.data = std::move(data);
  return page;
}

PaginationPayload MarketBasketController::paginationPayload() const {
  PaginationPayload payload;
  payload.page = 1;
  payload.limit = pagination().limit;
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
