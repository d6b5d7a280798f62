/*
 * Builds the search request of the return lists and describes their filter and sort controls.
 * ReturnsListController hands its own filters, the keyword, the paging and the sort to
 * returnListSearchBody for each page it fetches. The option keys defined here come back as the
 * sort key and go into the body unchanged, so they must be words the endpoint knows.
 */
#include "screens/admin/returns_common/returns_list_query.h"

#include <QTime>

#include "screens/admin/returns_common/return_status.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/text_helper.h"

namespace tavoro {

namespace {

// The range holds company days: noon of the day in the company's zone reads back as that day.
std::string returnsListApiDay(const QDate& day) {
  // Noon also keeps clear of midnight, which a clock change skips on some days in some zones.
  return FormatHelper::apiDate(QDateTime(day, QTime(12, 0), TextHelper::companyNow().timeZone())).toStdString();
}

}  // namespace

Json returnListSearchBody(const ReturnListFilters& own, const std::optional<Json>& filters, const QString& keyword,
                          qint64 limit, qint64 page, const std::optional<QString>& sortBy, bool sortAscending) {
  Json filterMap = Json::object();
  // The caller's filters go in first, so the list's own status and dates overwrite equal keys. A
  // value that is not an object is ignored.
  if (filters && filters->is_object())
    for (const auto& [key, value] : filters->items()) filterMap[key] = value;
  if (own.status && !own.status->isEmpty()) filterMap["status"] = own.status->toStdString();
  // The check must come before both ends are dereferenced; a range with one end sends neither
  // date.
  if (own.dateRange.isComplete()) {
    filterMap["start_date"] = returnsListApiDay(*own.dateRange.start());
    filterMap["end_date"] = returnsListApiDay(*own.dateRange.end());
  }
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = page;
  body["limit"] = limit;
  body["sort_by"] = sortBy.value_or(QStringLiteral("return_date")).toStdString();
  // The direction counts only with a sort key: "total" ascending gives "ASC", while no key with
  // sortAscending true still gives "DESC" by return_date.
  body["order_by"] = sortBy && sortAscending ? "ASC" : "DESC";
  if (!filterMap.empty()) body["filters"] = std::move(filterMap);
  return body;
}

AppFilterField returnStatusFilterField() {
  AppFilterField field;
  field.key = kReturnsListStatusKey;
  field.label = QStringLiteral("Status");
  field.type = AppFilterFieldType::select;
  field.options = kReturnStatuses;
  field.allLabel = QStringLiteral("All");
  field.showSearch = false;
  return field;
}

QList<AppSortOption> customerReturnSortOptions() {
  const QString az = QStringLiteral("A to Z");
  const QString za = QStringLiteral("Z to A");
  const QString low = QStringLiteral("Low to high");
  const QString high = QStringLiteral("High to low");
  return {
      AppSortOption{QStringLiteral("code"), QStringLiteral("Code"), az, za},
      AppSortOption{QStringLiteral("return_date"), QStringLiteral("Return date"), QStringLiteral("Oldest first"),
                    QStringLiteral("Newest first")},
      AppSortOption{QStringLiteral("total"), QStringLiteral("Total"), low, high},
      AppSortOption{QStringLiteral("refund_amount"), QStringLiteral("Refund"), low, high},
      AppSortOption{QStringLiteral("status"), QStringLiteral("Status"), az, za},
  };
}

QList<AppSortOption> supplierReturnSortOptions() {
  QList<AppSortOption> options = customerReturnSortOptions();
  // Removed by key from the customer list, so an option added there shows up here too.
  options.removeIf([](const AppSortOption& option) { return option.key == QStringLiteral("refund_amount"); });
  return options;
}

}  // namespace tavoro
