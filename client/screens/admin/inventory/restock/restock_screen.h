#pragma once
// The restock page ("/pos/inventory/restock", page "RestockScreen"; route extra: the
// `RestockPurchaseOrderDetails` to receive against, any other extra or none for a manual
// restock). It leases its `RestockController` under "restock-" + a number of its own, loads the
// order into it before the first frame, starts it after the first frame, and closes with true
// after a save (having refreshed the inventory list that is open).
//
// App bar: back, the restock's name (or "Restock") over "Total Added: N", with desktop chrome
// the "Receive"/"Save" action, and the assistant. Body: the load error alone when the start
// failed, else the manual form. Bottom: the breadcrumb with desktop chrome, else the full-width
// "submit_restock_button".
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/inventory/restock/restock_controller.h"
#include "screens/admin/inventory/stock_operation_page.h"

class QLabel;
class QStackedWidget;

namespace tavoro {

class AppBarPrimaryAction;
class AppBarTitle;
class AppBreadcrumb;
class PrimaryButton;
class RestockManualForm;

// "Submit " + N + " item(s)" + (` as "name"` when the name is not empty) + "?".
QString restockConfirmationMessage(int lines, const QString& name);

class RestockScreen : public QWidget {
  Q_OBJECT
 public:
  explicit RestockScreen(std::optional<RestockPurchaseOrderDetails> purchaseOrder = std::nullopt,
                         QWidget* parent = nullptr);
  ~RestockScreen() override;

  RestockController* controller() const { return _lease.get(); }
  const QString& registryTag() const { return _tag; }
  RestockManualForm* form() const { return _form; }
  AppBarTitle* titleView() const { return _title; }
  AppBarPrimaryAction* appBarSave() const { return _save.appBarSave; }
  PrimaryButton* bottomSave() const { return _save.bottomSave; }
  // The save control the layout shows.
  PrimaryButton* saveControl() const;
  QLabel* errorLabel() const { return _error; }
  AppBreadcrumb* breadcrumb() const { return _crumbs; }

  bool _canSubmit() const;
  // Asks "Submit Restock?" and submits on "Proceed".
  QCoro::Task<void> _confirmAndSubmit();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _refresh();
  void _placeControls();
  QCoro::Task<void> _submit();

  QString _tag;
  Locator::Lease<RestockController> _lease;
  AppBarTitle* _title = nullptr;
  StockSaveChrome _save;
  AppBreadcrumb* _crumbs = nullptr;
  QStackedWidget* _body = nullptr;
  QLabel* _error = nullptr;
  RestockManualForm* _form = nullptr;
  bool _started = false;
  bool _confirming = false;
};

}  // namespace tavoro
