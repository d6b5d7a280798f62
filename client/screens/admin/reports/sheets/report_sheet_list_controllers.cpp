/*
 * Turns the period a sheet was opened with into requests to the reports API and hands each answer
 * back in the paged list's own page form. Where a list can be printed, a page and the whole list
 * go through the same API call with the same dates and differ only in page number and row count,
 * so a print covers what the sheet is paging through. The fast movers put their period through
 * range() first, on both paths.
 */
#include "screens/admin/reports/sheets/report_sheet_list_controllers.h"

#include "app/helpers/app_clock.h"
#include "screens/admin/reports/reports_api.h"

namespace tavoro {

ItemsSoldListController::ItemsSoldListController(AppDateRange period, QObject* parent)
    : PrintableReportSheetList(std::move(period), kRowsPerPage, parent) {}

// The filters, keyword and limit passed in are ignored: the request depends on the period, the
// page and the fixed page size alone.
QCoro::Task<ItemsSoldListController::Page> ItemsSoldListController::fetchPage(QPointer<QObject> context,
                                                                              std::optional<Json>, QString, qint64,
                                                                              qint64 page) {
  // Named locals live in the coroutine's frame, so the dates stay valid through the wait even if
  // the call takes them by reference.
  const ReportsApi::Day start = period().start();
  const ReportsApi::Day end = period().end();
  SoldItemsPage answer = co_await ReportsApi::getItemsSoldPage(context, start, end, page, kRowsPerPage);
  co_return reportSheetListPage<SoldItem>(std::move(answer), kRowsPerPage);
}

QCoro::Task<std::vector<SoldItem>> ItemsSoldListController::_fetchWhole(QPointer<QObject> context, qint64 limit) {
  const ReportsApi::Day start = period().start();
  const ReportsApi::Day end = period().end();
  // One big first page instead of a walk through the pages: with 95 rows in total and 30 loaded,
  // `limit` is 95.
  SoldItemsPage answer = co_await ReportsApi::getItemsSoldPage(context, start, end, 1, limit);
  co_return std::move(answer.data);
}

SoldByCategoryListController::SoldByCategoryListController(AppDateRange period, QObject* parent)
    : ReportSheetList(std::move(period), kRowsPerPage, parent) {}

QCoro::Task<SoldByCategoryListController::Page> SoldByCategoryListController::fetchPage(QPointer<QObject> context,
                                                                                        std::optional<Json>, QString,
                                                                                        qint64, qint64 page) {
  const ReportsApi::Day start = period().start();
  const ReportsApi::Day end = period().end();
  // This request carries no row count; kRowsPerPage only fills in the page's limit afterwards.
  SoldCategoriesPage answer = co_await ReportsApi::getSoldByCategoryPage(context, start, end, page);
  co_return reportSheetListPage<SoldCategory>(std::move(answer), kRowsPerPage);
}

FastMovingListController::FastMovingListController(AppDateRange period, QObject* parent)
    : PrintableReportSheetList(std::move(period), kRowsPerPage, parent) {}

// Worked out anew at each call: with an open period, a list left open past midnight asks for its
// next page up to the new day.
AppDateRange FastMovingListController::range() const {
  return reportsFastMovingRange(period(), AppClock::now().toLocalTime().date());
}

QCoro::Task<FastMovingListController::Page> FastMovingListController::fetchPage(QPointer<QObject> context,
                                                                                std::optional<Json>, QString, qint64,
                                                                                qint64 page) {
  // Called once per request, so both dates come from the same reading of the clock.
  const AppDateRange dates = range();
  const ReportsApi::Day start = dates.start();
  const ReportsApi::Day end = dates.end();
  // The row count comes before the page here, the reverse of getItemsSoldPage(); both are plain
  // integers, so a swap would still compile.
  FastMovingProductsPage answer =
      co_await ReportsApi::getFastMovingProductsPage(context, start, end, kRowsPerPage, page);
  co_return reportSheetListPage<FastMovingProduct>(std::move(answer), kRowsPerPage);
}

QCoro::Task<std::vector<FastMovingProduct>> FastMovingListController::_fetchWhole(QPointer<QObject> context,
                                                                                  qint64 limit) {
  const AppDateRange dates = range();
  const ReportsApi::Day start = dates.start();
  const ReportsApi::Day end = dates.end();
  FastMovingProductsPage answer = co_await ReportsApi::getFastMovingProductsPage(context, start, end, limit, 1);
  co_return std::move(answer.data);
}

}  // namespace tavoro
