#pragma once
// The transfer page ("/pos/inventory/transfer", page "TransferScreen") and the withdrawal page
// ("/pos/inventory/withdraw", page "WithdrawScreen"): each leases its controller under its tag
// ("transfer-" / "withdraw-" + a number of its own), starts it after its first frame and frames
// its manual form. "Save" (with at least one line and no submit running) asks first ("Proceed",
// "Cancel"), sends, and closes the page with true; the withdrawal refreshes the open inventory
// list before closing, also when the page has gone meanwhile. A failure is an error toast and the
// page stays with its lines. With a load error the body shows only that text.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/inventory/transfer/transfer_controller.h"
#include "screens/admin/inventory/withdraw/withdraw_controller.h"

namespace tavoro {

class StockMoveManualForm;
class StockOperationPage;
struct StockMoveFormLook;

// The app bar's first line: the trimmed text, else the fallback.
QString stockMoveTitle(const QString& text, const QString& fallback);

// What the two pages share; each names its controller, texts and the checks that differ.
class StockMoveScreen : public QWidget {
  Q_OBJECT
 public:
  StockOperationPage* page() const { return _page; }
  StockMoveManualForm* form() const { return _form; }
  const QString& registryTag() const { return _tag; }
  // At least one line and no submit running.
  bool canSubmit() const;
  QCoro::Task<void> confirmAndSubmit();

 protected:
  explicit StockMoveScreen(QString tag, QWidget* parent = nullptr);
  // Builds the frame and the form over the leased controller.
  void build(const QString& crumb, const QString& subtitlePrefix, const QString& submitIdentifier,
             QWidget* detailsCard, const StockMoveFormLook& look);
  virtual StockMoveController* moveController() const = 0;
  virtual QString pageTitle() const = 0;
  // A check before the question; false stops (after its own message).
  virtual bool readyToAsk() { return true; }
  virtual QString questionTitle() const = 0;
  virtual QString question() const = 0;
  // What runs after an accepted submit, whether or not the page is still there.
  virtual std::function<void()> afterSubmit() const { return {}; }
  void showEvent(QShowEvent* event) override;

 private:
  void _refresh();

  QString _tag;
  QString _subtitlePrefix;
  StockOperationPage* _page = nullptr;
  StockMoveManualForm* _form = nullptr;
  bool _started = false;
  bool _confirming = false;
};

class TransferScreen : public StockMoveScreen {
  Q_OBJECT
 public:
  explicit TransferScreen(QWidget* parent = nullptr);
  ~TransferScreen() override;
  TransferController* controller() const { return _lease.get(); }

 protected:
  StockMoveController* moveController() const override { return _lease.get(); }
  QString pageTitle() const override;
  // A destination must be chosen first ("Set a destination in Transfer Details first.").
  bool readyToAsk() override;
  QString questionTitle() const override { return QStringLiteral("Submit Transfer?"); }
  QString question() const override;

 private:
  Locator::Lease<TransferController> _lease;
};

class WithdrawScreen : public StockMoveScreen {
  Q_OBJECT
 public:
  explicit WithdrawScreen(QWidget* parent = nullptr);
  ~WithdrawScreen() override;
  WithdrawController* controller() const { return _lease.get(); }

 protected:
  StockMoveController* moveController() const override { return _lease.get(); }
  QString pageTitle() const override;
  QString questionTitle() const override { return QStringLiteral("Submit Withdraw?"); }
  QString question() const override;
  std::function<void()> afterSubmit() const override;

 private:
  Locator::Lease<WithdrawController> _lease;
};

}  // namespace tavoro
