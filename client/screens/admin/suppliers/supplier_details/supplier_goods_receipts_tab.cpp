#include "screens/admin/suppliers/supplier_details/supplier_goods_receipts_tab.h"

#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "screens/admin/shared/card_list_model.h"
#include "screens/admin/shared/card_list_view.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/text_helper.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_list_props.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

namespace {

const QString kGoodsReceiptsDash = QStringLiteral("\u2014");
constexpr int kGoodsReceiptsLoadMoreDistance = 200;

// The day a receipt came in, as read (device local time): received, else created.
QString goodsReceiptsDay(const SupplierGoodsReceipt& receipt) {
  const std::optional<QDateTime>& at = receipt.receivedAt ? receipt.receivedAt : receipt.createdAt;
  if (!at || !at->isValid()) return kGoodsReceiptsDash;
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(*at, QStringLiteral("MMM d, yyyy"));
}

std::optional<QString> goodsReceiptsAgainst(const SupplierGoodsReceipt& receipt) {
  const QString reference = receipt.purchaseOrderReference.value_or(QString()).trimmed();
  if (reference.isEmpty()) return std::nullopt;
  return QStringLiteral("Against ") + reference;
}

CatalogListItemCardChip goodsReceiptsChip(const QString& status) {
  const StatusPillLook look = StatusPill::lookForLabel(status, kGoodsReceiptsDash);
  return {look.label, look.tone, false};
}

class SupplierGoodsReceiptsCards : public CardListModel<SupplierGoodsReceipt> {
 public:
  using CardListModel::CardListModel;

 protected:
  QString automationId(const SupplierGoodsReceipt&, int row) const override {
    return QStringLiteral("receipt_row_%1").arg(row);
  }
};

}  // namespace

SupplierGoodsReceiptsTab::SupplierGoodsReceiptsTab(QString supplierId, QWidget* parent)
    : QWidget(parent), _ctrl(std::make_unique<SupplierGoodsReceiptsController>(std::move(supplierId))) {
  setObjectName(QStringLiteral("supplier_goods_receipts_tab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _host = new ResponsiveHost([this] { return _buildPhone(); }, [this] { return _buildDesktop(); }, this);
  column->addWidget(_host);
  for (auto signal : {&PaginatedListControllerBase::itemsChanged, &PaginatedListControllerBase::loadingChanged,
                      &PaginatedListControllerBase::sortChanged, &PaginatedListControllerBase::errorChanged})
    connect(_ctrl.get(), signal, this, &SupplierGoodsReceiptsTab::_scheduleRebuild);
  // After the first frame.
  QPointer<SupplierGoodsReceiptsTab> self{this};
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_reload(), QStringLiteral("loading a supplier's goods receipts"));
  });
}

// The views hold the controller: they go first.
SupplierGoodsReceiptsTab::~SupplierGoodsReceiptsTab() { delete _host; }

AppDataTable* SupplierGoodsReceiptsTab::table() const { return _table; }
CardListView* SupplierGoodsReceiptsTab::list() const { return _list; }

QList<AppDataTableColumn<SupplierGoodsReceipt>> SupplierGoodsReceiptsTab::columns() {
  using Row = SupplierGoodsReceipt;
  QList<AppDataTableColumn<Row>> columns;
  auto flexible = [&columns](QString label, double flex, std::optional<QString> sortKey,
                             std::function<DatatableCell(const Row&)> cell) {
    AppDataTableColumn<Row>& column = addDatatableColumn<Row>(columns, std::move(label), 0, std::move(sortKey), std::move(cell));
    column.width.reset();
    column.flex = flex;
  };
  flexible(QStringLiteral("Reference"), 2, QStringLiteral("reference"), [](const Row& r) {
    return DatatableCell::twoLine(r.reference, goodsReceiptsAgainst(r), 1, 1, false, 600);
  });
  addDatatableColumn<Row>(columns, QStringLiteral("Received"), 140, QStringLiteral("received_at"), [](const Row& r) {
    return DatatableCell::text(goodsReceiptsDay(r));
  }).descFirst = true;
  flexible(QStringLiteral("Received By"), 1.5, std::nullopt, [](const Row& r) {
    const QString by = r.receivedBy.value_or(QString()).trimmed();
    return DatatableCell::text(by.isEmpty() ? kGoodsReceiptsDash : by);
  });
  addDatatableColumn<Row>(columns, QStringLiteral("Items"), 90, std::nullopt, [](const Row& r) {
    return DatatableCell::text(QString::number(r.itemCount), 400, true);
  }).numeric = true;
  addDatatableColumn<Row>(columns, QStringLiteral("Total"), 130, std::nullopt, [](const Row& r) {
    return DatatableCell::text(FormatHelper::currency(r.total), 600, true);
  }).numeric = true;
  addDatatableColumn<Row>(columns, QStringLiteral("Status"), 130, QStringLiteral("status"),
                          [](const Row& r) { return DatatableCell::statusPill(r.status); });
  addDatatableColumn<Row>(columns, QString(), 56, std::nullopt, [](const Row&) {
    return DatatableCell::tableRowActions();
  }).alignRight = true;
  return columns;
}

CatalogListItemCardData SupplierGoodsReceiptsTab::card(const SupplierGoodsReceipt& receipt) {
  CatalogListItemCardData card;
  card.title = receipt.reference;
  const QString subtitle = receipt.subtitle();
  if (!subtitle.isEmpty()) card.subtitle = subtitle;
  card.secondSubtitle = goodsReceiptsAgainst(receipt);
  card.amount = FormatHelper::currency(receipt.total);
  card.meta = receipt.itemCountLabel();
  card.titleChip = goodsReceiptsChip(receipt.status);
  card.leadingIcon = AppIcon::inventoryBox;
  return card;
}

