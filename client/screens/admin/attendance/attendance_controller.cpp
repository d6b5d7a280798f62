/*
 * Turns the keyword, paging, sort, filters and the held date range into one JSON body and hands it
 * to AttendanceApi::searchAttendance. The range is kept here, while the sort fields come from the
 * list base. Both methods that change the range store it and emit dateRangeChanged before they
 * await the reload, so listeners and the next request already see the new value.
 */
#include "screens/admin/attendance/attendance_controller.h"

#include <utility>

#include "screens/admin/attendance/attendance_api.h"

namespace tavoro {

namespace {

std::string attendanceApiDay(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

}  // namespace

AttendanceController::AttendanceController(QObject* parent)
    : PaginatedListController<MemberAttendance>(parent), _dateRange(today()) {}

AppDateRange AttendanceController::today() { return AppDateRangePresetX::resolve(AppDateRangePreset::today); }

Json AttendanceController::searchBody(const QString& keyword, qint64 page, qint64 limit,
                                      const std::optional<QString>& sortBy, bool sortAscending,
                                      const std::optional<Json>& filters, const AppDateRange& range) {
  // An empty sort counts as none, and then sortAscending is ignored: the body gets "attended_at"
  // with "DESC" even when it is true.
  const bool sorted = sortBy && !sortBy->isEmpty();
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = page;
  body["limit"] = limit;
  body["sort_by"] = (sorted ? *sortBy : kDefaultSort).toStdString();
  body["order_by"] = sorted && sortAscending ? "ASC" : "DESC";
  Json sent = Json::object();
  if (filters && filters->is_object()) {
    for (auto entry = filters->begin(); entry != filters->end(); ++entry) sent[entry.key()] = entry.value();
  }
  // Runs after the filters are copied, so the range's days replace any "start_date" or "end_date"
  // found there. A range with one end missing sends neither day.
  if (range.isComplete()) {
    sent["start_date"] = attendanceApiDay(*range.start());
    sent["end_date"] = attendanceApiDay(*range.end());
  }
  body["filters"] = std::move(sent);
  return body;
}

QCoro::Task<AttendanceController::Page> AttendanceController::fetchPage(QPointer<QObject> context,
                                                                        std::optional<Json> filters,
                                                                        QString keyword, qint64 limit,
                                                                        qint64 page) {
  // Built before the first suspension, so a sort or range changed while the request is running
  // does not alter it.
  Json body = searchBody(keyword, page, limit, _sortBy, _sortAscending, filters, _dateRange);
  co_return co_await AttendanceApi::searchAttendance(std::move(context), std::move(body));
}

QCoro::Task<void> AttendanceController::applyDateRange(QPointer<QObject> context, AppDateRange range) {
  _dateRange = range;
  emit dateRangeChanged();
  co_await load(std::move(context), std::nullopt, true);
}

QCoro::Task<void> AttendanceController::clearSortAndDateRange(QPointer<QObject> context) {
  if (_sortBy) stageSort(false, QString());
  _dateRange = AppDateRange();
  emit dateRangeChanged();
  co_await load(std::move(context), std::nullopt, true);
}

}  // namespace tavoro
