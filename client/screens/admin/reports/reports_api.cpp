/*
 * Builds the report request targets, sends them and turns the JSON replies into typed values. Each
 * public call makes a target with reportsTarget() and hands it to the helper that fits the reply:
 * a whole object, a list under a named key, a list that may come bare, or a page. All of these
 * helpers end in reportsRead(), which gives none when there is no answer to read; the list and
 * page helpers turn that none into an empty list or page. The only thing kept between calls is the
 * shared resource object.
 */
#include "screens/admin/reports/reports_api.h"

#include <QStringList>
#include <QUrl>

#include <functional>

#include "app/interceptor/api/api_resource.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

using ReportsExtras = std::vector<std::pair<QString, std::optional<QString>>>;

// Query values are dates, integers and single words, which encoding leaves as they are; it keeps
// any other text one value instead of letting it open entries of its own.
QString reportsQueryEntry(const QString& key, const QString& value) {
  // Only the value is encoded, so keys have to be plain words. A value of "a&b=c" becomes
  // "a%26b%3Dc" and stays one entry. The encoded bytes are all ASCII, so reading them as Latin-1
  // loses nothing.
  return key + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// A fixed numeric pattern, so the user's locale does not change it. An invalid QDate would give an
// empty text, so callers pass a valid date or none.
QString reportsDay(QDate date) { return date.toString(u"yyyy-MM-dd"); }

// `list` has to be an array; both callers test that first. Nothing is caught here, so one record
// that throws fails the whole list instead of being skipped.
template <typename T>
std::vector<T> reportsEachRecord(const Json& list) {
  std::vector<T> out;
  out.reserve(list.size());
  for (const Json& element : list) out.push_back(T::fromJson(element));
  return out;
}

// The list under `key` of a data object (missing: empty).
template <typename T>
std::vector<T> reportsKeyedList(const Json& data, const char* key) {
  RecordScope scope(data, key);
  return strictList<T>(data, key).value_or(std::vector<T>{});
}

// The data itself when it is a list, else the list under "data" of a data object (missing:
// empty). Data of any other kind is the wrong shape.
template <typename T>
std::vector<T> reportsDataList(const Json& data) {
  // A reply of [a, b] and one of {"data": [a, b]} both give two records, and {} gives none.
  if (data.is_array()) return reportsEachRecord<T>(data);
  RecordScope scope(data, "report list");
  return strictList<T>(data, "data").value_or(std::vector<T>{});
}

// Built on the first call and shared by all later ones, so it holds nothing that belongs to a
// single request: the dates and the other query values go into the target that at() makes.
const ApiResource& reports() {
  static const ApiResource resource(ApiScope::selectedStore(), QStringLiteral("/reports"),
                                    {QStringLiteral("ReportsApi"), ReportsApi::kUnreadableReply});
  return resource;
}

// `subPath` with the dates and then `extras` as its query; an entry without a value is left out.
ApiTarget reportsTarget(const QString& subPath, ReportsApi::Day start, ReportsApi::Day end,
                        const ReportsExtras& extras = {}) {
  QStringList entries;
  if (start) entries << reportsQueryEntry(QStringLiteral("start_date"), reportsDay(*start));
  if (end) entries << reportsQueryEntry(QStringLiteral("end_date"), reportsDay(*end));
  for (const auto& [key, value] : extras)
    if (value) entries << reportsQueryEntry(key, *value);
  QString suffix = subPath;
  // The question mark is added only when there is an entry, so a call without dates or extras asks
  // for the bare path. With no dates and a limit of 5 the suffix ends in "?limit=5".
  if (!entries.isEmpty()) suffix += u'?' + entries.join(u'&');
  return reports().at(suffix);
}

// The data read by `read`; none without a store and after a 401.
// Not a coroutine: a reader capturing `read` inside a co_await expression is destroyed twice by GCC 12.
template <typename T>
QCoro::Task<std::optional<T>> reportsRead(ReportsApi::Context context, ApiTarget target,
                                          std::function<T(const Json&)> read) {
  // `read` is moved into the reader because this function returns before the reply arrives, and
  // its own parameters are gone by then.
  return reports()
      .get<T>(std::move(target))
      .reader([read = std::move(read)](const ApiResponse& response) { return read(response.data); })
      .run(std::move(context), ApiRefusal::quiet);
}

// The data object decoded whole.
template <typename T>
QCoro::Task<std::optional<T>> reportsWhole(ReportsApi::Context context, ApiTarget target) {
  // None is passed on as it is, so callers of the whole-object reports have to handle a missing
  // value themselves.
  return reportsRead<T>(std::move(context), std::move(target), [](const Json& data) { return T::fromJson(data); });
}

// A list read from the data by `read`; empty without a store and after a 401.
template <typename T>
QCoro::Task<std::vector<T>> reportsList(ReportsApi::Context context, ApiTarget target,
                                        std::function<std::vector<T>(const Json&)> read) {
  // `read` comes in as a named parameter and is only moved on, so no capturing lambda is built
  // inside the co_await expression.
  auto items = co_await reportsRead<std::vector<T>>(std::move(context), std::move(target), std::move(read));
  // After this step a caller cannot tell a missing store or an expired session from a report
  // without rows. Exceptions are not caught and reach the caller.
  co_return items ? std::move(*items) : std::vector<T>{};
}

// `key` is captured as a bare pointer and read only when the reply comes, so it has to outlive the
// request. The callers pass string literals.
template <typename T>
QCoro::Task<std::vector<T>> reportsListUnder(ReportsApi::Context context, ApiTarget target, const char* key) {
  return reportsList<T>(std::move(context), std::move(target),
                        [key](const Json& data) { return reportsKeyedList<T>(data, key); });
}

// For endpoints whose list may come bare or under "data". The reader is a plain function without
// captures, so nothing has to be kept alive for it.
template <typename T>
QCoro::Task<std::vector<T>> reportsListOfData(ReportsApi::Context context, ApiTarget target) {
  return reportsList<T>(std::move(context), std::move(target), &reportsDataList<T>);
}

// A page read from the data by `read`; the empty page of `page` without a store and after a 401.
template <typename Page>
QCoro::Task<Page> reportsPage(ReportsApi::Context context, ApiTarget target, qint64 page,
                              std::function<Page(const Json&)> read) {
  // `page` is held in the coroutine's frame across the wait, so the fallback can still name the
  // page that was asked for.
  auto result = co_await reportsRead<Page>(std::move(context), std::move(target), std::move(read));
  co_return result ? std::move(*result) : Page::empty(page);
}

// Plain digits without group separators: 1500 gives "1500" in any locale.
QString reportsNumber(qint64 value) { return QString::number(value); }

}  // namespace

