#pragma once
// The page of one invoice ("/pos/billings/<id>", the list's row passed along as the extra): the app
// bar (back, the number over the customer, the invoice actions, refresh, the assistant), the
// "Details" and "Payments" tabs, and with desktop chrome the breadcrumb "Billing" › the number.
//
// Its `BillingDetailsController` is registered under "billing-details-" + id + "-" + the page's
// own number, so two open pages of one invoice never share one; the passed invoice shows at once.
// The page gives the controller its context and loads the invoice when it is first shown and on
// every resize, while nothing loads and no payments are held (an invoice without payments is so
// read again). No invoice: the placeholder cards while it loads, else "Invoice not found" with
// "Retry".
//
// Actions (`_actionItems`): "Issue Invoice" for a draft, "Cancel Invoice" (red) unless cancelled;
// each asks first, "Proceed" runs it. The full view shows them behind an icon-only action button,
// other views behind a plain menu of 48 px entries.
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/billings/billing_details/billing_details_controller.h"
#include "widgets/shared/buttons/action_dropdown_button.h"

class QLabel;
class QStackedWidget;

namespace tavoro {

class AppBarTitle;
class AppTabBar;
class BillingDetailsTab;
class OrderPageFrame;
class OrderPaymentsTab;
class TabController;

class BillingDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString basePath = QStringLiteral("/pos/billings");
  static inline const QString kNotFound = QStringLiteral("Invoice not found");

  BillingDetailsScreen(QString billingId, std::optional<Billing> passed, QWidget* parent = nullptr);
  ~BillingDetailsScreen() override;

  BillingDetailsController* controller() const { return _lease.get(); }
  const QString& tag() const { return _tag; }
  const QString& billingId() const { return _billingId; }
  TabController* tabController() const { return _tabController; }
  BillingDetailsTab* detailsTab() const { return _details; }
  OrderPaymentsTab* paymentsTab() const { return _payments; }

  // The invoice's number ("Draft invoice" without one), the passed invoice's without a loaded
  // one, "Invoice" with neither.
  QString _invoiceNumber() const;
  // What the action menu offers now; empty without an invoice.
  std::vector<ActionMenuItem> _actionItems() const;
  // Asks, then issues or cancels; any other key does nothing.
  QCoro::Task<void> _handleAction(QString key);
  QCoro::Task<void> reload();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _dependenciesChanged();
  void _scheduleSync();
  void _sync();
  void _syncTitle();
  void _syncActions();
  void _syncBody();
  void _openCompactMenu(QWidget* anchor);

  QString _billingId;
  std::optional<Billing> _passed;
  QString _tag;
  Locator::Lease<BillingDetailsController> _lease;
  // Gone before the page's widgets are (a child object made first).
  QPointer<OrderPageFrame> _frame;
  TabController* _tabController = nullptr;

  QWidget* _titleSlot = nullptr;
  AppBarTitle* _title = nullptr;
  QWidget* _titleSkeleton = nullptr;
  QWidget* _actionsSlot = nullptr;
  QStackedWidget* _body = nullptr;
  QWidget* _skeleton = nullptr;
  QWidget* _notFoundPage = nullptr;
  QLabel* _notFound = nullptr;
  QStackedWidget* _tabs = nullptr;
  BillingDetailsTab* _details = nullptr;
  OrderPaymentsTab* _payments = nullptr;

  QString _shownActionsKey;
};

}  // namespace tavoro
