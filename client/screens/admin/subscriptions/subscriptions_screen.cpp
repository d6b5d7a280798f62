#include "screens/admin/subscriptions/subscriptions_screen.h"

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "screens/admin/shared/catalog_list_screen.h"
#include "screens/admin/subscriptions/subscriptions_models.h"
#include "screens/admin/subscriptions/widgets/subscription_card.h"
#include "shared/helpers/format_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_list_props.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/responsive_host.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

const PageRegistration kSubscriptionsPage(QStringLiteral("SubscriptionsScreen"),
                                          [](const PageRoute&, QWidget* parent) -> QWidget* {
                                            return new SubscriptionsScreen(parent);
                                          });

const QString kSubscriptionsStatusKey = QStringLiteral("status");

QCoro::Task<std::optional<MemberSubscription>> subscriptionsFetchById(QPointer<QWidget> context, QString id) {
  co_return co_await SubscriptionsController::getSubscription(QPointer<QObject>(context.data()), std::move(id));
}

QList<AppDataTableColumn<MemberSubscription>> subscriptionsTableColumns(
    std::function<QList<DatatableRowAction>(const MemberSubscription&)> actions) {
  using Row = MemberSubscription;
  QList<AppDataTableColumn<Row>> columns;
  addDatatableColumn<Row>(columns, QStringLiteral("Customer"), 220, std::nullopt, [](const Row& s) {
    const std::optional<QString> code = s.customer ? s.customer->code : std::nullopt;
    return DatatableCell::name(subscriptionCustomerName(s), code);
  });
  addDatatableColumn<Row>(columns, QStringLiteral("Plan"), 200, std::nullopt, [](const Row& s) {
    return DatatableCell::twoLine(subscriptionPlanName(s), s.plan ? s.plan->code : std::nullopt, 1, 1, false, 600);
  });
  addDatatableColumn<Row>(columns, QStringLiteral("Price"), 120, std::nullopt, [](const Row& s) {
    if (!s.plan) return DatatableCell::twoLine(QStringLiteral("\u2014"), std::nullopt, 1, 1, true);
    return DatatableCell::twoLine(s.plan->priceLabel(), s.plan->billingLabel(), 1, 1, true);
  }).numeric = true;
  addDatatableColumn<Row>(columns, QStringLiteral("Started"), 130, QStringLiteral("started_at"), [](const Row& s) {
    return DatatableCell::twoLine(FormatHelper::dateMedium(s.startedAt));
  }).descFirst = true;
  addDatatableColumn<Row>(columns, QStringLiteral("Expires"), 130, QStringLiteral("expires_at"), [](const Row& s) {
    return DatatableCell::twoLine(FormatHelper::dateMedium(s.expiresAt));
  }).descFirst = true;
  addDatatableColumn<Row>(columns, QStringLiteral("Auto-renew"), 100, QStringLiteral("auto_renew"), [](const Row& s) {
    return DatatableCell::twoLine(s.autoRenew ? QStringLiteral("Yes") : QStringLiteral("No"));
  });
  addDatatableColumn<Row>(columns, QStringLiteral("Status"), 120, QStringLiteral("status"), [](const Row& s) {
    const SubscriptionStatusInfo status = SubscriptionStatusInfo::fromRaw(s.status);
    return DatatableCell::statusPill(status.label, status.tone);
  });
  addDatatableColumn<Row>(columns, QString(), 56, std::nullopt, [actions](const Row& s) {
    return DatatableCell::rowActions(actions ? actions(s) : QList<DatatableRowAction>{});
  }).alignRight = true;
  return columns;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The page

SubscriptionsScreen::SubscriptionsScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<SubscriptionsController>())) {
  setObjectName(QStringLiteral("subscriptions_screen"));
  _filterValues = AppFilterValues{{kSubscriptionsStatusKey, std::nullopt}};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _host = new ResponsiveHost([this] { return new SubscriptionsPhoneView(this); },
                             [this] { return new SubscriptionsTableView(this); }, this);
  column->addWidget(_host);
}

SubscriptionsScreen::~SubscriptionsScreen() = default;

QString SubscriptionsScreen::title() {
  const QString fallback = QStringLiteral("Subscriptions");
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->moduleLabel(QStringLiteral("subscriptions"), fallback) : fallback;
}

QList<AppFilterField> SubscriptionsScreen::_filterFields() {
  AppFilterField field{kSubscriptionsStatusKey, QStringLiteral("Status"), AppFilterFieldType::select,
                       {QStringLiteral("Active"), QStringLiteral("Pending"), QStringLiteral("Cancelled"),
                        QStringLiteral("Expired")}};
  field.allLabel = QStringLiteral("All");
  field.showSearch = false;
  return {field};
}

