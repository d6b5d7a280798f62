/*
 * Shows one variant's serial numbers in a right-side panel, with a delayed search and further
 * pages fetched on scrolling. VariantSerialNumberPages turns the list engine's page requests into
 * server calls and holds entries, keyword and error; the sidebar body reads that state and shows
 * it as one of four views. Showing the panel, the search timer, Retry and scrolling all lead to
 * load(), and _rebuild() then picks the view from the state at that moment. _awaitingFirst makes
 * the panel count as loading until the first load() has finished, so no empty or error view
 * appears too early.
 */
#include "screens/admin/inventory/widgets/variant_serial_numbers_sidebar.h"

#include "app/config/timings.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/inventory/inventory_controller.h"
#include "screens/admin/inventory/widgets/serial_restock_group_list.h"
#include "screens/admin/inventory/serial_restock_group.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Pixels left below the visible part at which the next page is fetched. With a scroll maximum of
// 1000, value 880 leaves 120 and loads; 879 leaves 121 and doesn't.
constexpr int kSerialLoadMoreReach = 120;
const QString kSerialsFailed = QStringLiteral("Failed to load serial numbers");

}  // namespace

VariantSerialNumberPages::VariantSerialNumberPages(Id variantId, QObject* parent)
    : PaginatedListController(parent), _variantId(std::move(variantId)) {
  // Keeps the engine's limit equal to the page size that fetchPage() sends, since that method
  // ignores the limit it is passed.
  _limit = pageSize;
}

// The filters and the limit are left unnamed because they aren't used. The keyword is put in the
// body just when it isn't empty, so a blank search sends no such key.
QCoro::Task<VariantSerialNumberPages::Page> VariantSerialNumberPages::fetchPage(QPointer<QObject> context,
                                                                                std::optional<Json>, QString keyword,
                                                                                qint64, qint64 page) {
  Json body = Json::object();
  body["page"] = page;
  body["limit"] = pageSize;
  if (!keyword.isEmpty()) body["keyword"] = keyword.toStdString();
  co_return co_await InventoryController::searchVariantSerialNumbers(std::move(context), _variantId, std::move(body));
}

// The real error goes to the debug log, while the panel gets one fixed text, which error() later
// returns.
void VariantSerialNumberPages::_reportFailure(const std::exception_ptr& error) {
  Debug::dLog(QStringLiteral("serial numbers page failed: ") + errorText(error));
  _setError(kSerialsFailed);
}

