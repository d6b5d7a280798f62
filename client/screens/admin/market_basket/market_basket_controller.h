#pragma once
// The market basket page's state: the month analysed, the last analysis received, the loading
// flag, the error text of the last run and the bundle search. The page leases it by type
// (Locator::lease) while it is open; only this controller calls MarketBasketApi.
//
// One run at a time: `analyze` while a run is in progress returns at once without a request. The
// earlier analysis stays while a run is in progress and after a failed one; a successful answer
// without an analysis (or a 401, or no selected store) clears it. After a failed run for a newly
// chosen month, that month stays chosen over the earlier month's analysis.
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/market_basket/market_basket_rules.h"
#include "shared/models/report_models.h"

namespace tavoro {

class MarketBasketController : public QObject {
  Q_OBJECT

 public:
  static inline const QString kNoAnalysis = QStringLiteral("No analysis data available");
  static inline const QString kLoadFailed = QStringLiteral("Failed to load market basket analysis");

  explicit MarketBasketController(QObject* parent = nullptr);

  const std::optional<MarketBasketAnalysis>& analysis() const { return _analysis; }
  bool isLoading() const { return _isLoading; }
  const std::optional<QString>& error() const { return _error; }
  // The first day of the analysed month (a date inside it after `selectMonth`).
  QDate selectedMonth() const { return _selectedMonth; }
  const QString& searchKeyword() const { return _searchKeyword; }

  // `context` is the page: the request toasts only while it lives. Starts again from the current
  // company month and runs `analyze`. Never throws.
  QCoro::Task<void> init(QPointer<QObject> context);
  // One analysis of the selected month; nothing before `init`. Never throws.
  QCoro::Task<void> analyze();
  QCoro::Task<void> selectMonth(QDate date);
  void setSearchKeyword(const QString& text);
  void clearSearch();

  // The bundle rows that match the search, with their unfiltered ranks (kept from one change of the
  // analysis or the keyword to the next).
  const QList<MarketBasketBundleRow>& rows() const { return _rows; }
  // `rows` as one complete page (limit 20 when there are none), and the list request to go with it;
  // both only feed the data table, nothing is requested with them.
  const PaginationResponse<MarketBasketBundleRow>& pagination() const { return _page; }
  PaginationPayload paginationPayload() const;

 signals:
  void analysisChanged();
  void isLoadingChanged();
  void errorChanged();
  void selectedMonthChanged();
  void searchKeywordChanged();

 private:
  void _setLoading(bool loading);
  void _setError(std::optional<QString> error);
  // Rows of the analysis (on its change), then the page of those the keyword keeps.
  void _refreshAllRows();
  void _refreshPage();

  QPointer<QObject> _context;
  bool _hasContext = false;
  std::optional<MarketBasketAnalysis> _analysis;
  bool _isLoading = false;
  std::optional<QString> _error;
  QDate _selectedMonth;
  QString _searchKeyword;
  std::vector<MarketBasketBundleRow> _allRows;
  QList<MarketBasketBundleRow> _rows;  // shared with `_page`
  PaginationResponse<MarketBasketBundleRow> _page;
};

}  // namespace tavoro
