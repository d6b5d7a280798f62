#include "screens/admin/inventory/transfer/transfer_screen.h"

#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "screens/admin/inventory/inventory_controller.h"
#include "screens/admin/inventory/stock_move_manual_form.h"
#include "screens/admin/inventory/stock_operation_page.h"
#include "screens/admin/inventory/transfer/widgets/transfer_details_card.h"
#include "screens/admin/inventory/withdraw/widgets/withdraw_details_card.h"
#include "shared/helpers/stock_operation_texts.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

const PageRegistration kTransferPage(QStringLiteral("TransferScreen"), [](const PageRoute&, QWidget* parent) -> QWidget* {
  return new TransferScreen(parent);
});
const PageRegistration kWithdrawPage(QStringLiteral("WithdrawScreen"), [](const PageRoute&, QWidget* parent) -> QWidget* {
  return new WithdrawScreen(parent);
});

// The page's frame and form in its layout.
StockOperationPage* stockMoveFrame(QWidget* screen, const QString& crumb, const QString& subtitle,
                                   const QString& identifier, std::function<void()> onSave) {
  auto* page = new StockOperationPage(crumb, subtitle, identifier, std::move(onSave));
  auto* column = new QVBoxLayout(screen);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(page);
  return page;
}

// Sends with the controller; a failure becomes an error toast while the page is open.
template <typename Controller>
QCoro::Task<bool> stockMoveSubmit(QPointer<QWidget> screen, QPointer<Controller> ctrl) {
  if (!ctrl) co_return false;
  try {
    co_await ctrl->submit(QPointer<QObject>(screen.data()));
  } catch (...) {
    if (screen) Toaster::error(errorText(std::current_exception()));
    co_return false;
  }
  co_return true;
}

void stockMoveClose() {
  if (AppNavigation* navigation = AppNavigation::instance()) navigation->pop(QVariant(true));
}

template <typename Screen>
void stockMoveStart(Screen* screen, bool& started) {
  if (started) return;
  started = true;
  QPointer<Screen> self(screen);
  QTimer::singleShot(0, screen, [self] {
    if (self && self->controller()) {
      runDetached(self->controller()->init(QPointer<QObject>(self.data())), QStringLiteral("loading a stock page"));
    }
  });
}

}  // namespace

QString stockMoveTitle(const QString& text, const QString& fallback) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? fallback : trimmed;
}

// ---- Transfer -------------------------------------------------------------------------------------

TransferScreen::TransferScreen(QWidget* parent)
    : QWidget(parent),
      _tag(StockOperationController::registrationTag(StockOperationSpec::transfer(),
                                                     StockOperationController::nextPageNumber())),
      _lease(Locator::instance().lease(std::make_unique<TransferController>(), _tag)) {
  setObjectName(QStringLiteral("transfer_screen"));
  _page = stockMoveFrame(this, QStringLiteral("Transfer"), QStringLiteral("To Transfer: 0"),
                         QStringLiteral("submit_transfer_button"), [this] {
    runDetached(confirmAndSubmit(), QStringLiteral("submitting a transfer"));
  });
  _form = new StockMoveManualForm(controller(), new TransferDetailsCard(controller()), StockMoveFormSpec::transfer());
  _page->setForm(_form);
  connect(controller(), &TransferController::changed, this, &TransferScreen::_refresh);
  _refresh();
}

TransferScreen::~TransferScreen() = default;

bool TransferScreen::canSubmit() const {
  return controller() && !controller()->isSubmitting() && !controller()->lines().isEmpty();
}

void TransferScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  stockMoveStart(this, _started);
}

void TransferScreen::_refresh() {
  TransferController* ctrl = controller();
  if (!ctrl) return;
  _page->setTitles(stockMoveTitle(ctrl->title(), QStringLiteral("Transfer")),
                   QStringLiteral("To Transfer: %1").arg(ctrl->lines().size()));
  _page->setBodyMessage(ctrl->errorMessage().value_or(QString()));
  _page->setSaveState(ctrl->isSubmitting(), canSubmit());
}

