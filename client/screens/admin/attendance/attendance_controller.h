// The attendance list at "/pos/attendance": the members' check-ins a page at a time, newest first
// unless the user sorts, limited to the company's today until another range is picked. One
// instance lives while the page is open, registered by type. The list base drops an answer that a
// newer request overtook.
#pragma once

#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/date_range/app_date_range.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/booking_models.h"
#include "shared/models/json.h"

namespace tavoro {

class AttendanceController : public PaginatedListController<MemberAttendance> {
  Q_OBJECT

 public:
  static inline const QString kDefaultSort = QStringLiteral("attended_at");

  explicit AttendanceController(QObject* parent = nullptr);

  // "Today" of the company's date when the controller was made; empty: all dates.
  const AppDateRange& dateRange() const { return _dateRange; }

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword,
                              qint64 limit, qint64 page) override;

  // Keeps the range and reloads page 1 (the empty range: all dates, no dates sent).
  QCoro::Task<void> applyDateRange(QPointer<QObject> context, AppDateRange range);
  // No sort and all dates, with one reload.
  QCoro::Task<void> clearSortAndDateRange(QPointer<QObject> context);

  // The company's today as a range.
  static AppDateRange today();

  // The search body, keys in order: "keyword", "page", "limit", "sort_by" (the sort, else
  // "attended_at"), "order_by" ("DESC" without a sort, else "ASC"/"DESC"), "filters" (a copy of
  // `filters` plus "start_date"/"end_date" when the range has both ends; {} when empty). A day goes
  // out as its own calendar date: the range holds company days already, so no zone is applied.
  static Json searchBody(const QString& keyword, qint64 page, qint64 limit, const std::optional<QString>& sortBy,
                         bool sortAscending, const std::optional<Json>& filters, const AppDateRange& range);

 signals:
  void dateRangeChanged();

 private:
  AppDateRange _dateRange;
};

}  // namespace tavoro
