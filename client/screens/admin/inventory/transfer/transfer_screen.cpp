/*
 * Drives the transfer and withdrawal pages through one shared base that handles the frame, the
 * first load, the confirmation and the submit. Each derived constructor makes a tag, leases its
 * controller under it and then calls `build`, which wires the controller's `changed` signal to
 * `_refresh`. From then on the controller holds the state, and the page only redraws title, line
 * count, message and save button from it. The save button starts `confirmAndSubmit`, a coroutine
 * that can outlive the page, so it checks its guarded pointers after each wait.
 */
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
#include "screens/admin/inventory/stock_operation_texts.h"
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

// Takes a fresh page number on each call, so two open pages of the same kind get different tags.
QString stockMoveTag(const StockOperationTraits& traits) {
  return StockOperationController::registrationTag(traits, StockOperationController::nextPageNumber());
}

}  // namespace

QString stockMoveTitle(const QString& text, const QString& fallback) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? fallback : trimmed;
}

// ---- What the pages share -------------------------------------------------------------------------

StockMoveScreen::StockMoveScreen(QString tag, QWidget* parent) : QWidget(parent), _tag(std::move(tag)) {}

// Called from the derived constructors, not the base one: `moveController()` is pure virtual and
// reads a lease that exists only once the derived members are initialised.
void StockMoveScreen::build(const QString& crumb, const QString& subtitlePrefix, const QString& submitIdentifier,
                            QWidget* detailsCard, const StockMoveFormLook& look) {
  _subtitlePrefix = subtitlePrefix;
  _page = new StockOperationPage(crumb, subtitlePrefix + QStringLiteral("0"), submitIdentifier, [this] {
    runDetached(confirmAndSubmit(), QStringLiteral("submitting a stock page"));
  });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_page);
  _form = new StockMoveManualForm(moveController(), detailsCard, look);
  _page->setForm(_form);
  // Connected only after `_page` is set, because `_refresh` uses it without a null check.
  connect(moveController(), &StockMoveController::changed, this, &StockMoveScreen::_refresh);
  _refresh();
}

bool StockMoveScreen::canSubmit() const {
  StockMoveController* ctrl = moveController();
  return ctrl && !ctrl->isSubmitting() && !ctrl->lines().isEmpty();
}

// A widget can be shown many times, so `_started` limits loading to the first. The zero timer lets
// the show event finish before `init` runs from the event loop.
void StockMoveScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_started) return;
  _started = true;
  QPointer<StockMoveScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self && self->moveController()) {
      runDetached(self->moveController()->init(QPointer<QObject>(self.data())), QStringLiteral("loading a stock page"));
    }
  });
}

void StockMoveScreen::_refresh() {
  StockMoveController* ctrl = moveController();
  if (!ctrl) return;
  // With the prefix "To Transfer: " and three lines the subtitle reads "To Transfer: 3".
  _page->setTitles(pageTitle(), _subtitlePrefix + QString::number(ctrl->lines().size()));
  _page->setBodyMessage(ctrl->errorMessage().value_or(QString()));
  _page->setSaveState(ctrl->isSubmitting(), canSubmit());
}

QCoro::Task<void> StockMoveScreen::confirmAndSubmit() {
  QPointer<StockMoveScreen> self{this};
  // `readyToAsk` comes last because it may raise a toast: a transfer without lines stops at
  // `canSubmit` and shows no message about the destination.
  if (!moveController() || _confirming || !canSubmit() || !readyToAsk()) co_return;
  // Covers the time the dialog is open, when the controller is not submitting yet and `canSubmit`
  // would still let a second press through.
  _confirming = true;
  QString title = questionTitle();
  std::optional<QString> message = question();
  const std::optional<bool> confirmed = co_await showWarningDialog(this, std::move(title), std::move(message));
  // The page may be destroyed while the dialog waits, so no member is touched before this check.
  if (!self) co_return;
  _confirming = false;
  if (!confirmed.value_or(false) || !moveController()) co_return;
  QPointer<StockMoveController> ctrl(moveController());
  // Fetched before the wait, since the virtual call needs a living page and the submit may outlast
  // it.
  const std::function<void()> after = afterSubmit();
  try {
    co_await ctrl->submit(QPointer<QObject>(this));
  } catch (...) {
    if (self) Toaster::error(errorText(std::current_exception()));
    co_return;
  }
  // Runs before the page check, so the follow-up happens even when the page is gone. The pop below
  // needs a living page, as it would otherwise close whichever page is on top.
  if (after) after();
  if (!self) co_return;
  if (AppNavigation* navigation = AppNavigation::instance()) navigation->pop(QVariant(true));
}

// ---- Transfer -------------------------------------------------------------------------------------

TransferScreen::TransferScreen(QWidget* parent)
    : StockMoveScreen(stockMoveTag(StockOperationTraits::transfer()), parent),
      _lease(Locator::instance().lease(std::make_unique<TransferController>(), registryTag())) {
  setObjectName(QStringLiteral("transfer_screen"));
  build(QStringLiteral("Transfer"), QStringLiteral("To Transfer: "), QStringLiteral("submit_transfer_button"),
        new TransferDetailsCard(controller()), StockMoveFormLook::transfer());
}

// The lease member is destroyed before the QWidget base deletes its children, so the form and the
// card are still there when the lease ends.
TransferScreen::~TransferScreen() = default;

QString TransferScreen::pageTitle() const { return stockMoveTitle(controller()->title(), QStringLiteral("Transfer")); }

bool TransferScreen::readyToAsk() {
  if (controller()->toStorage()) return true;
  Toaster::error(QStringLiteral("Set a destination in Transfer Details first."));
  return false;
}

QString TransferScreen::question() const {
  return transferConfirmMessage(int(controller()->lines().size()),
                                controller()->toStorage() ? controller()->toStorage()->displayLabel() : QString());
}

// ---- Withdrawal -----------------------------------------------------------------------------------

WithdrawScreen::WithdrawScreen(QWidget* parent)
    : StockMoveScreen(stockMoveTag(StockOperationTraits::withdrawal()), parent),
      _lease(Locator::instance().lease(std::make_unique<WithdrawController>(), registryTag())) {
  setObjectName(QStringLiteral("withdraw_screen"));
  build(QStringLiteral("Withdraw"), QStringLiteral("To Withdraw: "), QStringLiteral("submit_withdraw_button"),
        new WithdrawDetailsCard(controller()), StockMoveFormLook::withdrawal());
}

WithdrawScreen::~WithdrawScreen() = default;

QString WithdrawScreen::pageTitle() const { return stockMoveTitle(controller()->reason(), QStringLiteral("Withdraw")); }

QString WithdrawScreen::question() const {
  return withdrawConfirmMessage(int(controller()->lines().size()), controller()->reason());
}

// The lambda captures nothing from the page, which lets `confirmAndSubmit` call it after the page
// has been destroyed.
std::function<void()> WithdrawScreen::afterSubmit() const {
  return [] { InventoryController::refreshOpenList(); };
}

}  // namespace tavoro
