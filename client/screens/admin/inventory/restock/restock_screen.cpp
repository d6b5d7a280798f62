/*
 * Shows the restock page round a controller that it leases for its own lifetime. The constructor
 * first loads a purchase order, if one was passed, then builds the widgets and connects the
 * controller's change signal to a refresh that redraws title, count, save buttons and body from
 * the controller's state. The first show starts the controller's own setup, once. Saving runs from
 * a confirmation to the submit, then to a refresh of the inventory list and a pop of the page,
 * with a check after each wait that the page still exists.
 */
#include "screens/admin/inventory/restock/restock_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/layout/app_layout.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "app/services/user_messages.h"
#include "screens/admin/inventory/inventory_controller.h"
#include "screens/admin/inventory/restock/widgets/restock_manual_form.h"
#include "screens/admin/inventory/stock_operation_page.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

const PageRegistration kRestockPage(QStringLiteral("RestockScreen"), [](const PageRoute& route, QWidget* parent) -> QWidget* {
  std::optional<RestockPurchaseOrderDetails> order;
  // The type is compared first because value() on another type would give a default-built order,
  // and the page would then load an empty order instead of starting as a plain restock.
  if (route.extra.metaType() == QMetaType::fromType<RestockPurchaseOrderDetails>()) {
    order = route.extra.value<RestockPurchaseOrderDetails>();
  }
  return new RestockScreen(order, parent);
});

// The mirrored text, trimmed.
QString restockScreenName(const RestockController* ctrl) { return ctrl ? ctrl->name().trimmed() : QString(); }

}  // namespace

// Counts lines, not units: 3 lines under the name "June" give `Submit 3 item(s) as "June"?`, and a
// blank name gives `Submit 3 item(s)?`.
QString restockConfirmationMessage(int lines, const QString& name) {
  QString message = QStringLiteral("Submit %1 item(s)").arg(lines);
  if (!name.trimmed().isEmpty()) message += QStringLiteral(" as \"") + name.trimmed() + u'"';
  return message + u'?';
}

// The page number goes into the tag, so that restock pages open at the same time do not share a
// controller. `_lease` is built from `_tag`, and members are initialised in the order of their
// declaration, so `_tag` has to be declared first.
RestockScreen::RestockScreen(std::optional<RestockPurchaseOrderDetails> purchaseOrder, QWidget* parent)
    : QWidget(parent),
      _tag(StockOperationController::registrationTag(StockOperationTraits::restock(),
                                                     StockOperationController::nextPageNumber())),
      _lease(Locator::instance().lease(std::make_unique<RestockController>(), _tag)) {
  setObjectName(QStringLiteral("restock_screen"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
  setPalette(pal);
  // The order's lines, supplier and reference are there from the first frame.
  if (purchaseOrder) controller()->loadFromPurchaseOrder(*purchaseOrder);

  AuthState* auth = Locator::instance().find<AuthState>();
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* back = new AppBackButton({}, primary);
  back->setObjectName(QStringLiteral("restock_back"));
  _title = new AppBarTitle(QStringLiteral("Restock"), QStringLiteral("Total Added: 0"));
  _title->setObjectName(QStringLiteral("restock_title"));
  auto* titleRow = new QWidget();
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(back);
  titleLayout->addWidget(_title, 1);
  auto run = [this] { runDetached(_confirmAndSubmit(), QStringLiteral("submitting a restock")); };
  // Builds two save buttons, one for the app bar and one for the bottom bar. _refresh() gives both
  // the same label, loading state and action, so they cannot drift apart.
  _save = StockSaveChrome::build(run, QStringLiteral("submit_restock_button"));
  _save.appBarSave->setObjectName(QStringLiteral("restock_save_action"));
  auto* gap = new QWidget();
  gap->setFixedWidth(4);
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, auth);
  auto* bar = new AppBar(titleRow, {_save.appBarSave, gap, zelka}, primary);
  bar->setObjectName(QStringLiteral("restock_app_bar"));

  _body = new QStackedWidget();
  _error = makeLabel(QString(), LabelStyle(14).centred().wrapped().coloured(ColorsConfig::dynamicTextSecondary()), nullptr,
                     QStringLiteral("restock_load_error"));
  _error->setAlignment(Qt::AlignCenter);
  // The order of adding matters: the error label gets index 0 and the scroll area index 1, and
  // _refresh() goes back to the form by that index.
  _body->addWidget(_error);
  _form = new RestockManualForm(controller());
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("restock_scroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  kit::setSeeThroughContent(scroll, _form);
  _body->addWidget(scroll);
  _body->setCurrentWidget(scroll);

  // The breadcrumb callback holds a guarded pointer, so a click that arrives after the page has
  // gone does nothing.
  QPointer<RestockScreen> self(this);
  _crumbs = new AppBreadcrumb({BreadcrumbItem{QStringLiteral("Inventory"), [self] {
                                                if (self) popOrGoPos(self, QStringLiteral("/pos/inventory"));
                                              }},
                               BreadcrumbItem{QStringLiteral("Restock"), {}}},
                              this);
  SessionChrome::follow(_crumbs, auth);
  _save.breadcrumb = _crumbs;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_body, 1);
  column->addWidget(_save.bottomBar);
  column->addWidget(_crumbs);

  // Connected after the order was loaded, so a change signalled by that load is not heard here;
  // the _refresh() call below is what puts the loaded state on screen.
  connect(controller(), &RestockController::changed, this, &RestockScreen::_refresh);
  _placeControls();
  _refresh();
}

// The lease removes the controller (its close runs) when the page goes.
RestockScreen::~RestockScreen() = default;

PrimaryButton* RestockScreen::saveControl() const { return _save.shown(this); }

void RestockScreen::_placeControls() { _save.place(this); }

void RestockScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Placed again here and on each resize, since the placement is worked out from the page itself
  // and its size may have changed while it was hidden.
  _placeControls();
  // A page can be shown several times, for instance after being hidden; the flag keeps a later
  // show from starting the controller again.
  if (_started) return;
  _started = true;
  QPointer<RestockScreen> self(this);
  // Waits for the next turn of the event loop, so the show event finishes before the controller
  // starts. With the page as its context, the timer is dropped if the page is destroyed first.
  QTimer::singleShot(0, this, [self] {
    if (self && self->controller()) {
      runDetached(self->controller()->init(QPointer<QObject>(self.data())), QStringLiteral("starting a restock"));
    }
  });
}

void RestockScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _placeControls();
}

// Decides both whether the buttons get an action and whether a press may go on. One line with
// mismatched serials is enough to block the whole submit.
bool RestockScreen::_canSubmit() const {
  const RestockController* ctrl = controller();
  return ctrl && !ctrl->isSubmitting() && !ctrl->addedItems().isEmpty() && ctrl->allSerialsValid();
}

void RestockScreen::_refresh() {
  RestockController* ctrl = controller();
  if (!ctrl) return;
  const QString name = restockScreenName(ctrl);
  _title->titleLabel()->setText(name.isEmpty() ? QStringLiteral("Restock") : name);
  if (ElidedLabel* subtitle = _title->subtitleLabel()) {
    subtitle->setText(QStringLiteral("Total Added: %1").arg(ctrl->addedItems().size()));
  }
  const QString label = ctrl->isReceivingPurchaseOrder() ? QStringLiteral("Receive") : QStringLiteral("Save");
  const bool enabled = _canSubmit();
  auto run = [this] { runDetached(_confirmAndSubmit(), QStringLiteral("submitting a restock")); };
  for (PrimaryButton* button : {static_cast<PrimaryButton*>(_save.appBarSave), _save.bottomSave}) {
    button->setLabel(label);
    button->setLoading(ctrl->isSubmitting());
    // An empty function leaves the button without an action. The choice is made again on each
    // change of the controller, so adding the first line or completing the serials enables saving.
    button->setOnPressed(enabled ? std::function<void()>(run) : std::function<void()>());
  }
  // The error takes the place of the form but does not destroy it: the form stays in the stack
  // with its contents and comes back once the message is cleared.
  if (const std::optional<QString>& error = ctrl->errorMessage()) {
    _error->setText(*error);
    _body->setCurrentWidget(_error);
  } else {
    _body->setCurrentIndex(1);
  }
}

QCoro::Task<void> RestockScreen::_confirmAndSubmit() {
  QPointer<RestockScreen> self{this};
  // One question at a time; the controller sends one submit at a time.
  if (_confirming || !_canSubmit()) co_return;
  _confirming = true;
  QString title = QStringLiteral("Submit Restock?");
  std::optional<QString> message = restockConfirmationMessage(int(controller()->addedItems().size()),
                                                              restockScreenName(controller()));
  const std::optional<bool> confirmed = co_await showWarningDialog(this, std::move(title), std::move(message));
  // The page may be deleted while the dialog is open, so no member, not even `_confirming`, may be
  // touched before this check.
  if (!self) co_return;
  // Cleared before the answer is looked at, so that a refused question can be asked again.
  _confirming = false;
  // A dialog closed without an answer counts as a no.
  if (!confirmed.value_or(false)) co_return;
  co_await _submit();
}

QCoro::Task<void> RestockScreen::_submit() {
  QPointer<RestockScreen> self{this};
  QPointer<RestockController> ctrl(controller());
  if (!ctrl) co_return;
  bool accepted = false;
  try {
    accepted = co_await ctrl->submit(QPointer<QObject>(this));
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    Debug::dLog(QStringLiteral("RestockScreen._submit failed: ") + errorText(failure));
    // The failure is logged in either case, but the message is shown only while the page exists.
    // The page stays open with its lines, so the user can try again.
    if (self) UserMessages::error(errorText(failure));
    co_return;
  }
  // False is a refusal without an exception: the list is not refreshed and the page stays open.
  if (!accepted) co_return;
  // The submit stands even when the page has gone meanwhile: the list is refreshed either way.
  InventoryController::refreshOpenList();
  if (!self) co_return;
  // The page is popped with the result true, so whoever opened it can tell a finished restock from
  // a plain way back.
  if (AppNavigation* navigation = AppNavigation::instance()) navigation->pop(QVariant(true));
}

}  // namespace tavoro
