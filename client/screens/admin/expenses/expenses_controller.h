// The expenses list at "/pos/expenses": the store's expenses a page at a time, newest first
// unless the user sorts, limited to the company's current month until another period is picked,
// with an optional category filter. One instance lives while the page is open, registered by
// type. The list base drops an answer that a newer request overtook.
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

class ExpensesController : public PaginatedListController<Expense> {
  Q_OBJECT

 public:
  explicit ExpensesController(QObject* parent = nullptr);

  // "This Month" of the company's date when the controller was made; empty: all time.
  const AppDateRange& dateRange() const { return _dateRange; }
  // Trimmed, never blank; none: every category.
  const std::optional<QString>& category() const { return _category; }

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword,
                              qint64 limit, qint64 page) override;

  // Category to none and the range back to this month (resolved anew); the sort stays. Reloads
  // page 1.
  QCoro::Task<void> clearFilters(QPointer<QObject> context);
  // The value trimmed, none when absent or blank; reloads page 1.
  QCoro::Task<void> applyCategory(QPointer<QObject> context, std::optional<QString> value);
  // Reloads page 1 with the range (the empty range: all time, no dates sent).
  QCoro::Task<void> applyDateRange(QPointer<QObject> context, AppDateRange range);

  // The current month's range of the company's date.
  static AppDateRange thisMonth();

  // One expense's requests, for the create form and the details views: the answers as the API
  // gives them (none when the reply holds no expense; failures raise).
  static QCoro::Task<std::optional<Expense>> getExpense(QPointer<QObject> context, Id id);
  static QCoro::Task<std::optional<Expense>> createExpense(QPointer<QObject> context, Json body);
  static QCoro::Task<std::optional<Expense>> updateExpense(QPointer<QObject> context, Id id, Json body);
  static QCoro::Task<bool> deleteExpense(QPointer<QObject> context, Id id);
  // The expenses list open under a form reads its first page again (nothing when none is open), so
  // an expense the server took, or may have taken, shows there before the same one can be sent
  // again.
  static QCoro::Task<void> reloadOpenList();

 signals:
  void filtersChanged();

 private:
  AppDateRange _dateRange;
  std::optional<QString> _category;
};

}  // namespace tavoro
