#pragma once
// The stock count page ("/pos/inventory/stock-count", page "StockCountScreen"): leases its
// `StockCountController` under "stock-count-" + a number of its own, starts it after its first
// frame, and always shows the count's manual form. "Save" is enabled whenever no submit runs; it
// asks first ("Proceed", "Cancel"), sends and closes the page with true. The page follows the
// application state: back in the foreground, the controller reloads its catalogue and the
// counted lines' system quantities. A start error ("No store selected", "Failed to load stock
// count items") shows once as an error toast; the form stays.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/inventory/stock_count/stock_count_controller.h"

namespace tavoro {

class StockCountManualForm;
class StockOperationPage;

class StockCountScreen : public QWidget {
  Q_OBJECT
 public:
  explicit StockCountScreen(QWidget* parent = nullptr);
  ~StockCountScreen() override;

  StockCountController* controller() const { return _lease.get(); }
  const QString& registryTag() const { return _tag; }
  StockOperationPage* page() const { return _page; }
  StockCountManualForm* form() const { return _form; }
  QCoro::Task<void> confirmAndSubmit();

  // What the application's state changes reach (and a test's): active reloads.
  void applicationStateChanged(Qt::ApplicationState state);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _refresh();

  QString _tag;
  Locator::Lease<StockCountController> _lease;
  StockOperationPage* _page = nullptr;
  StockCountManualForm* _form = nullptr;
  bool _started = false;
  bool _confirming = false;
  bool _errorShown = false;
};

}  // namespace tavoro