// Sends nothing. It uses the same reportsTarget() as the requests, so both build their paths by
// one set of rules.
QString ReportsApi::_path(const QString& subPath, Day start, Day end, const ReportsExtras& extras) {
  return reportsTarget(subPath, start, end, extras).path.value_or(QString());
}

// ---- Sales summary ----------------------------------------------------------------------------

QCoro::Task<std::optional<SalesSummaryStats>> ReportsApi::getSalesSummaryStats(Context context, Day start, Day end) {
  // None of the public calls is a coroutine: each builds its target at once and hands back the
  // helper's task, so the dates and extras are read during the call itself.
  return reportsWhole<SalesSummaryStats>(context, reportsTarget(QStringLiteral("/sales-summary/stats"), start, end));
}

QCoro::Task<std::vector<SalesSummaryDailySale>> ReportsApi::getSalesSummaryDailySales(Context context, Day start,
                                                                                      Day end, QString granularity) {
  // The granularity is always sent, because an optional made from a QString is never none. Its
  // wording is left to the caller and not checked here.
  return reportsListUnder<SalesSummaryDailySale>(
      context,
      reportsTarget(QStringLiteral("/sales-summary/daily-sales"), start, end, {{QStringLiteral("granularity"), granularity}}),
      "sales");
}

QCoro::Task<std::vector<SalesPaymentMethodBreakdown>> ReportsApi::getSalesPaymentMethodBreakdown(Context context,
                                                                                                 Day start, Day end) {
  return reportsListUnder<SalesPaymentMethodBreakdown>(
      context, reportsTarget(QStringLiteral("/sales-summary/payment-method-breakdown"), start, end), "payment_methods");
}

QCoro::Task<std::optional<SalesDiscountSummary>> ReportsApi::getSalesDiscountSummary(Context context, Day start,
                                                                                     Day end) {
  return reportsWhole<SalesDiscountSummary>(context, reportsTarget(QStringLiteral("/sales-summary/discount-summary"), start, end));
}

QCoro::Task<std::vector<SoldItem>> ReportsApi::getItemsSold(Context context, Day start, Day end) {
  // Asks the same endpoint as getItemsSoldPage(), but without a page number, and reads only the
  // list under "products".
  return reportsListUnder<SoldItem>(
      context, reportsTarget(QStringLiteral("/sales-summary/top-products"), start, end, {{QStringLiteral("limit"), reportsNumber(5)}}),
      "products");
}

QCoro::Task<std::vector<SoldCategory>> ReportsApi::getSoldByCategory(Context context, Day start, Day end) {
  // Shares its endpoint with getSoldByCategoryPage(), which asks for 30 rows and a page number
  // where this asks for 5 rows.
  return reportsListUnder<SoldCategory>(
      context,
      reportsTarget(QStringLiteral("/sales-summary/sold-by-category"), start, end, {{QStringLiteral("limit"), reportsNumber(5)}}),
      "categories");
}

// ---- Inventory --------------------------------------------------------------------------------

QCoro::Task<std::optional<InventoryReportStats>> ReportsApi::getInventoryStats(Context context, Day start, Day end) {
  return reportsWhole<InventoryReportStats>(context, reportsTarget(QStringLiteral("/inventory-report/stats"), start, end));
}