// _pages is built from the member _variantId, not from the parameter, which has already been moved
// from. This relies on _variantId being declared before _pages, as members are initialized in
// declaration order.
VariantSerialNumbersSidebarBody::VariantSerialNumbersSidebarBody(std::optional<QString> productName, Id variantId,
                                                                 std::optional<QString> variantName,
                                                                 std::optional<QString> sku, QWidget* parent)
    : QWidget(parent),
      _productName(std::move(productName)),
      _variantId(std::move(variantId)),
      _variantName(std::move(variantName)),
      _sku(std::move(sku)),
      _pages(new VariantSerialNumberPages(_variantId, this)) {
  setObjectName(QStringLiteral("variant_serial_numbers_sidebar"));
  // Every start and end of a fetch shows the list's state.
  connect(_pages, &PaginatedListControllerBase::loadingChanged, this, [this] { _rebuild(); });
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 16, 16, 0);
  column->setSpacing(12);

  _search = new FormInput(QStringLiteral("Search"), body);
  _search->setSemanticsIdentifier(QStringLiteral("serial_numbers_search"));
  _search->setHint(QStringLiteral("Serial, stock code, or status…"));
  _search->setPrefixIcon(AppIcon::search);
  _clear = FormInput::iconButton(AppIcon::close, QStringLiteral("serial_numbers_search_clear"), QStringLiteral("Clear"));
  connect(_clear, &QToolButton::clicked, this, [this] { _clearSearch(); });
  _search->setSuffixIcon(_clear);
  _clear->setVisible(false);
  _search->setOnChanged([this](const QString& text) { _onSearchChanged(text); });
  column->addWidget(_search);

  // Single shot, and started again on each change, so a burst of typing ends in one search. The
  // text is read when the timer fires, not when a key is pressed, and trimmed: " AB1 " asks for
  // "AB1". The keyword must be set before load(), whose first page is requested with it.
  _searchTimer = new QTimer(this);
  _searchTimer->setSingleShot(true);
  connect(_searchTimer, &QTimer::timeout, this, [this] {
    _pages->setKeyword(_search->text().trimmed());
    runDetached(load(), QStringLiteral("searching serial numbers"));
  });

  auto* statesHost = new QWidget(body);
  _states = new QStackedLayout(statesHost);
  _loadingView = new QuickViewSidebarLoading(statesHost);
  // Unlike the other three views, the error view is created by _rebuild() when a failure has to be
  // shown, and removed afterwards.
  _errorView = nullptr;
  _emptyView = makeLabel(QString(), LabelStyle(14).centred().coloured(quick_view::muted()).wrapped(), statesHost,
                         QStringLiteral("serial_numbers_empty"));
  _emptyView->setAlignment(Qt::AlignCenter);
  _listHost = new QWidget(statesHost);
  auto* listColumn = new QVBoxLayout(_listHost);
  listColumn->setContentsMargins(0, 0, 0, 0);
  listColumn->setSpacing(12);
  _summary = makeLabel(QString(), LabelStyle(12, QFont::DemiBold).coloured(quick_view::muted()), _listHost,
                       QStringLiteral("serial_numbers_summary"));
  listColumn->addWidget(_summary);
  _list = new SerialRestockGroupListView(_listHost);
  _list->setObjectName(QStringLiteral("serial_numbers_list"));
  _model = _list->groupModel();
  listColumn->addWidget(_list, 1);
  // Range changes are watched as well as scrolling: if a page leaves little or nothing to scroll,
  // the value may never change, yet the next page is still needed to fill the view.
  connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { _onScroll(); });
  connect(_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { _onScroll(); });
  _states->addWidget(_loadingView);
  _states->addWidget(_emptyView);
  _states->addWidget(_listHost);
  column->addWidget(statesHost, 1);

  auto* header = new QuickViewSidebarHeader({AppIcon::barcode, serialNumbersPanelTitle(_productName, _variantName),
                                             serialNumbersPanelSubtitle(_productName, _variantName, _sku)});
  outer->addWidget(new QuickViewSidebarScaffold(header, body, this));
  // Nothing has been requested yet, but _awaitingFirst is true and there are no entries, so this
  // shows the loading view.
  _rebuild();
}

// The error view is the fallback rather than a comparison, because _errorView is null while no
// error is shown.
QString VariantSerialNumbersSidebarBody::shownState() const {
  QWidget* current = _states->currentWidget();
  if (current == _loadingView) return QStringLiteral("loading");
  if (current == _emptyView) return QStringLiteral("empty");
  if (current == _listHost) return QStringLiteral("list");
  return QStringLiteral("error");
}

// A variant without an id never reaches the server, so its message is made here instead of coming
// from _pages. It is held back until load() has cleared _awaitingFirst.
std::optional<QString> VariantSerialNumbersSidebarBody::error() const {
  if (_variantId.isNone()) return _awaitingFirst ? std::nullopt : std::optional<QString>(QStringLiteral("Variant not found"));
  return _pages->errorMessage();
}

// A widget can be shown many times; the flag makes just the first showing load, so hiding and
// showing the panel keeps its entries.
void VariantSerialNumbersSidebarBody::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_firstLoadStarted) return;
  _firstLoadStarted = true;
  // After the first frame.
  QTimer::singleShot(0, this, [this] { runDetached(load(), QStringLiteral("loading serial numbers")); });
}

void VariantSerialNumbersSidebarBody::_onSearchChanged(const QString& text) {
  _clear->setVisible(!text.isEmpty());
  // start() on a running timer restarts it, so the wait counts from the latest change.
  _searchTimer->start(timings().serialNumbersSearchDebounce);
}

// Hides the mark and starts the timer itself, so clearing doesn't depend on setText() calling the
// change handler. The full list comes back through the same delayed search as typed text.
void VariantSerialNumbersSidebarBody::_clearSearch() {
  _search->setText(QString());
  _clear->setVisible(false);
  _searchTimer->start(timings().serialNumbersSearchDebounce);
  _rebuild();
}

// Called for each scroll and range change, so it must turn down repeats: nothing is requested on
// the last page (page 3 of 3) or while a fetch runs. The view test ignores range changes of the
// list while another state is shown.
void VariantSerialNumbersSidebarBody::_onScroll() {
  if (_pages->page() >= _pages->lastPage() || isLoading() || isLoadingMore()) return;
  QScrollBar* bar = _list->verticalScrollBar();
  if (bar->maximum() - bar->value() <= kSerialLoadMoreReach && _states->currentWidget() == _listHost)
    runDetached(load(true), QStringLiteral("loading more serial numbers"));
}

