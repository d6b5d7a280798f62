#pragma once
// The state behind one customer's details page: the customer, its three paged lists (orders,
// membership subscriptions, attendance check-ins), the yearly or monthly report, and the two
// actions on the customer (change one field, send the member QR e-mail again). The page and its
// tabs read it and call it; it reaches the server only through `CustomersApi`.
//
// Nothing is requested before `init`. A tab loads the first time it is selected (`loadTab`) and
// again only through `refreshTab`; a tab whose load failed counts as loaded and shows its error.
// The reports tab follows the chosen period instead: it loads whenever the report on show is not
// the chosen period's.
//
// Each list applies only the answer to its newest request (a refresh overtakes a running load),
// and a page that fails or cannot be read shows the list's error text with the rows kept, never
// an empty list. The report runs one request at a time: a period chosen meanwhile is asked for
// when it ends, and an answer for a period the user has left is dropped, so the last chosen
// period ends on screen. A report that cannot be read is an error too, never a zero report.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <set>
#include <utility>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/customers/customers_models.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/lists/paginated_list_model.h"
#include "shared/models/booking_models.h"
#include "shared/models/customer_models.h"
#include "shared/models/json.h"
#include "shared/models/order_models.h"

namespace tavoro {

enum class CustomerDetailsTab { information, orders, membership, attendance, reports };

// How the details view is hosted; the route page is a `screen`, the only one in use.
enum class CustomerDetailsPresentation { screen };

// One of the details page's paged lists. Its body is {"page", "limit", "keyword", "sort_by",
// "order_by"}: the chosen sort field or the list's default, "ASC" only for a chosen field sorted
// ascending, else "DESC"; no filters. Every failure shows the list's own error text, cleared when
// the next load starts; a failed later page steps the page back so that the next load-more asks
// for it again.
template <typename T>
class CustomerDetailsList : public PaginatedListController<T> {
 public:
  using Page = PaginationResponse<T>;
  using Search = std::function<QCoro::Task<Page>(QPointer<QObject> context, Json body)>;

  CustomerDetailsList(Search search, QString defaultSortBy, QString failureText, QObject* parent = nullptr)
      : PaginatedListController<T>(parent),
        _search(std::move(search)),
        _defaultSortBy(std::move(defaultSortBy)),
        _failureText(std::move(failureText)) {}

  const QString& failureText() const { return _failureText; }

  // The body of the request for `page`.
  Json body(qint64 page) const {
    const bool chosen = this->_sortBy.has_value();
    Json body = Json::object();
    body["page"] = page;
    body["limit"] = this->_limit;
    body["keyword"] = this->_keyword.toStdString();
    body["sort_by"] = (chosen ? *this->_sortBy : _defaultSortBy).toStdString();
    body["order_by"] = std::string(chosen && this->_sortAscending ? "ASC" : "DESC");
    return body;
  }

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json>, QString, qint64,
                              qint64 page) override {
    return _search(std::move(context), body(page));
  }

  // Nothing without a context. The error clears when a load actually starts (a refresh always
  // does; another load only when none of the list's requests runs).
  QCoro::Task<void> load(QPointer<QObject> context, std::optional<Json> filters = std::nullopt,
                         bool refresh = false) override {
    if (!context) co_return;
    if (refresh || (!this->_isLoading && !this->_isLoadingMore)) this->_setError(std::nullopt);
    co_await PaginatedListController<T>::load(std::move(context), std::move(filters), refresh);
  }

 protected:
  void _reportFailure(const std::exception_ptr& error) override;

 private:
  Search _search;
  QString _defaultSortBy;
  QString _failureText;
};

// Logs why a list page failed (its text, never the reply).
void logCustomerDetailsListFailure(const QString& failureText, const std::exception_ptr& error);

template <typename T>
void CustomerDetailsList<T>::_reportFailure(const std::exception_ptr& error) {
  // The REST client (or the API, for a page that could not be read) toasted what it shows; the
  // tab shows its own line.
  logCustomerDetailsListFailure(_failureText, error);
  this->_setError(_failureText);
}

// A details list as a Qt list model for the tabs' painted lists: rows "<prefix>_row_<i>", the
// row's id as its display text; delegates paint from `itemAt`.
template <typename T>
class CustomerDetailsListModel : public PaginatedListModel<T> {
 public:
  CustomerDetailsListModel(CustomerDetailsList<T>* list, QString prefix, QObject* context, QObject* parent = nullptr)
      : PaginatedListModel<T>(list, context, parent), _prefix(std::move(prefix)) {}

