#pragma once
// The transfer page ("/pos/inventory/transfer", page "TransferScreen") and the withdrawal page
// ("/pos/inventory/withdraw", page "WithdrawScreen"): each leases its controller under its tag
// ("transfer-" / "withdraw-" + a number of its own), starts it after its first frame and frames
// its manual form. "Save" asks first ("Proceed", "Cancel"), sends, and closes the page with true;
// the withdrawal refreshes the open inventory list before closing. A failure is an error toast
// and the page stays with its lines. With a load error the body shows only that text.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/inventory/transfer/transfer_controller.h"
#include "screens/admin/inventory/withdraw/withdraw_controller.h"

namespace tavoro {

class StockMoveManualForm;
class StockOperationPage;

// The app bar's first line: the trimmed text, else the fallback; the second: prefix + count.
QString stockMoveTitle(const QString& text, const QString& fallback);

class TransferScreen : public QWidget {
  Q_OBJECT
 public:
  explicit TransferScreen(QWidget* parent = nullptr);
  ~TransferScreen() override;

  TransferController* controller() const { return _lease.get(); }
  const QString& registryTag() const { return _tag; }
  StockOperationPage* page() const { return _page; }
  StockMoveManualForm* form() const { return _form; }
  bool canSubmit() const;
  QCoro::Task<void> confirmAndSubmit();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _refresh();

  QString _tag;
  Locator::Lease<TransferController> _lease;
  StockOperationPage* _page = nullptr;
  StockMoveManualForm* _form = nullptr;
  bool _started = false;
  bool _confirming = false;
};

class WithdrawScreen : public QWidget {
  Q_OBJECT
 public:
  explicit WithdrawScreen(QWidget* parent = nullptr);
  ~WithdrawScreen() override;

  WithdrawController* controller() const { return _lease.get(); }
  const QString& registryTag() const { return _tag; }
  StockOperationPage* page() const { return _page; }
  StockMoveManualForm* form() const { return _form; }
  bool canSubmit() const;
  QCoro::Task<void> confirmAndSubmit();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _refresh();

  QString _tag;
  Locator::Lease<WithdrawController> _lease;
  StockOperationPage* _page = nullptr;
  StockMoveManualForm* _form = nullptr;
  bool _started = false;
  bool _confirming = false;
};

}  // namespace tavoro
