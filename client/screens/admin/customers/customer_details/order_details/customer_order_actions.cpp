/*
 * Shows the mark-as-paid, void and refund actions of a customer order either as header buttons,
 * when the window has desktop chrome, or as a column of buttons when it does not. Both widgets
 * follow the same signals and rebuild from a fresh snapshot of the controller, but only when a
 * text key of what they show has changed. A press leads through a confirmation to the matching
 * controller call, whose signals then bring the widgets up to date.
 */
#include "screens/admin/customers/customer_details/order_details/customer_order_actions.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/state_error.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_details_controller.h"
#include "screens/admin/order_page/order_action_buttons.h"
#include "shared/receipt/receipt_print_service.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/progress_ring.h"
#include "widgets/shared/toaster.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// A header action without its label.
constexpr double kIconOnlyWidth = 40;

// A busy action gets a star, so the start and the end of a call each change the key. One busy
// action with key "a" in the light theme gives "shown|light|a*".
QString orderActionsKey(bool shown, const QList<OrderAction>& actions) {
  // The theme is part of it: the red of the reversal is taken when a button is made.
  QString key = (shown ? QStringLiteral("shown") : QStringLiteral("hidden")) +
                (kit::isDark() ? QStringLiteral("|dark") : QStringLiteral("|light"));
  for (const OrderAction& action : actions)
    key += QLatin1Char('|') + action.key + (action.busy ? QStringLiteral("*") : QString());
  return key;
}

// Deletion waits for the event loop, so a button still handling an event is not destroyed under
// it. Until then it remains a child of the widget, hence the hide. The layout item is ours after
// `takeAt` and is deleted at once.
void clearCustomerOrderLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
}

void followCustomerOrderController(QWidget* widget, CustomerOrderDetailsController* controller,
                                   const std::function<void()>& sync) {
  if (controller) {
    // The widget is the context object, so these connections end with it and `sync` cannot run on
    // a destroyed widget.
    QObject::connect(controller, &CustomerOrderDetailsController::orderChanged, widget, sync);
    QObject::connect(controller, &CustomerOrderDetailsController::isMarkingPaidChanged, widget, sync);
    QObject::connect(controller, &CustomerOrderDetailsController::isVoidingOrRefundingChanged, widget, sync);
  }
  // The layout mode decides where the actions are.
  new kit::WindowWatch(widget, sync);
  kit::onThemeChange(widget, sync);
}

}  // namespace

// Without a controller the default state is returned, so callers need no null check of their own.
OrderActionInput customerOrderActionState(const CustomerOrderDetailsController* controller) {
  OrderActionInput state;
  if (!controller) return state;
  state.hasOrder = controller->order().has_value();
  state.voided = controller->getIsVoided();
  state.canMarkAsPaid = controller->canMarkAsPaid();
  state.actionType = controller->getActionType();
  state.markingPaid = controller->isMarkingPaid();
  state.voidingOrRefunding = controller->isVoidingOrRefunding();
  return state;
}

// The guarded pointers are taken by value because the coroutine outlives the call that starts it,
// and the page or the controller may go away while the warning is open.
QCoro::Task<void> confirmCustomerOrderAction(QPointer<QWidget> context, QPointer<CustomerOrderDetailsController> controller,
                                             CustomerOrderActionKind kind) {
  if (!context || !controller || !controller->order()) co_return;
  const OrderActionConfirmation confirmation = customerOrderConfirmation(kind, controller->balanceDue());
  const std::optional<bool> proceed = co_await showWarningDialog(context, confirmation.title, confirmation.message);
  // A warning closed without an answer counts as a refusal. Both pointers are checked again, since
  // the check above says nothing about the time after the wait.
  if (!proceed.value_or(false) || !context || !controller) co_return;
  switch (kind) {
    case CustomerOrderActionKind::markAsPaid:
      co_await controller->markAsPaid();
      break;
    case CustomerOrderActionKind::voidOrder:
      co_await controller->voidOrder();
      break;
    case CustomerOrderActionKind::refundOrder:
      co_await controller->refundOrder();
      break;
  }
}

void startCustomerOrderAction(QWidget* context, CustomerOrderDetailsController* controller, CustomerOrderActionKind kind) {
  runDetached(confirmCustomerOrderAction(QPointer<QWidget>(context), QPointer<CustomerOrderDetailsController>(controller), kind),
              QStringLiteral("changing a customer order"));
}

// ---- header actions -----------------------------------------------------------------------

CustomerOrderBarActions::CustomerOrderBarActions(CustomerOrderDetailsController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("customer_order_bar_actions"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 0, 4, 0);
  row->setSpacing(8);
  // The header may give less than the labels need; `_fit` decides what shows then.
  row->setSizeConstraint(QLayout::SetNoConstraint);
  followCustomerOrderController(this, controller, [this] { _sync(); });
  // The signals report only later changes, so the first set of buttons is built here.
  _sync();
}


