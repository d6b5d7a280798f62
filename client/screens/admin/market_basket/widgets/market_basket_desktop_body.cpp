/*
 * Shows the bundles of the month as overview figures above a searchable table, or an error view in
 * place of both. The controller's signals meet in _scheduleRebuild, which folds a burst of them
 * into one queued rebuild(); that reads the controller afresh and hands the table a complete set
 * of props. Typing runs the other way: the table's callbacks set the keyword on the controller,
 * whose signal leads back to a rebuild. Without a controller the body builds its widgets but
 * leaves them unfilled.
 */
#include "screens/admin/market_basket/widgets/market_basket_desktop_body.h"

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/market_basket/market_basket_controller.h"
#include "screens/admin/market_basket/widgets/market_basket_overview.h"
#include "shared/helpers/format_helper.h"
#include "shared/models/product_models.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/kit_context.h"

#include <QLineEdit>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// The products' first three pictures (blank names included), then their kept names.
DatatableCell marketBasketProductsCell(const MarketBasketBundleRow& row) {
  QList<DatatableThumbnail> thumbnails;
  for (const MarketBasketProduct& product : row.products) {
    // The limit holds for the pictures alone; the names below come from the whole row.
    if (thumbnails.size() == 3) break;
    DatatableThumbnail thumbnail;
    if (product.thumbnailUrl && !product.thumbnailUrl->trimmed().isEmpty())
      thumbnail.imageUrl = image_address::productAddress(product.thumbnailUrl);
    // Set with or without a picture address, so a product without one still has its id and name to
    // stand for it.
    thumbnail.seed = product.productId;
    thumbnail.title = product.name;
    thumbnails << thumbnail;
  }
  return DatatableCell::thumbnailList(thumbnails, row.productNames(), 600);
}

DatatableCell marketBasketBoughtTogetherCell(const MarketBasketBundleRow& row) {
  std::optional<QString> counts;
  // The second line appears only when both counts are at least 1: 12 and 80 give "12 of 80
  // orders", while a zero in either leaves just the percentage.
  if (row.buyerCount >= 1 && row.transactionCount >= 1)
    counts = QStringLiteral("%1 of %2 orders").arg(row.buyerCount).arg(row.transactionCount);
  return DatatableCell::twoLine(QString::number(row.buyTogetherRate) + QStringLiteral("% of baskets"), counts);
}

}  // namespace

QList<AppDataTableColumn<MarketBasketBundleRow>> MarketBasketDesktopBody::columns() {
  using Row = MarketBasketBundleRow;
  QList<AppDataTableColumn<Row>> columns;
  // Wide enough for a four-digit rank inside the cell's padding.
  addDatatableColumn<Row>(columns, QStringLiteral("#"), 56, std::nullopt,
                          [](const Row& row) { return DatatableCell::twoLine(QString::number(row.rank)); });
  addDatatableColumn<Row>(columns, QStringLiteral("Products"), 432, std::nullopt, &marketBasketProductsCell);
  addDatatableColumn<Row>(columns, QStringLiteral("Bought together"), 180, std::nullopt, &marketBasketBoughtTogetherCell);
  // The call returns the column just added, so its flag is set in place.
  addDatatableColumn<Row>(columns, QStringLiteral("Est. revenue"), 140, std::nullopt, [](const Row& row) {
    return DatatableCell::twoLine(FormatHelper::currency(row.estimatedRevenue), std::nullopt, 1, 1, true);
  }).numeric = true;
  return columns;
}