 protected:
  QString automationId(const T&, int row) const override {
    return _prefix + QStringLiteral("_row_") + QString::number(row);
  }
  QVariant rowData(const T& item, int, int role) const override {
    if (role == Qt::DisplayRole) return item.id.toText();
    return {};
  }

 private:
  QString _prefix;
};

class CustomerDetailsController : public QObject {
  Q_OBJECT

 public:
  // (month or none, year).
  using StatsPeriod = std::pair<std::optional<int>, int>;

  static inline const QString kCustomerNotFound = QStringLiteral("Customer not found");
  static inline const QString kDetailsFailed = QStringLiteral("Failed to load customer details");
  static inline const QString kOrdersFailed = QStringLiteral("Failed to load orders");
  static inline const QString kSubscriptionsFailed = QStringLiteral("Failed to load subscriptions");
  static inline const QString kAttendanceFailed = QStringLiteral("Failed to load attendance");
  static inline const QString kReportsFailed = QStringLiteral("Failed to load customer reports");
  static inline const QString kEmailRequired = QStringLiteral("Customer email is required to resend the QR code");

  explicit CustomerDetailsController(QString customerId, QObject* parent = nullptr);

  const QString& customerId() const { return _customerId; }
  const std::optional<Customer>& customer() const { return _customer; }
  const std::optional<CustomerReportStats>& report() const { return _report; }
  int statsYear() const { return _statsYear; }
  std::optional<int> statsMonth() const { return _statsMonth; }
  bool isLoadingDetails() const { return _isLoadingDetails; }
  bool isLoadingReports() const { return _isLoadingReports; }
  bool isSaving() const { return _isSaving; }
  bool isResendingQr() const { return _isResendingQr; }
  const std::optional<QString>& detailsError() const { return _detailsError; }
  const std::optional<QString>& reportsError() const { return _reportsError; }

  // The lists themselves (their signals, and their models for the tabs).
  CustomerDetailsList<Order>& ordersList() { return _orders; }
  CustomerDetailsList<MemberSubscription>& subscriptionsList() { return _subscriptions; }
  CustomerDetailsList<MemberAttendance>& attendanceList() { return _attendance; }

  const QList<Order>& orders() const { return _orders.items(); }
  bool isLoadingOrders() const { return _orders.isLoading(); }
  bool isLoadingMoreOrders() const { return _orders.isLoadingMore(); }
  const std::optional<QString>& ordersError() const { return _orders.errorMessage(); }
  qint64 ordersPage() const { return _orders.page(); }
  qint64 ordersLastPage() const { return _orders.lastPage(); }
  qint64 ordersTotal() const { return _orders.total(); }
  qint64 ordersLimit() const { return _orders.limit(); }
  const QString& ordersKeyword() const { return _orders.keyword(); }
  const std::optional<QString>& ordersSortBy() const { return _orders.sortBy(); }
  bool ordersSortAscending() const { return _orders.sortAscending(); }

  const QList<MemberSubscription>& subscriptions() const { return _subscriptions.items(); }
  bool isLoadingSubscriptions() const { return _subscriptions.isLoading(); }
  bool isLoadingMoreSubscriptions() const { return _subscriptions.isLoadingMore(); }
  const std::optional<QString>& subscriptionsError() const { return _subscriptions.errorMessage(); }
  qint64 subscriptionsPage() const { return _subscriptions.page(); }
  qint64 subscriptionsLastPage() const { return _subscriptions.lastPage(); }
  qint64 subscriptionsTotal() const { return _subscriptions.total(); }
  qint64 subscriptionsLimit() const { return _subscriptions.limit(); }
  const QString& subscriptionsKeyword() const { return _subscriptions.keyword(); }
  const std::optional<QString>& subscriptionsSortBy() const { return _subscriptions.sortBy(); }
  bool subscriptionsSortAscending() const { return _subscriptions.sortAscending(); }

  const QList<MemberAttendance>& attendance() const { return _attendance.items(); }
  bool isLoadingAttendance() const { return _attendance.isLoading(); }
  bool isLoadingMoreAttendance() const { return _attendance.isLoadingMore(); }
  const std::optional<QString>& attendanceError() const { return _attendance.errorMessage(); }
  qint64 attendancePage() const { return _attendance.page(); }
  qint64 attendanceLastPage() const { return _attendance.lastPage(); }
  qint64 attendanceTotal() const { return _attendance.total(); }
  qint64 attendanceLimit() const { return _attendance.limit(); }
  const QString& attendanceKeyword() const { return _attendance.keyword(); }
  const std::optional<QString>& attendanceSortBy() const { return _attendance.sortBy(); }
  bool attendanceSortAscending() const { return _attendance.sortAscending(); }