QList<AppSortOption> SubscriptionsScreen::sortOptions() {
  const QString oldest = QStringLiteral("Oldest first");
  const QString newest = QStringLiteral("Newest first");
  return {
      AppSortOption{QStringLiteral("started_at"), QStringLiteral("Started"), oldest, newest},
      AppSortOption{QStringLiteral("expires_at"), QStringLiteral("Expires"), oldest, newest},
      AppSortOption{QStringLiteral("auto_renew"), QStringLiteral("Auto-renew"), QStringLiteral("Off first"),
                    QStringLiteral("On first")},
      AppSortOption{QStringLiteral("status"), QStringLiteral("Status"), QStringLiteral("A to Z"),
                    QStringLiteral("Z to A")},
  };
}

FetchSubscription SubscriptionsScreen::fetchFor(const MemberSubscription& subscription) {
  const QString id = subscription.id.toText();
  return [id](QPointer<QWidget> context) { return subscriptionsFetchById(std::move(context), id); };
}

QString SubscriptionsScreen::detailsPath(const MemberSubscription& subscription) {
  const std::optional<QString> name = subscription.customer ? subscription.customer->name : std::nullopt;
  return posSubPath(kBasePath, subscription.id.toText(), {{QStringLiteral("label"), name}});
}

void SubscriptionsScreen::startFlow(QCoro::Task<void> task, const char* what) {
  runDetached(std::move(task), QString::fromLatin1(what));
}

Json SubscriptionsScreen::_apiFiltersFromUi() const {
  Json filters = Json::object();
  const FilterValue status = _filterValues.value(kSubscriptionsStatusKey);
  if (status && !status->isEmpty()) filters["status"] = status->toLower().toStdString();
  return filters;
}

void SubscriptionsScreen::_onFilterValuesChanged(const AppFilterValues& values) {
  _filterValues = values;
  if (!values.value(kSubscriptionsStatusKey)) _filterValues.set(kSubscriptionsStatusKey, std::nullopt);
  emit filterValuesChanged();
  startFlow(reload(), "filtering the subscriptions");
}

void SubscriptionsScreen::_clearFilters() {
  _filterValues.set(kSubscriptionsStatusKey, std::nullopt);
  emit filterValuesChanged();
  if (controller()) startFlow(controller()->load(this, Json::object(), true), "clearing the subscription filters");
}

QCoro::Task<void> SubscriptionsScreen::reload() {
  if (!controller()) co_return;
  const Json filters = _apiFiltersFromUi();
  co_await controller()->load(QPointer<QObject>(this), filters, true);
}

QCoro::Task<void> SubscriptionsScreen::_openQuickView(MemberSubscription subscription) {
  FetchSubscription fetch = fetchFor(subscription);
  co_await SubscriptionDetailsSidebar::showForSubscription(this, std::move(subscription), std::move(fetch));
}

QCoro::Task<void> SubscriptionsScreen::_openSubscription(MemberSubscription subscription) {
  if (kit::hasDesktopChrome(this)) {
    co_await _openQuickView(std::move(subscription));
    co_return;
  }
  FetchSubscription fetch = fetchFor(subscription);
  std::optional<MemberSubscription> shown(std::move(subscription));
  co_await SubscriptionDetailsPhoneScreen::show(this, std::move(fetch), std::move(shown));
}

QCoro::Task<void> SubscriptionsScreen::_openDetailsScreen(MemberSubscription subscription) {
  if (subscription.id.isNone()) co_return;
  const QString path = detailsPath(subscription);
  co_await pushPos(this, path);
}

// ---------------------------------------------------------------------------------------------
// Desktop

SubscriptionsTableView::SubscriptionsTableView(SubscriptionsScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("subscriptions_desktop_view"));
  kit::followPageBackground(this);
  QPointer<SubscriptionsScreen> page(screen);
  _table = buildDatatablePage(this, {QStringLiteral("subscriptions"), SubscriptionsScreen::title(),
                                     SubscriptionsScreen::subtitle,
                                     [page]() -> QCoro::Task<void> {
                                       // Not a coroutine: hands back the page's reload.
                                       if (!page) return []() -> QCoro::Task<void> { co_return; }();
                                       return page->reload();
                                     },
                                     {}, QStringLiteral("Subscriptions")})
               .table;
  _table->searchInput()->setAccessibleName(SubscriptionsScreen::searchHint);

  // The page's own wait after the table's.
  QPointer<SubscriptionsController> ctrl(_ctrl);
  _search = new DatatablePageSearch(
      _table, timings().listSearchDebounce,
      [ctrl, page](const QString& text) {
        if (ctrl && page)
          runDetached(ctrl->search(QPointer<QObject>(page.data()), text), QStringLiteral("searching the subscriptions"));
      },
      [this] { _scheduleRebuild(); }, this);

  if (_ctrl) {
    for (auto signal : {&PaginatedListControllerBase::itemsChanged, &PaginatedListControllerBase::loadingChanged,
                        &PaginatedListControllerBase::sortChanged, &PaginatedListControllerBase::errorChanged})
      connect(_ctrl, signal, this, &SubscriptionsTableView::_scheduleRebuild);
  }
  connect(screen, &SubscriptionsScreen::filterValuesChanged, this, &SubscriptionsTableView::_scheduleRebuild);
  rebuild();

  // Page 1 (no filters) after the first frame, while the page is still there.
  QTimer::singleShot(0, this, [page] {
    if (page && page->controller())
      page->startFlow(page->controller()->load(page.data(), std::nullopt, true), "loading the subscriptions");
  });
}