QCoro::Task<void> VariantSerialNumbersSidebarBody::load(bool loadMore) {
  QPointer<VariantSerialNumbersSidebarBody> self{this};
  // Without an id there is nothing to request. Clearing the flag lets error() report "Variant not
  // found", and _rebuild() then shows it.
  if (_variantId.isNone()) {
    _awaitingFirst = false;
    _rebuild();
    co_return;
  }
  // A first-page load overtakes whatever runs: only the newest answer lands.
  if (loadMore) co_await _pages->loadMore(this);
  else co_await _pages->load(this, std::nullopt, true);
  // The panel may have been closed during the wait, so no member is touched before this test.
  if (!self) co_return;
  // A rebuild triggered by loadingChanged before this point still counts as loading, and with no
  // entries shows the loading view. Clearing the flag and rebuilding once more is what brings up
  // the empty or error view after the first answer.
  _awaitingFirst = false;
  _rebuild();
}

// Picks the view in the order loading, error, empty, list. The first two apply just when there are
// no entries, so entries already loaded stay visible while more are fetched or after a later page
// fails.
void VariantSerialNumbersSidebarBody::_rebuild() {
  const QList<StockSerialNumberEntry>& entries = _pages->items();
  const bool loading = isLoading();
  const std::optional<QString> failure = error();
  // Drops the error view as soon as it no longer applies. deleteLater() is needed because this can
  // run from the view's own Retry: the click calls load(), whose loading signal leads here, and
  // deleting at once would destroy the view inside its own handler.
  if (_errorView && !(failure && entries.isEmpty() && !loading)) {
    _states->removeWidget(_errorView);
    _errorView->deleteLater();
    _errorView = nullptr;
  }
  if (loading && entries.isEmpty()) {
    _states->setCurrentWidget(_loadingView);
    return;
  }
  if (failure && entries.isEmpty()) {
    if (!_errorView) {
      // Retrying can't help a variant without an id, so the view then gets an empty function
      // instead of a handler.
      const bool canRetry = !_variantId.isNone();
      _errorView = new QuickViewSidebarError(
          *failure, canRetry ? std::function<void()>([this] { runDetached(load(), QStringLiteral("loading serial numbers")); })
                            : std::function<void()>());
      _errorView->setObjectName(QStringLiteral("serial_numbers_error"));
      _states->addWidget(_errorView);
    }
    // An error view that is still in place is reused, so its text is set again in case the message
    // has changed.
    _errorView->messageLabel()->setText(*failure);
    _states->setCurrentWidget(_errorView);
    return;
  }
  if (entries.isEmpty()) {
    // Tests the keyword last searched with, not the text in the field, which may already be ahead
    // of the timer.
    _emptyView->setText(_pages->keyword().isEmpty() ? QStringLiteral("No serial numbers found.")
                                           : QStringLiteral("No serial numbers match your search."));
    _states->setCurrentWidget(_emptyView);
    return;
  }
  // Groups are regrouped from every loaded entry, so a lot spread over two pages shows as one card.
  _list->showEntries(entries, isLoadingMore());
  // Combines the server's total with the number of groups loaded so far: with 45 serials in total
  // and a first page of 20 from 3 lots, it is given 45 and 3. The groups are counted after
  // showEntries(), so that they match the entries just shown.
  _summary->setText(serialNumbersSummary(_pages->total(), int(_model->groups().size())));
  _states->setCurrentWidget(_listHost);
}

OverlayRoute* VariantSerialNumbersSidebar::show(QWidget* context, std::optional<QString> productName, Id variantId,
                                                std::optional<QString> variantName, std::optional<QString> sku) {
  AppRightSidebarOptions options;
  // The body brings its own header with title and subtitle, so the sidebar's would be a second
  // one.
  options.includeHeader = false;
  options.initialWidth = 560;
  options.minWidth = 420;
  return AppRightSidebar::open(context,
                               new VariantSerialNumbersSidebarBody(std::move(productName), std::move(variantId),
                                                                   std::move(variantName), std::move(sku)),
                               options);
}

// Returns null without opening anything when the variant has no id, so callers must test the route
// before using it. A variant without a product is still shown, with no product name.
OverlayRoute* VariantSerialNumbersSidebar::showForVariant(QWidget* context, const Variant& variant) {
  if (variant.id.isNone()) return nullptr;
  return show(context, variant.product ? variant.product->name : std::nullopt, variant.id, variant.name, variant.sku);
}

}  // namespace tavoro