QCoro::Task<std::vector<StockMovementPoint>> ReportsApi::getStockInVsOut(Context context, Day start, Day end) {
  // The inventory and financial lists are read bare or under "data", while the sales lists need
  // their own named key.
  return reportsListOfData<StockMovementPoint>(context,
                                               reportsTarget(QStringLiteral("/inventory-report/stock-in-vs-out"), start, end));
}

QCoro::Task<std::vector<FastMovingProduct>> ReportsApi::getFastMovingProducts(Context context, Day start, Day end) {
  // If the endpoint answers with a page object, the items under "data" are used and its other
  // fields are ignored.
  return reportsListOfData<FastMovingProduct>(
      context,
      reportsTarget(QStringLiteral("/inventory-report/top-fast-moving"), start, end, {{QStringLiteral("limit"), reportsNumber(5)}}));
}

QCoro::Task<std::vector<CategoryInventory>> ReportsApi::getInventoryByCategory(Context context, Day start, Day end) {
  // The limit is only a request to the server; a longer reply is not cut here.
  return reportsListOfData<CategoryInventory>(
      context, reportsTarget(QStringLiteral("/inventory-report/inventory-by-category"), start, end,
                     {{QStringLiteral("limit"), reportsNumber(5)}}));
}

// ---- Financial --------------------------------------------------------------------------------

QCoro::Task<std::optional<FinancialReportStats>> ReportsApi::getFinancialStats(Context context, Day start, Day end) {
  return reportsWhole<FinancialReportStats>(context, reportsTarget(QStringLiteral("/financial-report/stats"), start, end));
}

QCoro::Task<std::vector<RevenueVsExpensePoint>> ReportsApi::getRevenueVsExpenses(Context context, Day start, Day end,
                                                                                 QString granularity) {
  // Takes the same kind of granularity as the daily sales; ReportsController fills both from its
  // chartGranularity().
  return reportsListOfData<RevenueVsExpensePoint>(
      context, reportsTarget(QStringLiteral("/financial-report/revenue-vs-expenses"), start, end,
                     {{QStringLiteral("granularity"), granularity}}));
}

QCoro::Task<std::vector<ExpenseCategory>> ReportsApi::getExpenseBreakdown(Context context, Day start, Day end) {
  // Sends no limit, so each row the server answers with is decoded and returned.
  // getRevenueStreams() does the same.
  return reportsListOfData<ExpenseCategory>(context,
                                            reportsTarget(QStringLiteral("/financial-report/expense-breakdown"), start, end));
}

QCoro::Task<std::vector<RevenueStream>> ReportsApi::getRevenueStreams(Context context, Day start, Day end) {
  return reportsListOfData<RevenueStream>(context, reportsTarget(QStringLiteral("/financial-report/revenue-streams"), start, end));
}

// ---- Drill-down pages -------------------------------------------------------------------------

QCoro::Task<SoldItemsPage> ReportsApi::getItemsSoldPage(Context context, Day start, Day end, qint64 page,
                                                        qint64 limit) {
  // `page` is passed twice: in the query, and to reportsPage() so that the empty fallback carries
  // the requested number.
  return reportsPage<SoldItemsPage>(
      context,
      reportsTarget(QStringLiteral("/sales-summary/top-products"), start, end,
            {{QStringLiteral("page"), reportsNumber(page)}, {QStringLiteral("limit"), reportsNumber(limit)}}),
      page, &SoldItemsPage::fromJson);
}

QCoro::Task<SoldCategoriesPage> ReportsApi::getSoldByCategoryPage(Context context, Day start, Day end, qint64 page) {
  // The page size is fixed here, so callers that work out page counts have to reckon with 30 rows.
  return reportsPage<SoldCategoriesPage>(
      context,
      reportsTarget(QStringLiteral("/sales-summary/sold-by-category"), start, end,
            {{QStringLiteral("page"), reportsNumber(page)}, {QStringLiteral("limit"), reportsNumber(30)}}),
      page, &SoldCategoriesPage::fromJson);
}

QCoro::Task<FastMovingProductsPage> ReportsApi::getFastMovingProductsPage(Context context, Day start, Day end,
                                                                          qint64 limit, qint64 page) {
  // A bare list is one page of those items; an object is a page; any other data is the wrong
  // shape.
  const auto read = [page](const Json& data) {
    // `page` is captured by value, since the reader runs after this function has returned.
    if (!data.is_array()) return FastMovingProductsPage::fromJson(data);
    FastMovingProductsPage items = FastMovingProductsPage::empty(page);
    items.data = reportsEachRecord<FastMovingProduct>(data);
    // The length of the bare list becomes the total, whatever `limit` was: a list of 12 gives 12
    // items and a total of 12.
    items.total = qint64(items.data.size());
    return items;
  };
  return reportsPage<FastMovingProductsPage>(
      context,
      reportsTarget(QStringLiteral("/inventory-report/top-fast-moving"), start, end,
            {{QStringLiteral("limit"), reportsNumber(limit)}, {QStringLiteral("page"), reportsNumber(page)}}),
      page, read);
}

}  // namespace tavoro
