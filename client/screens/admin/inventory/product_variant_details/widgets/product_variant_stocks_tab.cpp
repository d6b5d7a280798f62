/*
 * Shows a variant's stock lots as a table on desktop or as painted cards on a phone, with
 * quantities converted from the base unit into the chosen display unit. The two builders make
 * their widgets and then call _scheduleRebuild; lots reach the table in the queued _rebuild, which
 * the controller's changed signal also triggers. _rebuild reads the divisor first and then syncs
 * the headers, the phone list and the table, because cells and cards are computed from that shared
 * value. Refresh and load-more requests go back to the controller, and their results return
 * through the same signal.
 */
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_stocks_tab.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/inventory_util.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/inventory/product_variant_details/widgets/variant_stock_phone_lists.h"
#include "screens/admin/inventory/widgets/stock_details_sidebar.h"
#include "screens/admin/shared/card_list_view.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/stock_unit_helper.h"
#include "shared/helpers/text_helper.h"
#include "screens/admin/inventory/variant_stock_details_rules.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/responsive_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace tavoro {

namespace {

// Joins id and label with the control character 0x1f, which is not expected in either, so two
// different pairs do not run together into the same key. The label is included so that a renamed
// unit counts as a change even though its id stayed the same. No unit gives an empty string.
QString stocksTabUnitKey(const OptionalUnitRef& unit) {
  return unit ? unit->idKey() + QChar(0x1f) + unit->displayLabel() : QString();
}

// Builds the column set afresh for one table build. The quantity cells hold the plain tab pointer
// and read its divisor when they run, so they depend on the tab outliving the table, which sits
// inside it. The unit label is copied into its cell instead.
QList<AppDataTableColumn<ProductStockEntry>> stocksTableColumns(const ProductVariantStocksTab* tab, bool canViewCost,
                                                                bool anyExpires, const QString& unitLabel,
                                                                std::function<QList<DatatableRowAction>(const ProductStockEntry&)> actions) {
  QList<AppDataTableColumn<ProductStockEntry>> columns;
  // cellContext names what a column's cells depend on besides the lot itself. A cell builder that
  // starts reading other state needs that state in its context, or the table cannot tell that the
  // cells are out of date.
  const auto add = [&columns](const QString& label, double width, bool numeric,
                              std::function<DatatableCell(const ProductStockEntry&)> cell,
                              const QString& cellContext = {}) {
    AppDataTableColumn<ProductStockEntry> c;
    c.label = label;
    c.width = width;
    c.numeric = numeric;
    c.cellBuilder = std::move(cell);
    c.cellContext = cellContext;
    columns << c;
  };
  // The quantity columns show the lots in the display unit: a switch builds just them again.
  const QString quantities = tab->_quantityContext();
  add(QStringLiteral("Stock Code"), 220, false, [](const ProductStockEntry& lot) {
    return DatatableCell::twoLine(displayInventoryValue(lot.code), variantStockLotCodeSubtitle(lot), 1, 1, false, 600);
  });
  add(QStringLiteral("Initial Qty"), 110, true, [tab](const ProductStockEntry& lot) {
    return DatatableCell::text(tab->_quantity(double(variantStockLotInitialQuantity(lot))), 400, true);
  }, quantities);
  add(QStringLiteral("Sold Qty"), 100, true, [tab](const ProductStockEntry& lot) {
    return DatatableCell::text(tab->_quantity(double(lot.soldQuantity())), 400, true);
  }, quantities);
  add(QStringLiteral("Available"), 120, true, [tab](const ProductStockEntry& lot) {
    // The second line appears just for lots with a reservation: with 24 reserved and a divisor of
    // 12, _quantity formats 2 and " reserved" follows it. At zero the cell keeps a single line.
    const std::optional<QString> reserved =
        lot.reservedQuantity > 0 ? std::optional<QString>(tab->_quantity(double(lot.reservedQuantity)) +
                                                          QStringLiteral(" reserved"))
                                 : std::nullopt;
    return DatatableCell::twoLine(tab->_quantity(double(variantStockLotAvailable(lot))), reserved, 1, 1, true);
  }, quantities);
  // The label serves as both the cell text and the context, so two units that share a divisor but
  // differ in label still count as a change.
  add(QStringLiteral("Unit"), 90, false, [unitLabel](const ProductStockEntry&) { return DatatableCell::text(unitLabel); },
      unitLabel);
  // Without the cost permission the column is left out entirely, rather than shown with blank
  // cells. A lot that has no cost price shows a dash, which keeps it distinct from a cost of zero.
  if (canViewCost) {
    add(QStringLiteral("Cost"), 110, true, [](const ProductStockEntry& lot) {
      return DatatableCell::text(lot.costPrice ? FormatHelper::currency(*lot.costPrice) : QStringLiteral("—"), 400, true);
    });
  }
  if (anyExpires) {
    add(QStringLiteral("Expiry"), 120, false, [](const ProductStockEntry& lot) {
      return DatatableCell::text(lot.expiryDate ? FormatHelper::date(lot.expiryDate) : QStringLiteral("—"));
    });
  }
  add(QStringLiteral("Created"), 110, false, [](const ProductStockEntry& lot) {
    return DatatableCell::text(lot.createdAt ? FormatHelper::date(lot.createdAt) : QStringLiteral("—"));
  });
  AppDataTableColumn<ProductStockEntry> more;
  more.cellBuilder = [actions](const ProductStockEntry& lot) { return DatatableCell::rowActions(actions(lot)); };
  more.alignRight = true;
  more.width = 56;
  columns << more;
  return columns;
}

}  // namespace