QCoro::Task<void> TransferScreen::confirmAndSubmit() {
  QPointer<TransferScreen> self{this};
  TransferController* ctrl = controller();
  if (!ctrl || _confirming || !canSubmit()) co_return;
  if (!ctrl->toStorage()) {
    Toaster::error(QStringLiteral("Set a destination in Transfer Details first."));
    co_return;
  }
  _confirming = true;
  QString title = QStringLiteral("Submit Transfer?");
  std::optional<QString> message = transferConfirmMessage(int(ctrl->lines().size()), ctrl->toStorage()->displayLabel());
  const std::optional<bool> confirmed = co_await showWarningDialog(this, std::move(title), std::move(message));
  if (!self) co_return;
  _confirming = false;
  if (!confirmed.value_or(false)) co_return;
  const bool sent = co_await stockMoveSubmit(QPointer<QWidget>(this), QPointer<TransferController>(controller()));
  if (self && sent) stockMoveClose();
}

// ---- Withdrawal -----------------------------------------------------------------------------------

WithdrawScreen::WithdrawScreen(QWidget* parent)
    : QWidget(parent),
      _tag(StockOperationController::registrationTag(StockOperationSpec::withdrawal(),
                                                     StockOperationController::nextPageNumber())),
      _lease(Locator::instance().lease(std::make_unique<WithdrawController>(), _tag)) {
  setObjectName(QStringLiteral("withdraw_screen"));
  _page = stockMoveFrame(this, QStringLiteral("Withdraw"), QStringLiteral("To Withdraw: 0"),
                         QStringLiteral("submit_withdraw_button"), [this] {
    runDetached(confirmAndSubmit(), QStringLiteral("submitting a withdrawal"));
  });
  _form = new StockMoveManualForm(controller(), new WithdrawDetailsCard(controller()), StockMoveFormSpec::withdrawal());
  _page->setForm(_form);
  connect(controller(), &WithdrawController::changed, this, &WithdrawScreen::_refresh);
  _refresh();
}

WithdrawScreen::~WithdrawScreen() = default;

bool WithdrawScreen::canSubmit() const {
  return controller() && !controller()->isSubmitting() && !controller()->lines().isEmpty();
}

void WithdrawScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  stockMoveStart(this, _started);
}

void WithdrawScreen::_refresh() {
  WithdrawController* ctrl = controller();
  if (!ctrl) return;
  _page->setTitles(stockMoveTitle(ctrl->reason(), QStringLiteral("Withdraw")),
                   QStringLiteral("To Withdraw: %1").arg(ctrl->lines().size()));
  _page->setBodyMessage(ctrl->errorMessage().value_or(QString()));
  _page->setSaveState(ctrl->isSubmitting(), canSubmit());
}

QCoro::Task<void> WithdrawScreen::confirmAndSubmit() {
  QPointer<WithdrawScreen> self{this};
  WithdrawController* ctrl = controller();
  if (!ctrl || _confirming || !canSubmit()) co_return;
  _confirming = true;
  QString title = QStringLiteral("Submit Withdraw?");
  std::optional<QString> message = withdrawConfirmMessage(int(ctrl->lines().size()), ctrl->reason());
  const std::optional<bool> confirmed = co_await showWarningDialog(this, std::move(title), std::move(message));
  if (!self) co_return;
  _confirming = false;
  if (!confirmed.value_or(false)) co_return;
  const bool sent = co_await stockMoveSubmit(QPointer<QWidget>(this), QPointer<WithdrawController>(controller()));
  if (!sent) co_return;
  // The open inventory list reloads even when the page has gone meanwhile.
  InventoryController::refreshOpenList();
  if (self) stockMoveClose();
}

}  // namespace tavoro
