/*
 * Shows one invoice page and keeps it in step with its controller. The constructor builds the
 * title, body and tabs once; after that, controller signals, theme changes and resizes ask the
 * frame for a sync, and `_sync` derives title, actions and body from the controller's present
 * state. Loading starts from the show and resize events, because the controller needs the page as
 * its context before it can send. Actions go through a confirmation to the controller, and their
 * result comes back as a signal, not as a return value used here.
 */
#include "screens/admin/billings/billing_details/billing_details_screen.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/router/page_registry.h"
#include "screens/admin/billings/billing_details/billing_details_tab.h"
#include "screens/admin/billings/billing_details/billing_payments_tab.h"
#include "screens/admin/order_page/order_page_frame.h"
#include "screens/admin/shared/details_page_frame.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Registers the page's factory under its name during static initialisation, before any route asks
// for it.
const PageRegistration kBillingDetailsPage(QStringLiteral("BillingDetailsScreen"),
                                           [](const PageRoute& route, QWidget* parent) -> QWidget* {
  std::optional<Billing> passed;
  // The extra is taken only if it holds exactly a `Billing`; a route opened without one, or with
  // another type, starts with no invoice and waits for the load.
  if (route.extra.metaType() == QMetaType::fromType<Billing>()) passed = route.extra.value<Billing>();
  return new BillingDetailsScreen(route.params.value(QStringLiteral("billingId")), std::move(passed), parent);
});

// Each page gets its own number, so that its controller's tag is its own.
int nextBillingDetailsNumber() {
  // Counts up for the life of the process and is never reset, so a closed page's number is not
  // used again: the pages opened first and second for invoice 42 get the tags
  // "billing-details-42-1" and "billing-details-42-2".
  static int number = 0;
  return ++number;
}

// The question an action asks first: its title and message.
std::optional<std::pair<QString, QString>> billingConfirmation(const QString& key) {
  if (key == QLatin1String("issue"))
    return std::pair{QStringLiteral("Issue Invoice"),
                     QStringLiteral("Issue this invoice? It can no longer be edited afterwards.")};
  if (key == QLatin1String("cancel"))
    return std::pair{QStringLiteral("Cancel Invoice"), QStringLiteral("Cancel this invoice? It will stop accepting payments.")};
  // No question means no action: `_handleAction` stops on this, so a new menu entry needs its text
  // here before it can do anything.
  return std::nullopt;
}

}  // namespace

// The initialisers rely on the order in which the header declares the members: `_billingId` is set
// before `_tag` reads it, `_tag` before `_lease` uses it, and `_passed` copies the invoice before
// the controller takes it by move. Reordering the fields would break this.
BillingDetailsScreen::BillingDetailsScreen(QString billingId, std::optional<Billing> passed, QWidget* parent)
    : QWidget(parent),
      _billingId(std::move(billingId)),
      _passed(passed),
      _tag(QStringLiteral("billing-details-") + _billingId + QLatin1Char('-') + QString::number(nextBillingDetailsNumber())),
      _lease(Locator::instance().lease(std::make_unique<BillingDetailsController>(std::move(passed)), _tag)) {
  setObjectName(QStringLiteral("billing_details_screen"));
  kit::followPageBackground(this);
  kit::onThemeChange(this, [this] {
    // The action button takes its colour when it is made. Without clearing the key, `_syncActions`
    // would find the same entries and keep the button in the old theme's colour.
    _shownActionsKey.clear();
    // This callback is installed before the label exists, hence the check.
    if (_notFound)
      _notFound->setStyleSheet(QStringLiteral("color: %1;").arg(ColorsConfig::dynamicTextSecondary().name(QColor::HexArgb)));
    _scheduleSync();
  });
  QPointer<BillingDetailsScreen> self(this);
  const PullToRefresh::Refresh reloadPage =
      PullToRefresh::calling(this, [](BillingDetailsScreen* page) { return page->reload(); });
  // App bar: back, title, the action menu, refresh, assistant; the tabs; the breadcrumb.
  _frame = new OrderPageFrame(this, {QStringLiteral("billing_details"),
                                     [self] {
                                       if (self) popOrGoPos(self, basePath);
                                     },
                                     reloadPage,
                                     [self]() -> QList<BreadcrumbItem> {
                                       if (!self) return {};
                                       return {{QStringLiteral("Billing"),
                                                [self] {
                                                  if (self) popOrGoPos(self, basePath);
                                                }},
                                               {self->_invoiceNumber(), {}}};
                                     },
                                     {},
                                     [this] { _sync(); }});
  _tabController = _frame->tabController();
  QLayout* titleRow = _frame->titleSlot()->layout();
  _title = new AppBarTitle(_invoiceNumber());
  _title->setObjectName(QStringLiteral("billing_details_title"));
  titleRow->addWidget(_title);
  _titleSkeleton = new SkeletonPlaceholder(new AppBarTitle(QStringLiteral("Loading invoice")));
  _titleSkeleton->setObjectName(QStringLiteral("billing_details_title_skeleton"));
  titleRow->addWidget(_titleSkeleton);
  _actionsSlot = _frame->actionsSlot();

  // Body: the placeholder cards, "Invoice not found", or the two tabs.
  _body = _frame->body();
  _skeleton = new QuickViewSidebarSkeleton({4, 3});
  _skeleton->setObjectName(QStringLiteral("billing_details_skeleton"));
  _body->addWidget(_skeleton);
  // No invoice (a failed read, or one answered without it): why, with "Retry".
  _notFoundPage = detailsErrorState(kNotFound, ColorsConfig::dynamicTextSecondary(), [self] {
    if (self) runDetached(self->reload(), QStringLiteral("loading an invoice again"));
  });
  _notFoundPage->setObjectName(QStringLiteral("billing_details_not_found"));
  // The error page must contain a label: the first one found is named and kept here, so that a
  // theme change can recolour it.
  _notFound = _notFoundPage->findChild<QLabel*>();
  _notFound->setObjectName(QStringLiteral("billing_details_not_found"));
  _body->addWidget(_notFoundPage);
  _tabs = new QStackedWidget();
  _tabs->setObjectName(QStringLiteral("billing_details_tab_pages"));
  // The order of the two pages must match the frame's tabs, as the tab index is used directly as
  // the page index: 0 is the details, 1 the payments.
  _details = new BillingDetailsTab(controller(), reloadPage);
  _tabs->addWidget(_details);
  _payments = billingPaymentsTab(controller());
  _tabs->addWidget(_payments);
  _body->addWidget(_tabs);

  if (BillingDetailsController* ctrl = controller()) {
    connect(ctrl, &BillingDetailsController::invoiceChanged, this, &BillingDetailsScreen::_scheduleSync);
    connect(ctrl, &BillingDetailsController::loadingChanged, this, &BillingDetailsScreen::_scheduleSync);
  }
  connect(_tabController, &TabController::indexChanged, _tabs, &QStackedWidget::setCurrentIndex);
  // Comes last, since `_sync` touches the title, slots and pages made above without checking them
  // for null.
  _frame->sync();
}