// Both presentations are created through callbacks, so either one may not exist yet when a rebuild
// runs; the sync methods therefore test their pointers. The rebuild requested at the end is queued
// and so runs after construction has finished. A null controller leaves the tab without data but
// is tolerated.
ProductVariantStocksTab::ProductVariantStocksTab(ProductVariantDetailsController* controller, bool canViewStockCost,
                                                 QWidget* parent)
    : QWidget(parent), _controller(controller), _canViewStockCost(canViewStockCost) {
  setObjectName(QStringLiteral("product_variant_stocks_tab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _host = new ResponsiveHost([this] { return _buildPhone(); }, [this] { return _buildDesktop(); }, this);
  column->addWidget(_host);
  if (_controller) connect(_controller, &ProductVariantDetailsController::changed, this, &ProductVariantStocksTab::_scheduleRebuild);
  _scheduleRebuild();
}

// Takes a quantity in base units and divides it by the divisor cached in _rebuild: 30 with a
// divisor of 12 is formatted as 2.5. A divisor of 1 skips the division.
QString ProductVariantStocksTab::_quantity(double baseQuantity) const {
  return formatStockQuantity(_divisor == 1 ? baseQuantity : baseQuantity / _divisor);
}

QString ProductVariantStocksTab::_unitLabel() const {
  const QString label = _controller ? unitDisplayLabel(_controller->effectiveStockDisplayUnit()) : QString();
  return label.isEmpty() ? QStringLiteral("—") : label;
}

bool ProductVariantStocksTab::_anyExpires() const { return _controller && variantStockAnyExpires(_controller->stocks()); }

void ProductVariantStocksTab::_openStock(const ProductStockEntry& lot) {
  StockDetailsSidebar::show(this, _canViewStockCost, lot);
}

// Looks the label up by object name in the bar of the presentation now shown, so the name must
// match the one given in _displayUnitBar. Returns null while that bar has not been built.
QLabel* ProductVariantStocksTab::unitHeaderText() const {
  QWidget* bar = _host && _host->isDesktop() ? _desktopBar.data() : _phoneBar.data();
  return bar ? bar->findChild<QLabel*>(QStringLiteral("stock_display_unit_text")) : nullptr;
}

QAbstractButton* ProductVariantStocksTab::unitSwapButton() const {
  QWidget* bar = _host && _host->isDesktop() ? _desktopBar.data() : _phoneBar.data();
  return bar ? bar->findChild<QAbstractButton*>(QStringLiteral("stock_display_unit_swap")) : nullptr;
}

QWidget* ProductVariantStocksTab::_displayUnitBar(bool phone) {
  auto* bar = new QWidget();
  bar->setObjectName(QStringLiteral("stock_display_unit_bar"));
  bar->setMinimumHeight(48);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(phone ? 16 : 4, 0, phone ? 8 : 0, 0);
  row->setSpacing(4);
  row->addWidget(makeLabel(QString(), LabelStyle(13, QFont::DemiBold).coloured(ColorsConfig::dynamicTextSecondary()), bar,
                           QStringLiteral("stock_display_unit_text")));
  row->addStretch(1);
  auto* swap = new CompactIconButton(AppIcon::swapHorizontal, 20, 40, bar);
  swap->setObjectName(QStringLiteral("stock_display_unit_swap"));
  swap->setToolTip(QStringLiteral("Change unit"));
  // Choosing a unit runs as a detached task that may outlast the tab, so the task receives a
  // guarded pointer instead of a plain one.
  QPointer<ProductVariantStocksTab> self(this);
  connect(swap, &QAbstractButton::clicked, this, [self] {
    if (self && self->_controller)
      runDetached(self->_controller->pickStockDisplayUnit(QPointer<QWidget>(self.data())),
                  QStringLiteral("choosing the stock display unit"));
  });
  row->addWidget(swap);
  // Fills the new bar at once, so it does not appear with an empty label until the queued rebuild
  // runs.
  _syncBar(bar);
  return bar;
}

// Accepts a null bar, since _rebuild passes both bars although one or both may not have been
// built.
void ProductVariantStocksTab::_syncBar(QWidget* bar) {
  if (!bar || !_controller) return;
  if (auto* text = bar->findChild<QLabel*>(QStringLiteral("stock_display_unit_text")))
    text->setText(variantStockDisplayUnitText(_controller->effectiveStockDisplayUnit()));
  if (auto* swap = bar->findChild<QAbstractButton*>(QStringLiteral("stock_display_unit_swap")))
    swap->setVisible(_controller->canChangeStockDisplayUnit());
}

QWidget* ProductVariantStocksTab::_buildPhone() {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("variant_stocks_phone"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _phoneBar = _displayUnitBar(true);
  column->addWidget(_phoneBar);
  _list = new CardListView(box);
  _list->setObjectName(QStringLiteral("variant_stocks_list"));
  _list->setLoadMoreDistance(loadMoreReach);
  _list->setBottomPadding(88);
  _list->setEmptyMessage(QStringLiteral("No stock records found"));
  CatalogListItemCardData skeleton;
  skeleton.title = QStringLiteral("ST-0000-00000000");
  skeleton.subtitle = QStringLiteral("Placeholder supplier · 00 Xxx 0000");
  skeleton.secondSubtitle = QStringLiteral("Initial Qty  Placeholder value");
  skeleton.amount = QStringLiteral("0 pc(s)");
  skeleton.meta = QStringLiteral("Cost  Placeholder value");
  skeleton.leadingIcon = AppIcon::inventoryBox;
  _list->setSkeletonCards({skeleton, skeleton, skeleton});
  // Owned by the tab: the list view goes before its model and source.
  _source = new VariantStockListSource(_controller, VariantStockListSource::Kind::stocks, this);
  auto* model = new VariantStockLotsModel(_source, _canViewStockCost, this, this);
  _lotsModel = model;
  _list->setListModel(model);
  _list->setItemDelegate(new VariantStockLotDelegate(_list));
  QPointer<ProductVariantDetailsController> ctrl = _controller;
  connect(_list, &CardListView::refreshRequested, this, [ctrl] {
    if (ctrl) runDetached(ctrl->reloadStocks(), QStringLiteral("reloading the stock lots"));
  });
  column->addWidget(_list, 1);
  // The source already holds lots, but the model still has no display unit. The queued rebuild
  // supplies it.
  _scheduleRebuild();
  return box;
}

QWidget* ProductVariantStocksTab::_buildDesktop() {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("variant_stocks_desktop"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 8, 16, 16);
  column->setSpacing(4);
  _desktopBar = _displayUnitBar(false);
  column->addWidget(_desktopBar);
  _table = new AppDataTable(box);
  _table->setObjectName(QStringLiteral("variant_stocks_table"));
  _table->setTitle(QStringLiteral("Stocks"));
  column->addWidget(_table, 1);
  _scheduleRebuild();
  return box;
}

// Merges requests: three changed signals before control returns to the event loop cause one
// rebuild. With this as the context object, a queued call is dropped if the tab is destroyed
// first.
void ProductVariantStocksTab::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { _rebuild(); }, Qt::QueuedConnection);
}

void ProductVariantStocksTab::_rebuild() {
  // Cleared before the work starts, so a change signalled during the rebuild queues another one
  // instead of being lost.
  _rebuildQueued = false;
  if (!_controller) return;
  // Must come before the sync calls below, because cells, cards and the list key all use this
  // value.
  _divisor = _controller->stockDisplayDivisor();
  _syncBar(_desktopBar);
  _syncBar(_phoneBar);
  _syncPhone();
  _rebuildDesktop();
}

void ProductVariantStocksTab::_syncPhone() {
  if (!_source) return;
  // The model needs the new unit before sync() runs: sync() may announce a reset, and the views
  // then read the cards again. In the other order they would read quantities in the previous unit.
  if (_lotsModel) _lotsModel->setDisplayUnit(_controller->effectiveStockDisplayUnit(), _divisor);
  // Unit and divisor form one key. When either changes, sync() sees different looks and resets the
  // list, although the lot ids are the same.
  _source->sync(stocksTabUnitKey(_controller->effectiveStockDisplayUnit()) + QChar(0x1f) + QString::number(_divisor));
  // The header shows over the lots only.
  if (_phoneBar) _phoneBar->setVisible(!_controller->stocks().isEmpty() && !_controller->isLoadingStocks());
}

void ProductVariantStocksTab::_rebuildDesktop() {
  if (!_table) return;
  QPointer<ProductVariantStocksTab> self(this);
  const auto actions = [self](const ProductStockEntry& lot) {
    DatatableRowAction view;
    view.label = QStringLiteral("View Details");
    // The action can be triggered after the table's rows have been replaced, so it holds its own
    // copy of the lot. Sharing it by pointer keeps copies of the callback cheap.
    auto held = std::make_shared<const ProductStockEntry>(lot);
    view.onTap = [self, held] {
      if (self) self->_openStock(*held);
    };
    return QList<DatatableRowAction>{view};
  };
  AppDataTableProps<ProductStockEntry> props;
  // The columns are worked out again on each rebuild, so Expiry can appear when a later page
  // brings the first lot with an expiry date.
  props.columns = stocksTableColumns(this, _canViewStockCost, _anyExpires(), _unitLabel(), actions);
  props.rows = _controller->stocks();
  props.listIdentity = _controller->stocksIdentity();
  props.cellContext = TextHelper::currencySymbol();  // the cost column's money
  props.isLoading = _controller->isLoadingStocks();
  props.isLoadingMore = _controller->isLoadingMoreStocks();
  props.hasMore = _controller->hasMoreStocks();
  QPointer<ProductVariantDetailsController> ctrl = _controller;
  props.onLoadMore = [ctrl] {
    if (ctrl) runDetached(ctrl->loadMoreStocks(), QStringLiteral("loading more stock lots"));
  };
  props.showSearch = false;
  props.showFooter = false;
  props.emptyText = QStringLiteral("No stock records found.");
  props.onRowTap = [self](const ProductStockEntry& lot) {
    if (self) self->_openStock(lot);
  };
  props.rowContextMenuItems = actions;
  _table->build(props);
}

CardListView* ProductVariantStocksTab::phoneList() const { return _list; }

}  // namespace tavoro
