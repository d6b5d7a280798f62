/*
 * Shows a variant's stock movements as a card list on phones and as a table on desktop, both fed
 * from the controller's list. A responsive host calls `_buildPhone` or `_buildDesktop` to create a
 * view, and these create only the widgets and their wiring. The data arrives through
 * `_scheduleRebuild`, which queues one `_rebuild` for the controller's changes and for new views
 * alike. The list, its source and the table are held weakly, so a rebuild refreshes whichever of
 * them exist. Taps and menu entries lead to `_openDetails` or `_openReference`.
 */
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_movements_tab.h"

#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/inventory_util.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/inventory/product_variant_details/widgets/variant_stock_phone_lists.h"
#include "screens/admin/inventory/records/movement_details.h"
#include "screens/admin/inventory/records/movement_reference_document.h"
#include "screens/admin/inventory/widgets/inventory_list_cards.h"
#include "screens/admin/shared/card_list_view.h"
#include "shared/helpers/format_helper.h"
#include "screens/admin/inventory/variant_stock_details_rules.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/catalog/catalog_item_details_sheet.h"
#include "widgets/shared/responsive_host.h"

#include <QVBoxLayout>

#include <memory>

namespace tavoro {

namespace {

// Returns nothing when the row has neither a user id nor a name that is more than whitespace. An
// id alone, or either name alone, is enough to use `fullName()`.
std::optional<QString> movementsCreator(const InventoryMovementListItem& row) {
  const InventoryUserRef& user = row.createdBy;
  if (user.id.isNone() && user.firstName.value_or(QString()).trimmed().isEmpty() &&
      user.lastName.value_or(QString()).trimmed().isEmpty())
    return std::nullopt;
  return user.fullName();
}

}  // namespace

ProductVariantMovementsTab::ProductVariantMovementsTab(ProductVariantDetailsController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("product_variant_movements_tab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The host keeps these two builders and can call them after construction, so they may rely only
  // on members and must cope with being called again.
  _host = new ResponsiveHost([this] { return _buildPhone(); }, [this] { return _buildDesktop(); }, this);
  column->addWidget(_host);
  if (_controller)
    connect(_controller, &ProductVariantDetailsController::changed, this, &ProductVariantMovementsTab::_scheduleRebuild);
  // Also covers a controller that already holds movements and may not signal a change soon.
  _scheduleRebuild();
}

// Picks the cell by what the row can offer. Only the link needs a callback, and it gets its own
// copy of the row.
DatatableCell ProductVariantMovementsTab::_referenceCell(const InventoryMovementListItem& row) {
  const QString type = displayInventoryValue(row.referenceType);
  const std::optional<QString> label = row.referenceLabel();
  if (!label) return DatatableCell::text(type);
  if (!row.hasReferenceDocument()) return DatatableCell::twoLine(*label, type);
  QPointer<ProductVariantMovementsTab> self(this);
  // The click can come long after the cell was built, when the controller may have replaced its
  // list, so the callback owns a copy of the row and does not point into that list. The weak
  // `self` covers a tab destroyed in the meantime.
  auto held = std::make_shared<const InventoryMovementListItem>(row);
  DatatableCell cell = DatatableCell::link(*label, [self, held] {
    if (self) self->_openReference(*held);
  });
  cell.subtitle = type;
  return cell;
}

// Serves both the button column and the context menu of the table, so the two offer the same
// entries. Both entries share one held copy of the row.
QList<DatatableRowAction> ProductVariantMovementsTab::_rowActions(const InventoryMovementListItem& row) {
  QPointer<ProductVariantMovementsTab> self(this);
  auto held = std::make_shared<const InventoryMovementListItem>(row);
  QList<DatatableRowAction> actions;
  actions << DatatableRowAction{QStringLiteral("View Details"), [self, held] {
                                  if (self) self->_openDetails(*held);
                                }};
  if (row.hasReferenceDocument()) {
    actions << DatatableRowAction{QStringLiteral("View Reference"), [self, held] {
                                    if (self) self->_openReference(*held);
                                  }};
  }
  return actions;
}

void ProductVariantMovementsTab::_openDetails(const InventoryMovementListItem& row) {
  MovementDetailsSidebar::showForMovement(this, row);
}

void ProductVariantMovementsTab::_openReference(const InventoryMovementListItem& row) {
  MovementReferenceDocumentSheet::showForMovement(this, row);
}

// Phone rows arrive as an index, not as a movement, so the index must follow the order of the
// controller's list. It is checked against the present size because the list may have shrunk since
// the cards were drawn: index 5 in a list of 5 is ignored.
void ProductVariantMovementsTab::_openCard(int row) {
  if (!_controller || row < 0 || row >= _controller->movements().size()) return;
  const InventoryMovementListItem& movement = _controller->movements().at(row);
  if (movement.hasReferenceDocument()) _openReference(movement);
}

// Creates the phone list with its source and model, and wires its gestures. The widget is returned
// without a parent for the host to place.
QWidget* ProductVariantMovementsTab::_buildPhone() {
  _list = new CardListView();
  _list->setObjectName(QStringLiteral("variant_movements_list"));
  _list->setLoadMoreDistance(loadMoreReach);
  _list->setBottomPadding(88);
  _list->setEmptyMessage(QStringLiteral("No movements found"));
  // Placeholder texts give the skeleton cards lines of realistic length; no real movement is
  // involved.
  CatalogListItemCardData skeleton;
  skeleton.title = QStringLiteral("Product name (Variant)");
  skeleton.subtitle = QStringLiteral("SKU-000000");
  skeleton.secondSubtitle = QStringLiteral("Brand · Category");
  skeleton.meta = QStringLiteral("Stock In · REF-0000-0000");
  skeleton.amount = QStringLiteral("+0");
  skeleton.leadingIcon = AppIcon::swapHorizontal;
  _list->setSkeletonCards({skeleton, skeleton, skeleton});
  // Owned by the tab: the list view goes before its model and source.
  _source = new VariantStockListSource(_controller, VariantStockListSource::Kind::movements, this);
  _list->setListModel(new VariantMovementsModel(_source, this, _list, this));
  // The refresh handler captures a weak copy of the controller pointer, so a pull after the
  // controller is gone does nothing.
  QPointer<ProductVariantDetailsController> ctrl = _controller;
  connect(_list, &CardListView::refreshRequested, this, [ctrl] {
    if (ctrl) runDetached(ctrl->reloadMovements(), QStringLiteral("reloading the movements"));
  });
  connect(_list, &CardListView::rowTapped, this, &ProductVariantMovementsTab::_openCard);
  // The title zone of a card has its own action: it opens a sheet with the movement's fields,
  // whether or not there is a source document. Other zones are ignored here, and the index gets
  // the same range check as in `_openCard`.
  connect(_list, &CardListView::zoneTapped, this, [this](int row, const QString& zone) {
    if (zone != QLatin1String("title_info") || !_controller || row < 0 || row >= _controller->movements().size()) return;
    const InventoryMovementListItem& item = _controller->movements().at(row);
    CatalogItemDetailsSheet::open(this, InventoryListCards::movementDetailFields(item), QVariant(item.variant.id.toText()),
                                  InventoryListCards::movementTitle(item));
  });
  // The new source has not been synced yet; the queued rebuild does that once this builder has
  // returned.
  _scheduleRebuild();
  return _list;
}

// Creates an empty table inside a padded box. Columns and rows are set by `_rebuildDesktop`, which
// the call at the end queues.
QWidget* ProductVariantMovementsTab::_buildDesktop() {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("variant_movements_desktop"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 16, 16, 16);
  // The table is a child of the box, so it is destroyed with it; `_table` then turns null and
  // later rebuilds skip the desktop part.
  _table = new AppDataTable(box);
  _table->setObjectName(QStringLiteral("variant_movements_table"));
  _table->setTitle(QStringLiteral("Movements"));
  column->addWidget(_table);
  _scheduleRebuild();
  return box;
}

// Folds a burst of requests into one rebuild: three change signals before the event loop runs
// again queue a single call.
void ProductVariantMovementsTab::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  // With the tab as context object, Qt drops the queued call if the tab is destroyed first, which
  // makes the plain `this` capture valid.
  QMetaObject::invokeMethod(this, [this] { _rebuild(); }, Qt::QueuedConnection);
}

void ProductVariantMovementsTab::_rebuild() {
  // Cleared before the work starts, so a change signalled during the rebuild queues another one
  // and is not lost.
  _rebuildQueued = false;
  if (!_controller) return;
  if (_source) _source->sync();
  _rebuildDesktop();
}

// Sets up columns and properties from scratch and hands them to the table on each rebuild. The
// cell builders and handlers are stored beyond this call, so those that need the tab or the
// controller capture weak pointers.
void ProductVariantMovementsTab::_rebuildDesktop() {
  if (!_table) return;
  QPointer<ProductVariantMovementsTab> self(this);
  QList<AppDataTableColumn<InventoryMovementListItem>> columns;
  // The helper captures `columns` by reference and is used only within this function; the order of
  // the calls is the order of the columns.
  const auto add = [&columns](const QString& label, double width, bool numeric,
                              std::function<DatatableCell(const InventoryMovementListItem&)> cell) {
    AppDataTableColumn<InventoryMovementListItem> c;
    c.label = label;
    c.width = width;
    c.numeric = numeric;
    c.cellBuilder = std::move(cell);
    columns << c;
  };
  add(QStringLiteral("Type"), 150, false, [](const InventoryMovementListItem& row) {
    return DatatableCell::twoLine(row.typeLabel(), movementsCreator(row), 1, 1, false, 600);
  });
  // The quantity is the change with its sign, while the next two columns print the stock before
  // and after it as plain numbers.
  add(QStringLiteral("Qty"), 100, true, [](const InventoryMovementListItem& row) {
    return DatatableCell::text(variantMovementSignedQuantity(row.quantity), 400, true);
  });
  add(QStringLiteral("Before"), 90, true, [](const InventoryMovementListItem& row) {
    return DatatableCell::text(QString::number(row.quantityBefore), 400, true);
  });
  add(QStringLiteral("After"), 90, true, [](const InventoryMovementListItem& row) {
    return DatatableCell::text(QString::number(row.quantityAfter), 400, true);
  });
  add(QStringLiteral("Reference"), 160, false, [self](const InventoryMovementListItem& row) {
    return self ? self->_referenceCell(row) : DatatableCell();
  });
  add(QStringLiteral("Date"), 170, false, [](const InventoryMovementListItem& row) {
    return DatatableCell::text(FormatHelper::dateTimeDetail(row.createdAt));
  });
  // The actions column is built by hand because it is right-aligned, which the helper does not
  // set, and it has no label.
  AppDataTableColumn<InventoryMovementListItem> more;
  more.cellBuilder = [self](const InventoryMovementListItem& row) {
    return DatatableCell::rowActions(self ? self->_rowActions(row) : QList<DatatableRowAction>());
  };
  more.alignRight = true;
  more.width = 56;
  columns << more;

  AppDataTableProps<InventoryMovementListItem> props;
  props.columns = columns;
  props.rows = _controller->movements();
  props.listIdentity = _controller->movementsIdentity();
  props.isLoading = _controller->isLoadingMovements();
  props.isLoadingMore = _controller->isLoadingMoreMovements();
  props.hasMore = _controller->hasMoreMovements();
  QPointer<ProductVariantDetailsController> ctrl = _controller;
  // Only the request starts here; the loaded rows come back through the controller's change signal
  // and the next rebuild.
  props.onLoadMore = [ctrl] {
    if (ctrl) runDetached(ctrl->loadMoreMovements(), QStringLiteral("loading more movements"));
  };
  props.showSearch = false;
  props.showFooter = false;
  props.emptyText = QStringLiteral("No movements found.");
  // A row tap on desktop opens the details for any movement, unlike the phone card, which opens
  // only a source document.
  props.onRowTap = [self](const InventoryMovementListItem& row) {
    if (self) self->_openDetails(row);
  };
  props.rowContextMenuItems = [self](const InventoryMovementListItem& row) {
    return self ? self->_rowActions(row) : QList<DatatableRowAction>();
  };
  _table->build(props);
}

CardListView* ProductVariantMovementsTab::phoneList() const { return _list; }

}  // namespace tavoro
