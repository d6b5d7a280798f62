#pragma once
// The data of the report drill-down sheets: one paged list per sheet over the period the sheet
// was opened with (fixed for its life), the only callers of the sheets' page requests. Paging,
// the guards against overlapping loads, the drop of a page overtaken by a refresh and the retry
// of a failed next page are the paged list's own (paginated_list_controller.h).
//
// The printable lists also fetch the whole list for a print: while pages are still to come, one
// request of page 1 with the total as its limit; otherwise the rows already loaded.
#include <QList>
#include <QObject>
#include <QPointer>

#include <iterator>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/services/user_messages.h"
#include "screens/admin/reports/reports_rules.h"
#include "shared/date_range/app_date_range.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/report_models.h"

namespace tavoro {

// A report page (its own envelope) as a page of the paged list. The page size stays the sheet's
// whatever the answer says, so every next page asks for the same number of rows.
template <typename Row, typename ReportPage>
PaginationResponse<Row> reportSheetListPage(ReportPage answer, qint64 rowsPerPage) {
  PaginationResponse<Row> page;
  page.data = QList<Row>(std::make_move_iterator(answer.data.begin()), std::make_move_iterator(answer.data.end()));
  page.total = answer.total;
  page.page = answer.page;
  page.lastPage = answer.totalPages;
  page.limit = rowsPerPage;
  page.hasNextPage = answer.page < answer.totalPages;
  page.hasPreviousPage = answer.page > 1;
  return page;
}

template <typename Row>
class ReportSheetList : public PaginatedListController<Row> {
 public:
  ReportSheetList(AppDateRange period, qint64 rowsPerPage, QObject* parent)
      : PaginatedListController<Row>(parent), _period(std::move(period)), _rowsPerPage(rowsPerPage) {
    this->_limit = rowsPerPage;
  }

  const AppDateRange& period() const { return _period; }
  qint64 rowsPerPage() const { return _rowsPerPage; }
  bool hasMorePages() const { return this->page() < this->lastPage(); }

 private:
  AppDateRange _period;
  qint64 _rowsPerPage;
};

template <typename Row>
class PrintableReportSheetList : public ReportSheetList<Row> {
 public:
  using ReportSheetList<Row>::ReportSheetList;

  // The rows a print shows. None when no row is loaded, when the list has gone meanwhile, or when
  // the whole list could not be fetched (after the toast "Could not prepare the list for
  // printing."; a failed call has also toasted the server's message).
  QCoro::Task<std::optional<QList<Row>>> rowsToPrint(QPointer<QObject> context) {
    if (this->items().isEmpty()) co_return std::nullopt;
    const std::optional<qint64> limit =
        reportsPrintRefetchLimit(this->hasMorePages(), this->total(), this->rowsPerPage());
    if (!limit) co_return this->items();
    QPointer<QObject> self(this);
    const qint64 wanted = *limit;
    std::vector<Row> rows;
    bool fetched = false;
    try {
      rows = co_await _fetchWhole(context, wanted);
      fetched = true;
    } catch (...) {
      Debug::dLog(QStringLiteral("Report list for printing failed — ") + errorText(std::current_exception()));
    }
    if (!self) co_return std::nullopt;
    // Rows were loaded, so a whole list without any (no store any more, a session that ended)
    // cannot be printed either.
    if (!fetched || rows.empty()) {
      UserMessages::error(reportSheetPrintPrepareError());
      co_return std::nullopt;
    }
    co_return QList<Row>(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  }

 protected:
  // Page 1 of the list with `limit` rows, over the dates of the list's pages.
  virtual QCoro::Task<std::vector<Row>> _fetchWhole(QPointer<QObject> context, qint64 limit) = 0;
};

// "Items Sold": every product sold in the period, ranked; 30 a page; the period's dates, a
// missing one not sent.
class ItemsSoldListController : public PrintableReportSheetList<SoldItem> {
 public:
  static constexpr qint64 kRowsPerPage = 30;
  explicit ItemsSoldListController(AppDateRange period, QObject* parent = nullptr);

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword, qint64 limit,
                              qint64 page) override;

 protected:
  QCoro::Task<std::vector<SoldItem>> _fetchWhole(QPointer<QObject> context, qint64 limit) override;
};

// "Sold by Category": the categories sold in the period, ranked; 30 a page; the same dates.
class SoldByCategoryListController : public ReportSheetList<SoldCategory> {
 public:
  static constexpr qint64 kRowsPerPage = 30;
  explicit SoldByCategoryListController(AppDateRange period, QObject* parent = nullptr);

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword, qint64 limit,
                              qint64 page) override;
};

// "Fast Moving Items": in the server's rank order; 20 a page over `range()`.
class FastMovingListController : public PrintableReportSheetList<FastMovingProduct> {
 public:
  static constexpr qint64 kRowsPerPage = 20;
  explicit FastMovingListController(AppDateRange period, QObject* parent = nullptr);

  // The dates its pages and its print ask for: the period when both ends are set, else
  // 2000-01-01 through the machine's date today. Its subtitle and print still show `period()`.
  AppDateRange range() const;

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword, qint64 limit,
                              qint64 page) override;

 protected:
  QCoro::Task<std::vector<FastMovingProduct>> _fetchWhole(QPointer<QObject> context, qint64 limit) override;
};

}  // namespace tavoro