  // For the data tables: the keyword, page and limit with "created_at" / "ASC" whatever the sort;
  // and a snapshot of what the list holds.
  PaginationPayload ordersPaginationPayload() const { return _orders.paginationPayload(); }
  PaginationPayload subscriptionsPaginationPayload() const { return _subscriptions.paginationPayload(); }
  PaginationPayload attendancePaginationPayload() const { return _attendance.paginationPayload(); }
  PaginationResponse<Order> ordersPagination() const { return _orders.pagination(); }
  PaginationResponse<MemberSubscription> subscriptionsPagination() const { return _subscriptions.pagination(); }
  PaginationResponse<MemberAttendance> attendancePagination() const { return _attendance.pagination(); }

  bool hasLoaded(CustomerDetailsTab tab) const { return _loadedTabs.count(tab) > 0; }

  // Keeps the view's context and starts loading the information tab (not awaited); a loaded tab
  // is not loaded again.
  void init(QPointer<QObject> context);
  QCoro::Task<void> loadTab(CustomerDetailsTab tab);
  QCoro::Task<void> refreshTab(CustomerDetailsTab tab);

  // These never fail: a failure becomes the tab's error text.
  QCoro::Task<void> loadDetails();
  QCoro::Task<void> loadOrders(bool refresh = false);
  QCoro::Task<void> loadSubscriptions(bool refresh = false);
  QCoro::Task<void> loadAttendance(bool refresh = false);
  QCoro::Task<void> loadReports();

  QCoro::Task<void> loadMoreOrders();
  QCoro::Task<void> loadMoreSubscriptions();
  QCoro::Task<void> loadMoreAttendance();
  // A field or direction other than the stored ones: both kept, then page 1 again. An empty field
  // is no sort.
  QCoro::Task<void> applyOrdersSort(QString sortBy, bool ascending);
  QCoro::Task<void> applySubscriptionsSort(QString sortBy, bool ascending);
  QCoro::Task<void> applyAttendanceSort(QString sortBy, bool ascending);
  // A limit above 0 other than the current one: kept, then page 1 again.
  QCoro::Task<void> changeOrdersLimit(qint64 limit);
  QCoro::Task<void> changeSubscriptionsLimit(qint64 limit);
  QCoro::Task<void> changeAttendanceLimit(qint64 limit);
  // The keyword as given (not trimmed), then page 1 again, also when it is unchanged.
  QCoro::Task<void> searchOrders(QString keyword);
  QCoro::Task<void> searchSubscriptions(QString keyword);
  QCoro::Task<void> searchAttendance(QString keyword);

  // A changed value loads the report at once; the report on show stays until the new one arrives.
  QCoro::Task<void> setStatsYear(int year);
  QCoro::Task<void> setStatsMonth(std::optional<int> month);

  // The customer's member flag, else an active subscription count of at least 1.
  bool isMember() const;

  // Without a customer e-mail (trimmed): an error toast and no request. After a sent e-mail the
  // customer is read again. A failure passes to the caller with the flag cleared.
  QCoro::Task<void> resendMemberQr();
  // Sends the body as it is; the customer answered replaces the one held. Ignored (nothing sent)
  // while a change runs; a failure passes to the caller.
  QCoro::Task<void> patchField(Json body);

 signals:
  void customerChanged();
  void reportChanged();
  // The report year or month changed.
  void statsPeriodChanged();
  // A loading or busy flag of the details, the report or an action changed.
  void busyChanged();
  // The details or reports error changed (the lists have their own signal).
  void errorsChanged();

 private:
  StatsPeriod _statsPeriod() const { return {_statsMonth, _statsYear}; }
  void _setFlag(bool& flag, bool value);
  void _setError(std::optional<QString>& error, std::optional<QString> value);

  QString _customerId;
  std::optional<Customer> _customer;
  CustomerDetailsList<Order> _orders;
  CustomerDetailsList<MemberSubscription> _subscriptions;
  CustomerDetailsList<MemberAttendance> _attendance;
  std::optional<CustomerReportStats> _report;
  int _statsYear;
  std::optional<int> _statsMonth;
  bool _isLoadingDetails = false;
  bool _isLoadingReports = false;
  bool _isSaving = false;
  bool _isResendingQr = false;
  std::optional<QString> _detailsError;
  std::optional<QString> _reportsError;
  std::set<CustomerDetailsTab> _loadedTabs;
  std::optional<StatsPeriod> _loadedStatsPeriod;
  std::optional<StatsPeriod> _pendingStatsPeriod;
  QPointer<QObject> _context;
};

}  // namespace tavoro