void SubscriptionsTableView::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void SubscriptionsTableView::rebuild() {
  _rebuildQueued = false;
  if (!_ctrl || !_screen) return;
  QPointer<SubscriptionsScreen> page(_screen);
  auto viewDetails = [page](const MemberSubscription& subscription) {
    DatatableRowAction action;
    action.label = QStringLiteral("View Details");
    action.onTap = [page, subscription] {
      if (page) page->startFlow(page->_openDetailsScreen(subscription), "opening a subscription's page");
    };
    return action;
  };
  AppDataTableProps<MemberSubscription> props;
  props.columns = subscriptionsTableColumns(
      [viewDetails](const MemberSubscription& s) { return QList<DatatableRowAction>{viewDetails(s)}; });
  fillDatatableListProps(props, *_ctrl);
  props.searchHint = SubscriptionsScreen::searchHint;
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  _search->wire(props);
  wireDatatablePaging(props, _ctrl.data(), QPointer<QObject>(_screen.data()), QStringLiteral("subscriptions"));
  props.filterFields = SubscriptionsScreen::_filterFields();
  props.filterValues = _screen->filterValues();
  props.onFilterValuesChanged = [page](const AppFilterValues& values) {
    if (page) page->_onFilterValuesChanged(values);
  };
  props.onClearFilters = [page] {
    if (page) page->_clearFilters();
  };
  props.emptyText = SubscriptionsScreen::tableEmptyText;
  props.onRetry = [page] {
    if (page) page->startFlow(page->reload(), "loading the subscriptions");
  };
  props.onRowTap = [page](const MemberSubscription& subscription) {
    if (page) page->startFlow(page->_openQuickView(subscription), "opening a subscription");
  };
  props.rowContextMenuItems = [page, viewDetails](const MemberSubscription& subscription) {
    DatatableRowAction quick;
    quick.label = QStringLiteral("Quick View");
    quick.onTap = [page, subscription] {
      if (page) page->startFlow(page->_openQuickView(subscription), "opening a subscription");
    };
    return QList<DatatableRowAction>{quick, viewDetails(subscription)};
  };
  props.onSort = [this](const QString& key, bool ascending) {
    if (_ctrl)
      runDetached(_ctrl->applySort(QPointer<QObject>(_screen.data()), key, ascending),
                  QStringLiteral("sorting the subscriptions"));
  };
  _table->build(props);
}

// ---------------------------------------------------------------------------------------------
// Phone

SubscriptionsPhoneView::SubscriptionsPhoneView(SubscriptionsScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen) {
  setObjectName(QStringLiteral("subscriptions_phone_view"));
  kit::followPageBackground(this);
  QPointer<SubscriptionsScreen> page(screen);

  CatalogListScreenOptions options;
  options.title = SubscriptionsScreen::title();
  options.subtitle = SubscriptionsScreen::subtitle;
  options.searchHint = SubscriptionsScreen::searchHint;
  options.emptyMessage = SubscriptionsScreen::phoneEmptyText;
  options.filterFields = SubscriptionsScreen::_filterFields();
  options.sortOptions = SubscriptionsScreen::sortOptions();
  options.filterValues = screen->filterValues();
  options.onFiltersChanged = [page](const AppFilterValues& values) {
    if (page) page->_onFilterValuesChanged(values);
  };
  options.onClearFilters = [page] {
    if (page) page->_clearFilters();
  };
  _list = CatalogListScreen::create<MemberSubscription>(
      std::move(options), screen->controller(), &SubscriptionCard::data,
      [] { return catalogListItemSkeletonCardData(); },
      [page](const MemberSubscription& subscription) {
        if (page) page->startFlow(page->_openSubscription(subscription), "opening a subscription");
      },
      {}, this);
  _list->setObjectName(QStringLiteral("subscriptions_list"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_list);

  connect(screen, &SubscriptionsScreen::filterValuesChanged, this, [this] {
    if (_screen) _list->setFilterValues(_screen->filterValues());
  });
}

}  // namespace tavoro