// Members are destroyed after this body but before `QWidget` deletes its children. Left to the
// base class, the tabs would outlive `_lease` and could still reach a controller that is gone.
// `findChildren` returns a list of its own, so deleting while looping does not disturb it.
BillingDetailsScreen::~BillingDetailsScreen() {
  // The views that follow the controller go before its lease does.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
}

QString BillingDetailsScreen::_invoiceNumber() const {
  const BillingDetailsController* ctrl = controller();
  // The loaded invoice wins over the passed one, which may be out of date, for instance a draft
  // that has since been given a number.
  if (ctrl && ctrl->invoice()) return ctrl->invoice()->displayNumber();
  if (_passed) return _passed->displayNumber();
  return QStringLiteral("Invoice");
}

std::vector<ActionMenuItem> BillingDetailsScreen::_actionItems() const {
  const BillingDetailsController* ctrl = controller();
  if (!ctrl || !ctrl->invoice()) return {};
  const Billing& invoice = *ctrl->invoice();
  std::vector<ActionMenuItem> items;
  // The entries' keys are the ones `billingConfirmation` and `_handleAction` compare against, so
  // they have to change together.
  if (invoice.isDraft()) items.push_back({QStringLiteral("issue"), QStringLiteral("Issue Invoice"), AppIcon::send, std::nullopt});
  if (!invoice.isCancelled())
    items.push_back({QStringLiteral("cancel"), QStringLiteral("Cancel Invoice"), AppIcon::cancel,
                     StatusPalette::foreground(StatusTone::danger)});
  return items;
}

void BillingDetailsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _dependenciesChanged();
}

void BillingDetailsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _dependenciesChanged();
}

// What the page depends on changed (first shown, the window's size): the controller gets the page
// as its context, and loads while nothing loads and no payments are held.
void BillingDetailsScreen::_dependenciesChanged() {
  BillingDetailsController* ctrl = controller();
  // Resize events can arrive before the page is shown; they are skipped, and the show event makes
  // up for them.
  if (!ctrl || !isVisible()) return;
  // Has to precede the reload, because the controller sends nothing until it has a context.
  ctrl->setViewContext(QPointer<QObject>(this));
  if (!ctrl->isLoading() && ctrl->payments().isEmpty()) runDetached(reload(), QStringLiteral("loading an invoice"));
  _scheduleSync();
}

// The shared way in for the first load, the refresh and "Retry". It reads by the route's id, so it
// also works when no invoice is held.
QCoro::Task<void> BillingDetailsScreen::reload() {
  if (!controller()) co_return;
  co_await controller()->fetch(_billingId);
}

void BillingDetailsScreen::_scheduleSync() {
  // The frame is null until the constructor has made it and again once the destructor has deleted
  // it, while a theme change or a controller signal may still call this.
  if (_frame) _frame->scheduleSync();
}

void BillingDetailsScreen::_sync() {
  _syncTitle();
  _syncActions();
  _syncBody();
}