void CustomerOrderBarActions::_sync() {
  const bool shown = kit::hasDesktopChrome(this);
  const QList<OrderAction> actions = shown ? orderActions(customerOrderActionState(_controller))
                                                   : QList<OrderAction>{};
  const QString key = orderActionsKey(shown, actions);
  // Window changes that alter nothing shown stop here and keep the existing buttons.
  if (key == _shownKey) return;
  _shownKey = key;
  _shownKeys.clear();
  for (const OrderAction& action : actions) _shownKeys << action.key;
  clearCustomerOrderLayout(layout());
  // These pointers refer to buttons now due for deletion; `_fit` must not find them on a later
  // resize.
  _buttons.clear();
  QPointer<CustomerOrderBarActions> self(this);
  for (const OrderAction& action : actions) {
    const CustomerOrderActionKind kind = customerOrderActionKind(action.key);
    auto press = [self, kind] {
      if (self) startCustomerOrderAction(self, self->_controller, kind);
    };
    QWidget* button = nullptr;
    if (action.primary)
      button = new AppBarPrimaryAction(action.label, press, action.icon, std::nullopt, action.busy);
    else
      button = new AppBarSecondaryAction(action.label, press, action.icon, StatusPalette::foreground(StatusTone::danger),
                                         action.busy);
    button->setObjectName(QStringLiteral("customer_order_action_") + action.key);
    // Set apart from the label, which is emptied when only icons fit.
    button->setAccessibleName(action.label);
    layout()->addWidget(button);
    // The label is kept beside the button because the button's own copy is lost in icon mode.
    _buttons << qMakePair(static_cast<QAbstractButton*>(button), action.label);
  }
  // Measured both ways once per set of actions.
  const QMargins margins = layout()->contentsMargins();
  // Adds margins, gaps and size hints: two buttons hinting 40 each need 12 + 4 + 8 + 80 = 104.
  auto measure = [&](bool labels) {
    int width = margins.left() + margins.right() + layout()->spacing() * std::max<int>(0, int(_buttons.size()) - 1);
    int height = 0;
    for (const auto& [button, label] : _buttons) {
      auto* shown = static_cast<AppButtonBase*>(button);
      shown->setLabel(labels ? label : QString());
      shown->setButtonWidth(labels ? std::nullopt : std::optional<double>(kIconOnlyWidth));
      width += button->sizeHint().width();
      height = std::max(height, button->sizeHint().height());
    }
    return QSize(width, height);
  };
  // Labels are measured last so that the buttons are left labelled, as `_iconsOnly = false`
  // states. In the other order `_fit` could return early with the icons still showing.
  _iconsSize = measure(false);
  _labelledSize = measure(true);
  _iconsOnly = false;
  _fit();
  setVisible(!actions.isEmpty());
  updateGeometry();
}

// Labels are the preferred width and icons the minimum, so a parent layout can shrink the row
// between the two. With no buttons both are zero, so the margins take no room.
QSize CustomerOrderBarActions::sizeHint() const { return _buttons.isEmpty() ? QSize(0, 0) : _labelledSize; }

QSize CustomerOrderBarActions::minimumSizeHint() const { return _buttons.isEmpty() ? QSize(0, 0) : _iconsSize; }

void CustomerOrderBarActions::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _fit();
}

// Labels give way as soon as the width is one pixel short: with a labelled width of 300, 299 shows
// icons and 300 shows labels. A hidden row counts as labelled.
void CustomerOrderBarActions::_fit() {
  const bool iconsOnly = !_buttons.isEmpty() && width() < _labelledSize.width() && isVisible();
  if (iconsOnly == _iconsOnly) return;
  _iconsOnly = iconsOnly;
  for (const auto& [button, label] : _buttons) {
    auto* shown = static_cast<AppButtonBase*>(button);
    shown->setLabel(iconsOnly ? QString() : label);
    shown->setButtonWidth(iconsOnly ? std::optional<double>(kIconOnlyWidth) : std::nullopt);
    // In icon mode the tooltip carries the text taken off the button.
    button->setToolTip(iconsOnly ? label : QString());
  }
}

// ---- Details tab buttons ------------------------------------------------------------------

CustomerOrderActionButtons::CustomerOrderActionButtons(CustomerOrderDetailsController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("customer_order_action_buttons"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  followCustomerOrderController(this, controller, [this] { _sync(); });
  _sync();
}


// The layout mode is looked up again on showing, as the constructor may have run before the widget
// was placed in its window. An unchanged key makes this a no-op.
void CustomerOrderActionButtons::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _sync();
}

void CustomerOrderActionButtons::_sync() {
  // The reverse of the header's test, so the two widgets do not offer the same action together.
  const bool shown = !kit::hasDesktopChrome(this);
  const QList<OrderAction> actions = shown ? orderActions(customerOrderActionState(_controller))
                                                   : QList<OrderAction>{};
  const QString key = orderActionsKey(shown, actions);
  if (key == _shownKey) return;
  _shownKey = key;
  _shownKeys.clear();
  for (const OrderAction& action : actions) _shownKeys << action.key;
  clearCustomerOrderLayout(layout());
  QPointer<CustomerOrderActionButtons> self(this);
  // The handler receives the action's key and turns it into a kind at the press; the guarded
  // pointer makes a late press harmless once this widget is gone.
  addOrderActionButtons(layout(), actions, QStringLiteral("customer_order_action_"), [self](const QString& key) {
    if (self) startCustomerOrderAction(self, self->_controller, customerOrderActionKind(key));
  });
  // Drops any explicit minimum height, so a rebuild with fewer buttons can shrink, and then has
  // the parent layout ask for the size again.
  setMinimumHeight(0);
  updateGeometry();
}

}  // namespace tavoro
