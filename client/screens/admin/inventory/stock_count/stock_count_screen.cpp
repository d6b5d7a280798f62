/*
 * Connects the stock count controller to the page around it: controller changes refresh the titles
 * and the save button, and the button starts the confirm and submit sequence. Loading is started
 * once, from the first show event, and again in part when the application becomes active. The work
 * is asynchronous and may outlive the widget, so guarded pointers are checked after each wait
 * before members are touched.
 */
#include "screens/admin/inventory/stock_count/stock_count_screen.h"

#include <QGuiApplication>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "screens/admin/inventory/stock_count/widgets/stock_count_manual_form.h"
#include "screens/admin/inventory/stock_operation_page.h"
#include "screens/admin/inventory/stock_operation_texts.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

const PageRegistration kStockCountPage(QStringLiteral("StockCountScreen"),
                                       [](const PageRoute&, QWidget* parent) -> QWidget* {
                                         return new StockCountScreen(parent);
                                       });

}  // namespace

// The lease is registered under _tag, so _tag must stay declared before _lease in the class;
// members are initialised in declaration order.
StockCountScreen::StockCountScreen(QWidget* parent)
    : QWidget(parent),
      _tag(StockOperationController::registrationTag(StockOperationTraits::stockCount(),
                                                     StockOperationController::nextPageNumber())),
      _lease(Locator::instance().lease(std::make_unique<StockCountController>(), _tag)) {
  setObjectName(QStringLiteral("stock_count_screen"));
  _page = new StockOperationPage(QStringLiteral("Stock Count"), QStringLiteral("Total Counted: 0"),
                                 QStringLiteral("submit_stock_count_button"), [this] {
    runDetached(confirmAndSubmit(), QStringLiteral("submitting a stock count"));
  });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_page);
  _form = new StockCountManualForm(controller());
  _page->setForm(_form);
  connect(controller(), &StockCountController::changed, this, &StockCountScreen::_refresh);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, &StockCountScreen::applicationStateChanged);
  _refresh();
}

StockCountScreen::~StockCountScreen() = default;

void StockCountScreen::applicationStateChanged(Qt::ApplicationState state) {
  // Other states, such as inactive or hidden, are ignored.
  if (state != Qt::ApplicationActive || !controller()) return;
  runDetached(controller()->reloadOnResume(), QStringLiteral("reloading the stock count"));
}

void StockCountScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget gets a show event every time it is shown again; the flag keeps init to a single run.
  if (_started) return;
  _started = true;
  QPointer<StockCountScreen> self(this);
  // The zero timer puts loading off until control is back in the event loop, so the show event
  // finishes first.
  QTimer::singleShot(0, this, [self] {
    if (self && self->controller()) {
      runDetached(self->controller()->init(QPointer<QObject>(self.data())), QStringLiteral("loading the stock count"));
    }
  });
}

void StockCountScreen::_refresh() {
  StockCountController* ctrl = controller();
  if (!ctrl) return;
  _page->setTitles(ctrl->name().trimmed().isEmpty() ? QStringLiteral("Stock Count") : ctrl->name().trimmed(),
                   QStringLiteral("Total Counted: %1").arg(ctrl->countedItems().size()));
  _page->setSaveState(ctrl->isSubmitting(), !ctrl->isSubmitting());
  // The flag is never reset, so later changes that still carry an error do not repeat the toast.
  // While loading is under way the error is held back.
  if (ctrl->errorMessage() && !ctrl->isLoading() && !_errorShown) {
    _errorShown = true;
    Toaster::error(*ctrl->errorMessage());
  }
}

QCoro::Task<void> StockCountScreen::confirmAndSubmit() {
  QPointer<StockCountScreen> self{this};
  StockCountController* ctrl = controller();
  // _confirming covers the time the dialog is open, when isSubmitting is not yet true; without it
  // a second press would open a second dialog.
  if (!ctrl || _confirming || ctrl->isSubmitting()) co_return;
  _confirming = true;
  QString title = QStringLiteral("Submit Stock Count?");
  std::optional<QString> message = stockCountConfirmMessage(int(ctrl->countedItems().size()), ctrl->name());
  const std::optional<bool> confirmed = co_await showWarningDialog(this, std::move(title), std::move(message));
  // The page may have been destroyed while the dialog was open, so this check must come before any
  // member is used.
  if (!self) co_return;
  _confirming = false;
  // A dialog closed without an answer counts as a refusal.
  if (!confirmed.value_or(false) || !controller()) co_return;
  QPointer<StockCountController> counting(controller());
  try {
    co_await counting->submit(QPointer<QObject>(this));
  } catch (...) {
    // After a failure the page stays open, and as _confirming is already false the user can press
    // save again.
    if (self) Toaster::error(errorText(std::current_exception()));
    co_return;
  }
  if (!self) co_return;
  // Reached only when submit returned without throwing; the true is the result handed to whoever
  // opened the page.
  if (AppNavigation* navigation = AppNavigation::instance()) navigation->pop(QVariant(true));
}

}  // namespace tavoro
