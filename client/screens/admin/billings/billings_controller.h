// The invoice list at "/pos/billings": the selected store's invoices a page at a time, newest
// invoice date first unless the user sorts, with the document-status and payment-status filters.
// One instance lives while the page is open, registered by type, so the invoice page can put a
// changed invoice into its row (`syncBilling`) without a reload.
#pragma once

#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/billings/billing_models.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/json.h"

namespace tavoro {

class BillingsController : public PaginatedListController<Billing> {
  Q_OBJECT

 public:
  using PaginatedListController<Billing>::PaginatedListController;

  // "Draft", "Issued" or "Cancelled"; none: every document status.
  const std::optional<QString>& statusFilter() const { return _statusFilter; }
  // "Unpaid", "Partially Paid", "Paid" or "Overdue"; none: every payment status.
  const std::optional<QString>& paymentStatusFilter() const { return _paymentStatusFilter; }
  // Sets the document status without a reload (the next load sends it).
  void setStatusFilter(std::optional<QString> value);

  // {"keyword", "page", "limit", "sort_by" (the sort key, "invoice_date" without one), "order_by"
  // ("DESC" without a sort key), "filters" (always: the given filters, then "status" and
  // "payment_status" when set)}, in that order.
  Json searchBody(const std::optional<Json>& filters, const QString& keyword, qint64 limit, qint64 page) const;
  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword,
                              qint64 limit, qint64 page) override;

  // Replaces the row with the invoice's id by the invoice; false when no row has it.
  bool syncBilling(const Billing& billing);
  // Both filters to none; reloads page 1.
  QCoro::Task<void> clearFilters(QPointer<QObject> context);
  // Sets the payment status (none: every one); reloads page 1.
  QCoro::Task<void> applyPaymentStatus(QPointer<QObject> context, std::optional<QString> value);

 signals:
  void filtersChanged();

 private:
  std::optional<QString> _statusFilter;
  std::optional<QString> _paymentStatusFilter;
};

}  // namespace tavoro