void BillingDetailsScreen::_syncTitle() {
  const BillingDetailsController* ctrl = controller();
  // The placeholder stands in only for a first load; reloading an invoice already shown leaves its
  // title in place.
  const bool loadingTitle = ctrl && ctrl->isLoading() && !ctrl->invoice();
  _titleSkeleton->setVisible(loadingTitle);
  _title->setVisible(!loadingTitle);
  // The conditional yields a temporary copy, not the controller's own object; binding it to a
  // const reference keeps it alive to the end of the method.
  const std::optional<Billing>& invoice = ctrl ? ctrl->invoice() : std::nullopt;
  _title->setTexts(_invoiceNumber(), invoice ? invoice->displayCustomer() : QStringLiteral("Invoice"));
}

void BillingDetailsScreen::_syncActions() {
  const std::vector<ActionMenuItem> items = _actionItems();
  const bool full = AppLayout::isFullView(AppLayout::viewSize(this));
  // The key sums up what the slot shows: a draft in full view gives "f|issue|cancel", an issued
  // invoice elsewhere "c|cancel". An equal key leaves the button alone, so an unrelated sync does
  // not destroy it while its menu is in use. A key always starts with a letter, so the cleared key
  // never matches and forces a rebuild.
  QString key = full ? QStringLiteral("f") : QStringLiteral("c");
  for (const ActionMenuItem& item : items) key += QLatin1Char('|') + item.value;
  if (key == _shownActionsKey) return;
  _shownActionsKey = key;
  OrderPageFrame::clearSlot(_actionsSlot);
  // The key is already stored and the slot emptied, so an invoice without actions shows no button
  // and is not handled again at the next sync.
  if (items.empty()) return;
  QPointer<BillingDetailsScreen> self(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  if (full) {
    ActionDropdownOptions options;
    options.tooltip = QStringLiteral("Invoice actions");
    options.iconOnly = true;
    auto* menu = new ActionDropdownButton(
        QStringLiteral("Action"), items,
        [self](const QString& value) {
          if (self) runDetached(self->_handleAction(value), QStringLiteral("running an invoice action"));
        },
        primary, options);
    menu->setObjectName(QStringLiteral("billing_details_actions"));
    _actionsSlot->layout()->addWidget(menu);
    return;
  }
  auto* more = new CompactIconButton(AppIcon::moreVertical);
  more->setObjectName(QStringLiteral("billing_details_actions_compact"));
  more->setToolTip(QStringLiteral("Invoice actions"));
  more->setAccessibleName(QStringLiteral("Invoice actions"));
  more->setIconColor(primary);
  connect(more, &QToolButton::clicked, this, [self, more] {
    if (self) self->_openCompactMenu(more);
  });
  _actionsSlot->layout()->addWidget(more);
}

// The phone's and tablet's menu: the labels alone, 48 px entries.
void BillingDetailsScreen::_openCompactMenu(QWidget* anchor) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("billing_details_actions_menu"));
  // A new menu is made for each opening and deletes itself when closed, so its entries reflect the
  // invoice at the moment of the tap.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 48px; padding: 0 16px; }"));
  QPointer<BillingDetailsScreen> self(this);
  for (const ActionMenuItem& item : _actionItems()) {
    QAction* action = menu->addAction(item.label);
    action->setObjectName(QStringLiteral("billing_action_") + item.value);
    // Copied into the slot, because the list being looped over is gone by the time an entry is
    // chosen.
    const QString value = item.value;
    connect(action, &QAction::triggered, this, [self, value] {
      if (self) runDetached(self->_handleAction(value), QStringLiteral("running an invoice action"));
    });
  }
  // Opens at the anchor's lower left corner and returns at once, without blocking as `exec` would.
  menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

// The key is taken by value because the coroutine outlives the caller's string while the question
// is open.
QCoro::Task<void> BillingDetailsScreen::_handleAction(QString key) {
  QPointer<BillingDetailsScreen> self{this};
  const std::optional<std::pair<QString, QString>> confirmation = billingConfirmation(key);
  if (!confirmation || !controller() || !controller()->invoice()) co_return;
  const std::optional<bool> proceed = co_await showWarningDialog(this, confirmation->first, confirmation->second);
  // The page may have been closed while the question was open, so `self` is tested before any
  // member is touched. A dialog dismissed without an answer counts as a no.
  if (!self || !proceed.value_or(false) || !controller()) co_return;
  // The else branch is right only because `billingConfirmation` lets two keys through; a third key
  // given a question there would cancel the invoice unless it gets a branch here. The results are
  // dropped, as a changed invoice reaches the page through `invoiceChanged`.
  if (key == QLatin1String("issue")) (void)co_await controller()->issue();
  else (void)co_await controller()->cancel();
}

void BillingDetailsScreen::_syncBody() {
  const BillingDetailsController* ctrl = controller();
  const bool hasInvoice = ctrl && ctrl->invoice();
  // Holding an invoice outranks loading and errors: a reload, or one that fails, leaves the tabs
  // on screen. Without one, the choice is between the placeholder and the error page.
  if (!hasInvoice) {
    _body->setCurrentWidget(ctrl && ctrl->isLoading() ? _skeleton : _notFoundPage);
    return;
  }
  _body->setCurrentWidget(_tabs);
  _tabs->setCurrentIndex(_tabController->index());
}

}  // namespace tavoro