MarketBasketDesktopBody::MarketBasketDesktopBody(MarketBasketController* controller, QWidget* parent)
    : QWidget(parent), _ctrl(controller) {
  setObjectName(QStringLiteral("market_basket_desktop_body"));
  kit::followPageBackground(this);
  _stack = new QStackedLayout(this);

  _content = new QWidget();
  auto* column = new QVBoxLayout(_content);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(16);
  _overview = new MarketBasketOverview();
  _overview->setObjectName(QStringLiteral("market_basket_overview"));
  column->addWidget(_overview);
  _table = new AppDataTable();
  _table->setObjectName(QStringLiteral("market_basket_table"));
  _table->setTitle(QStringLiteral("Products often bought together"));
  _table->searchInput()->setAccessibleName(searchHint);
  column->addWidget(_table, 1);
  // The content is in the stack from the start; an error view joins it only when a failure has to
  // be shown.
  _stack->addWidget(_content);

  if (_ctrl) {
    // The list needs all its members to have one type, so a signal with other parameters has to be
    // connected separately.
    for (auto signal : {&MarketBasketController::analysisChanged, &MarketBasketController::isLoadingChanged,
                        &MarketBasketController::errorChanged, &MarketBasketController::searchKeywordChanged})
      connect(_ctrl, signal, this, &MarketBasketDesktopBody::_scheduleRebuild);
  }
  // Fills the body at once from what the controller already holds, without waiting for a signal.
  rebuild();
}

void MarketBasketDesktopBody::_scheduleRebuild() {
  // One run that changes loading, analysis and error in a row causes a single rebuild, after
  // control is back in the event loop. With this object as context, a queued call is dropped if
  // the body is destroyed first.
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

// The keyword's change rebuilds the body (once, through the controller's signal).
void MarketBasketDesktopBody::_onSearchChanged(const QString& text) {
  if (_ctrl) _ctrl->setSearchKeyword(text);
}

void MarketBasketDesktopBody::_clearSearch() {
  // The field is emptied first, because rebuild() reads its text to tell whether a search is on.
  _table->searchInput()->clear();
  if (_ctrl) _ctrl->clearSearch();
}

void MarketBasketDesktopBody::rebuild() {
  // Reset before anything else, so a signal raised during the rebuild can queue another.
  _rebuildQueued = false;
  if (!_ctrl) return;
  const std::optional<MarketBasketAnalysis>& analysis = _ctrl->analysis();
  const bool loading = _ctrl->isLoading();
  const std::optional<QString>& error = _ctrl->error();

  // Nothing to show but a failure.
  if (error && !analysis && !loading) {
    // The same message keeps its view; only a new text replaces it.
    if (!_errorView || _errorShown != *error) {
      delete _errorView;
      // The retry handler may outlive the controller, so it holds a guarded pointer and does
      // nothing once that is null.
      QPointer<MarketBasketController> ctrl(_ctrl);
      _errorView = marketBasketErrorView(*error, [ctrl] {
        if (ctrl) runDetached(ctrl->analyze(), QStringLiteral("analysing the baskets"));
      }, this);
      _errorView->setObjectName(QStringLiteral("market_basket_error"));
      _errorShown = *error;
      _stack->addWidget(_errorView);
    }
    _stack->setCurrentWidget(_errorView);
    return;
  }
  if (_errorView) {
    // Deletion waits for the event loop, while the pointer is cleared now so that the next failure
    // builds a new view.
    _errorView->deleteLater();
    _errorView = nullptr;
    _errorShown.clear();
  }
  _stack->setCurrentWidget(_content);

  // An existing analysis wins over loading: a repeated run keeps the old figures in view, and the
  // placeholder is for a run with nothing to show yet.
  if (analysis) {
    _overview->setItems(marketBasketStatItems(*analysis));
    _overview->show();
  } else if (loading) {
    _overview->setPlaceholder();
    _overview->show();
  } else {
    _overview->hide();
  }

  AppDataTableProps<MarketBasketBundleRow> props;
  props.columns = columns();
  props.rows = _ctrl->rows();
  props.pagination = _ctrl->pagination();
  props.paginationPayload = _ctrl->paginationPayload();
  // The same rule as for the overview: rows already there stay visible during a new run.
  props.isLoading = loading && !analysis;
  props.searchHint = searchHint;
  props.searchDebounce = timings().datatableSearchDebounce;
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  props.onSearchChanged = [this](const QString& text) { _onSearchChanged(text); };
  // Submitting takes the same path as typing.
  props.onSearchSubmitted = [this](const QString& text) { _onSearchChanged(text); };
  props.onSearchCleared = [this] { _clearSearch(); };
  // An error gets this far only beside an existing analysis or during a new run; it then replaces
  // the usual text of an empty table.
  props.emptyText = error ? *error : emptyText;
  props.showFooter = false;
  _table->build(props);
}

}  // namespace tavoro
