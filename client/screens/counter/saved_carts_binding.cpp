// The `show` entry points of the saved-carts views: they bind the views to the registered
// `CounterController`'s cart list (`savedCarts`, `isLoadingSavedCarts`, `savedCartsChanged`,
// `refreshSavedCarts`, `resumeSavedCart`, `deleteSavedCart`).
#include "app/helpers/detached_task.h"
#include "locator.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/widgets/saved_carts_views.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

namespace {

QCoro::Task<bool> savedCartsWithoutController(QString) { co_return false; }

// The views' callbacks: plain lambdas that hand back the controller's own coroutine.
SavedCartsActions savedCartsActionsOf(CounterController* controller) {
  QPointer<CounterController> counter(controller);
  SavedCartsActions actions;
  actions.resume = [counter](QString id) -> QCoro::Task<bool> {
    return counter ? counter->resumeSavedCart(std::move(id)) : savedCartsWithoutController(std::move(id));
  };
  actions.remove = [counter](QString id) -> QCoro::Task<bool> {
    return counter ? counter->deleteSavedCart(std::move(id)) : savedCartsWithoutController(std::move(id));
  };
  return actions;
}

// The list follows the controller's list and loading flag until either goes.
void bindSavedCartsList(SavedCartsListArea* list, CounterController* controller) {
  auto follow = [list, controller] { list->setState(controller->isLoadingSavedCarts(), controller->savedCarts()); };
  follow();
  QObject::connect(controller, &CounterController::savedCartsChanged, list, follow);
}

}  // namespace

QCoro::Task<void> SavedCartsSheet::show(QWidget* context) {
  CounterController* controller = Locator::instance().find<CounterController>();
  if (!controller || !context) co_return;
  runDetached(controller->refreshSavedCarts(), QStringLiteral("loading the saved carts"));
  auto* sheet = new SavedCartsSheet(savedCartsActionsOf(controller));
  bindSavedCartsList(sheet->list(), controller);
  QPointer<OverlayRoute> route = SavedCartsSheet::open(context, sheet);
  co_await awaitOverlayValue<bool>(route);
}

QCoro::Task<void> SavedCartsSidebar::show(QWidget* context) {
  CounterController* controller = Locator::instance().find<CounterController>();
  if (!controller || !context) co_return;
  runDetached(controller->refreshSavedCarts(), QStringLiteral("loading the saved carts"));
  auto* sidebar = new SavedCartsSidebar(savedCartsActionsOf(controller));
  bindSavedCartsList(sidebar->list(), controller);
  QPointer<OverlayRoute> route = SavedCartsSidebar::open(context, sidebar);
  co_await awaitOverlayValue<bool>(route);
}

}  // namespace tavoro
