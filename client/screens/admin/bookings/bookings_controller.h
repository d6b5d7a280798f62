#pragma once
// The bookings list at "/pos/bookings": the store's bookings a page at a time, newest schedule
// first unless the user sorts, filtered by one status, with the number of pending bookings kept
// beside it. One instance lives while the page is open, registered by type.
//
// The status comes from the phone tab, or from the desktop filter once that has been applied
// (`useFilterStatus`); a tab switch hands it back to the tabs. Every reload from page 1 (a tab,
// filter, search, sort, page size, pull or refresh) is followed by a fresh pending count; a count
// that fails keeps the number shown (the REST client already toasted the failure), and a count
// overtaken by a newer one is dropped.
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/bookings/bookings_view_tab.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/booking_models.h"
#include "shared/models/json.h"

namespace tavoro {

class BookingsController : public PaginatedListController<Booking> {
  Q_OBJECT

 public:
  using PaginatedListController<Booking>::PaginatedListController;

  BookingsViewTab currentTab() const { return _currentTab; }
  qint64 pendingCount() const { return _pendingCount; }
  bool useFilterStatus() const { return _useFilterStatus; }
  const std::optional<QString>& filterStatus() const { return _filterStatus; }
  // The status label sent as "filters" "status": the desktop filter's when it rules, else the
  // tab's; none for no status.
  std::optional<QString> _statusFilter() const;

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword, qint64 limit,
                              qint64 page) override;
  // The base load (the filters given are not used); a reload from page 1 then waits for the
  // pending count while `context` still exists.
  QCoro::Task<void> load(QPointer<QObject> context, std::optional<Json> filters = std::nullopt,
                         bool refresh = false) override;
  // Page 1 again with a fresh count.
  QCoro::Task<void> reload(QPointer<QObject> context);
  QCoro::Task<void> refreshPendingCount(QPointer<QObject> context);
  // A different tab: the tab rules the status again, and the list reloads. The same tab does nothing.
  QCoro::Task<void> switchTab(QPointer<QObject> context, BookingsViewTab tab);
  // The desktop filter's status (a label or none) rules from now on; the list reloads.
  QCoro::Task<void> applyStatusFilter(QPointer<QObject> context, std::optional<QString> status);
  // What a details view or the booking form reported: a change reloads, anything else does not.
  QCoro::Task<void> reloadAfterChange(QPointer<QObject> context, bool changed);

  // The store's public booking page, asked for at every opening; none when the reply had none
  // (failures raise after the REST client's toast).
  static QCoro::Task<std::optional<BookingPublicLink>> fetchPublicLink(QPointer<QObject> context);

  // The list body, keys in order: "keyword", "page", "limit", "sort_by" (the sort, else
  // "starts_at"), "order_by" ("DESC" without a sort, else by the direction), "filters" (the base
  // filters, then "status" when given; {} when empty).
  static Json searchBody(const QString& keyword, qint64 page, qint64 limit, const std::optional<QString>& sortBy,
                         bool sortAscending, const std::optional<Json>& baseFilters,
                         const std::optional<QString>& status);
  // The count's search: the first of the pending bookings.
  static Json pendingCountBody();

 signals:
  void pendingCountChanged();
  void statusSourceChanged();

 private:
  BookingsViewTab _currentTab;
  qint64 _pendingCount = 0;
  bool _useFilterStatus = false;
  std::optional<QString> _filterStatus;
  quint64 _countGeneration = 0;
};

}  // namespace tavoro
