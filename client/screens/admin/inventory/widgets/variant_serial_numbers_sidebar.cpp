#include "screens/admin/inventory/widgets/variant_serial_numbers_sidebar.h"

#include "app/config/timings.h"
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

constexpr int kSerialPageSize = 20;
constexpr int kSerialLoadMoreReach = 120;

}  // namespace

VariantSerialNumbersSidebarBody::VariantSerialNumbersSidebarBody(std::optional<QString> productName, Id variantId,
                                                                 std::optional<QString> variantName,
                                                                 std::optional<QString> sku, QWidget* parent)
    : QWidget(parent),
      _productName(std::move(productName)),
      _variantId(std::move(variantId)),
      _variantName(std::move(variantName)),
      _sku(std::move(sku)) {
  setObjectName(QStringLiteral("variant_serial_numbers_sidebar"));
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

  _searchTimer = new QTimer(this);
  _searchTimer->setSingleShot(true);
  connect(_searchTimer, &QTimer::timeout, this, [this] {
    _keyword = _search->text().trimmed();
    runDetached(load(), QStringLiteral("searching serial numbers"));
  });

  auto* statesHost = new QWidget(body);
  _states = new QStackedLayout(statesHost);
  _loadingView = new QuickViewSidebarLoading(statesHost);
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
  connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { _onScroll(); });
  connect(_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { _onScroll(); });
  _states->addWidget(_loadingView);
  _states->addWidget(_emptyView);
  _states->addWidget(_listHost);
  column->addWidget(statesHost, 1);

  auto* header = new QuickViewSidebarHeader({AppIcon::barcode, serialNumbersPanelTitle(_productName, _variantName),
                                             serialNumbersPanelSubtitle(_productName, _variantName, _sku)});
  outer->addWidget(new QuickViewSidebarScaffold(header, body, this));
  _rebuild();
}

QString VariantSerialNumbersSidebarBody::shownState() const {
  QWidget* current = _states->currentWidget();
  if (current == _loadingView) return QStringLiteral("loading");
  if (current == _emptyView) return QStringLiteral("empty");
  if (current == _listHost) return QStringLiteral("list");
  return QStringLiteral("error");
}

void VariantSerialNumbersSidebarBody::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_firstLoadStarted) return;
  _firstLoadStarted = true;
  // After the first frame.
  QTimer::singleShot(0, this, [this] { runDetached(load(), QStringLiteral("loading serial numbers")); });
}

void VariantSerialNumbersSidebarBody::_onSearchChanged(const QString& text) {
  _clear->setVisible(!text.isEmpty());
  _searchTimer->start(timings().serialNumbersSearchDebounce);
}

void VariantSerialNumbersSidebarBody::_clearSearch() {
  _search->setText(QString());
  _clear->setVisible(false);
  _searchTimer->start(timings().serialNumbersSearchDebounce);
  _rebuild();
}

void VariantSerialNumbersSidebarBody::_onScroll() {
  if (_page >= _lastPage || _loading || _loadingMore) return;
  QScrollBar* bar = _list->verticalScrollBar();
  if (bar->maximum() - bar->value() <= kSerialLoadMoreReach && _states->currentWidget() == _listHost)
    runDetached(load(true), QStringLiteral("loading more serial numbers"));
}

QCoro::Task<void> VariantSerialNumbersSidebarBody::load(bool loadMore) {
  QPointer<VariantSerialNumbersSidebarBody> self{this};
  if (_variantId.isNone()) {
    _loading = false;
    _loadingMore = false;
    _error = QStringLiteral("Variant not found");
    _rebuild();
    co_return;
  }
  if (loadMore) {
    if (_page >= _lastPage || _loadingMore) co_return;
    _loadingMore = true;
  } else {
    _loading = true;
    _error.reset();
  }
  // A first-page load overtakes whatever runs: only the newest answer lands.
  const int generation = loadMore ? _generation : ++_generation;
  _rebuild();
  Json body = Json::object();
  body["page"] = loadMore ? _page + 1 : 1;
  body["limit"] = kSerialPageSize;
  if (!_keyword.isEmpty()) body["keyword"] = _keyword.toStdString();
  std::optional<PaginationResponse<StockSerialNumberEntry>> answer;
  try {
    answer = co_await InventoryController::searchVariantSerialNumbers(this, _variantId, std::move(body));
  } catch (...) {
    logCaught(QStringLiteral("VariantSerialNumbersSidebarBody::load"));
    // The REST client has toasted the failure.
  }
  if (!self || generation != _generation) co_return;
  if (answer) {
    const QList<StockSerialNumberEntry> rows = answer->data.value_or(QList<StockSerialNumberEntry>());
    if (loadMore) _entries.append(rows);
    else _entries = rows;
    _page = int(std::max<qint64>(1, answer->page));
    _lastPage = int(std::max<qint64>(1, answer->lastPage));
    _total = answer->total;
    _error.reset();
  } else if (!_error) {
    _error = QStringLiteral("Failed to load serial numbers");
  }
  _loading = false;
  _loadingMore = false;
  _rebuild();
}

void VariantSerialNumbersSidebarBody::_rebuild() {
  if (_errorView && !(_error && _entries.isEmpty() && !_loading)) {
    _states->removeWidget(_errorView);
    _errorView->deleteLater();
    _errorView = nullptr;
  }
  if (_loading && _entries.isEmpty()) {
    _states->setCurrentWidget(_loadingView);
    return;
  }
  if (_error && _entries.isEmpty()) {
    if (!_errorView) {
      const bool canRetry = !_variantId.isNone();
      _errorView = new QuickViewSidebarError(
          *_error, canRetry ? std::function<void()>([this] { runDetached(load(), QStringLiteral("loading serial numbers")); })
                            : std::function<void()>());
      _errorView->setObjectName(QStringLiteral("serial_numbers_error"));
      _states->addWidget(_errorView);
    }
    _errorView->messageLabel()->setText(*_error);
    _states->setCurrentWidget(_errorView);
    return;
  }
  if (_entries.isEmpty()) {
    _emptyView->setText(_keyword.isEmpty() ? QStringLiteral("No serial numbers found.")
                                           : QStringLiteral("No serial numbers match your search."));
    _states->setCurrentWidget(_emptyView);
    return;
  }
  // Groups are regrouped from every loaded entry, so a lot spread over two pages shows as one card.
  _list->showEntries(_entries, _loadingMore);
  _summary->setText(serialNumbersSummary(_total, int(_model->groups().size())));
  _states->setCurrentWidget(_listHost);
}

OverlayRoute* VariantSerialNumbersSidebar::show(QWidget* context, std::optional<QString> productName, Id variantId,
                                                std::optional<QString> variantName, std::optional<QString> sku) {
  AppRightSidebarOptions options;
  options.includeHeader = false;
  options.initialWidth = 560;
  options.minWidth = 420;
  return AppRightSidebar::open(context,
                               new VariantSerialNumbersSidebarBody(std::move(productName), std::move(variantId),
                                                                   std::move(variantName), std::move(sku)),
                               options);
}

OverlayRoute* VariantSerialNumbersSidebar::showForVariant(QWidget* context, const Variant& variant) {
  if (variant.id.isNone()) return nullptr;
  return show(context, variant.product ? variant.product->name : std::nullopt, variant.id, variant.name, variant.sku);
}

}  // namespace tavoro