QList<CatalogListItemCardData> SupplierGoodsReceiptsTab::placeholderCards() {
  CatalogListItemCardData card;
  card.title = QStringLiteral("GR-0000000000000");
  card.subtitle = QStringLiteral("Sep 5, 2026 \u00B7 Placeholder");
  card.amount = FormatHelper::currency(0);
  card.meta = QStringLiteral("1 item");
  card.titleChip = CatalogListItemCardChip{QStringLiteral("Completed"), StatusTone::success, true};
  card.leadingIcon = AppIcon::inventoryBox;
  return QList<CatalogListItemCardData>(5, card);
}

QCoro::Task<void> SupplierGoodsReceiptsTab::_reload() {
  QPointer<QObject> context{this};
  co_await _ctrl->load(context, std::nullopt, true);
}

QCoro::Task<void> SupplierGoodsReceiptsTab::_open(SupplierGoodsReceipt receipt) {
  QPointer<SupplierGoodsReceiptsTab> self{this};
  const QString id = receipt.id.toText();
  if (receipt.id.isNone() || id.isEmpty()) co_return;
  const QString location = posSubPath(receiptsPath, id);
  co_await pushPos(this, location);
  if (!self) co_return;
  co_await _reload();
}

void SupplierGoodsReceiptsTab::_search(const QString& text) {
  runDetached(_ctrl->search(QPointer<QObject>(this), text.trimmed()),
              QStringLiteral("searching a supplier's goods receipts"));
}

QWidget* SupplierGoodsReceiptsTab::_buildDesktop() {
  auto* page = new QWidget();
  page->setObjectName(QStringLiteral("supplier_goods_receipts_desktop"));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  _table = new AppDataTable(page);
  _table->setObjectName(QStringLiteral("supplier_goods_receipts_table"));
  _table->setTitle(QStringLiteral("Goods receipts"));
  _table->searchInput()->setAccessibleName(searchHint);
  column->addWidget(_table, 1);
  _rebuildTable();
  return page;
}

QWidget* SupplierGoodsReceiptsTab::_buildPhone() {
  auto* view = new CardListView();
  view->setObjectName(QStringLiteral("supplier_goods_receipts_list"));
  view->setEmptyMessage(emptyText);
  view->setSkeletonCards(placeholderCards());
  view->setLoadMoreDistance(kGoodsReceiptsLoadMoreDistance);
  view->setFooterOnlyWhileLoadingMore(true);
  view->setListModel(new SupplierGoodsReceiptsCards(_ctrl.get(), this, &SupplierGoodsReceiptsTab::card, view, view));
  QPointer<SupplierGoodsReceiptsTab> self{this};
  connect(view, &CardListView::refreshRequested, this, [self] {
    if (self) runDetached(self->_reload(), QStringLiteral("refreshing a supplier's goods receipts"));
  });
  connect(view, &CardListView::rowTapped, this, [self](int row) {
    if (!self || row < 0 || row >= self->_ctrl->items().size()) return;
    runDetached(self->_open(self->_ctrl->items().at(row)), QStringLiteral("opening a goods receipt"));
  });
  _list = view;
  return view;
}

void SupplierGoodsReceiptsTab::_scheduleRebuild() {
  if (_rebuildQueued || !_table) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { _rebuildTable(); }, Qt::QueuedConnection);
}

void SupplierGoodsReceiptsTab::_rebuildTable() {
  _rebuildQueued = false;
  if (!_table) return;
  QPointer<SupplierGoodsReceiptsTab> self{this};
  SupplierGoodsReceiptsController* ctrl = _ctrl.get();
  AppDataTableProps<SupplierGoodsReceipt> props;
  props.columns = columns();
  fillDatatableListProps(props, *ctrl);
  props.cellContext = TextHelper::currencySymbol();  // the totals' money
  props.searchHint = searchHint;
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  // The table's own pause is the only one: then the search goes at once.
  props.onSearchChanged = [self](const QString&) {
    if (!self || !self->_table) return;
    self->_search(self->_table->searchInput()->text());
    self->_scheduleRebuild();
  };
  props.onSearchSubmitted = [self](const QString& text) {
    if (self) self->_search(text);
  };
  props.onSearchCleared = [self] {
    if (!self || !self->_table) return;
    self->_table->searchInput()->clear();
    self->_search(QString());
    self->_scheduleRebuild();
  };
  wireDatatablePaging(props, ctrl, QPointer<QObject>(this), QStringLiteral("goods receipts"));
  props.onPageChanged = [self](qint64 page) {
    if (self)
      runDetached(self->_ctrl->goToPage(QPointer<QObject>(self.data()), page),
                  QStringLiteral("paging a supplier's goods receipts"));
  };
  props.emptyText = emptyText;
  props.onRetry = [self] {
    if (self) runDetached(self->_reload(), QStringLiteral("loading a supplier's goods receipts"));
  };
  auto open = [self](const SupplierGoodsReceipt& receipt) {
    if (self) runDetached(self->_open(receipt), QStringLiteral("opening a goods receipt"));
  };
  props.onRowTap = open;
  props.rowContextMenuItems = [open](const SupplierGoodsReceipt& receipt) {
    DatatableRowAction view;
    view.label = QStringLiteral("View Details");
    view.onTap = [open, receipt] { open(receipt); };
    return QList<DatatableRowAction>{view};
  };
  props.onSort = [self](const QString& key, bool ascending) {
    if (self)
      runDetached(self->_ctrl->applySort(QPointer<QObject>(self.data()), key, ascending),
                  QStringLiteral("sorting a supplier's goods receipts"));
  };
  _table->build(props);
}

}  // namespace tavoro
