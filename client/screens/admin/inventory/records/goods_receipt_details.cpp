/*
 * Shows one goods receipt either in a dialog opened from a list row or on a page reached by
 * receipt id, which can also print it and create its expense. Both hold a loader that fetches the
 * detail; _load awaits it, stores the result and calls _rebuild, which replaces the old body
 * widgets with new ones made from the fields. A widget can be destroyed while a request is
 * pending, so coroutines hold a QPointer to it and check that after resuming. Pages share a
 * process-wide set of expense requests under way. Costs appear only when the current role, read at
 * each rebuild, allows them.
 */
#include "screens/admin/inventory/records/goods_receipt_details.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/router/page_registry.h"
#include "locator.h"
#include "screens/admin/inventory/records/goods_receipt_document.h"
#include "screens/admin/inventory/records/goods_receipt_print.h"
#include "screens/admin/inventory/records/inventory_record_requests.h"
#include "screens/admin/inventory/inventory_util.h"
#include "screens/admin/inventory/records/inventory_record_page.h"
#include "screens/admin/inventory/records/record_view_parts.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/helpers/role_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

// One set for the whole process, built on first use and handed out by reference. It outlives the
// pages, so a request started by a page that has since closed still blocks a second one for the
// same receipt.
QSet<QString>& goodsReceiptExpensesInFlight() {
  static QSet<QString> keys;
  return keys;
}

// The store is part of the key so that equal receipt ids under different stores do not block each
// other: store 7 and receipt 42 give "7/42". With no auth state or no selected store the part
// before the slash is empty, giving "/42".
QString goodsReceiptExpenseKey(const Id& receiptId) {
  AuthState* auth = Locator::instance().find<AuthState>();
  const QString store = auth && auth->selectedStore() ? auth->selectedStore()->id.toText() : QString();
  return store + QLatin1Char('/') + receiptId.toText();
}

namespace {

// A namespace-scope object, so the registration is done by its constructor during static
// initialization. The page gets no loader here and builds its own from the id in the route.
const PageRegistration kGoodsReceiptDetailsPage(QStringLiteral("GoodsReceiptDetailsScreen"),
                                                [](const PageRoute& route, QWidget* parent) -> QWidget* {
                                                  return new GoodsReceiptDetailsScreen(
                                                      Id::ofText(route.params.value(QStringLiteral("receiptId"))),
                                                      parent);
                                                });

// Gives an empty string when there is no auth state or no role name, so callers need no null
// check. Nothing is cached: a changed role shows at the next rebuild.
QString goodsReceiptRole() {
  AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->roleName().value_or(QString()) : QString();
}

// An id of nothing but spaces counts as no id, so no request is built for it.
bool goodsReceiptHasId(const Id& id) { return !id.isNone() && !id.toText().trimmed().isEmpty(); }

// The pointer is a by-value parameter, so the coroutine's frame owns a copy. A coroutine lambda
// would instead reach its captures through the lambda object, which may be gone by the time it
// resumes.
QCoro::Task<void> goodsReceiptRefresh(QPointer<GoodsReceiptDetailsScreen> screen) {
  if (screen) co_await screen->_load();
}

// Takes the id by value for the same reason: the frame keeps it alive until the fetch ends,
// whatever happens to the loader that passed it.
QCoro::Task<std::optional<GoodsReceiptDetail>> goodsReceiptFetch(QWidget* context, Id id) {
  co_return co_await inventory_records::fetchGoodsReceipt(context, std::move(id));
}

// The fixed label width lines the values up in one column. The skeleton and the loaded phone page
// both use these rows, so the card keeps its look when the data arrives.
LabeledDetailRow* goodsReceiptRow(const QString& label, const QString& value) {
  return new LabeledDetailRow(label, value, ColorsConfig::dynamicTextPrimary(), ColorsConfig::dynamicTextSecondary(),
                              {.labelWidth = 130});
}

// The Overview card's shape while the receipt loads: its nine labels over bones.
QWidget* goodsReceiptSkeleton() {
  std::vector<QWidget*> rows;
  for (const char* label : {"Code", "Reference Code", "Supplier", "Total Items", "Total Quantity", "Subtotal", "Total",
                            "Received By", "Received At"}) {
    rows.push_back(goodsReceiptRow(QString::fromLatin1(label), QStringLiteral("Loading value")));
  }
  auto* card = new SectionCard(new LabeledDetailRows(rows), {.title = QStringLiteral("Overview")});
  auto* holder = new QWidget();
  QVBoxLayout* column = inventoryRecordColumn(holder);
  column->setContentsMargins(16, 16, 16, 16);
  auto* skeleton = new SkeletonPlaceholder(card);
  skeleton->setObjectName(QStringLiteral("goods_receipt_skeleton"));
  column->addWidget(skeleton);
  column->addStretch(1);
  return holder;
}

}  // namespace

// ---- Dialog -------------------------------------------------------------------------------------

GoodsReceiptDetail GoodsReceiptInvoiceDialog::_detailFromRow(const GoodsReceiptListItem& row) {
  // Lets the dialog show the row's figures before the request answers. Line items and notes are
  // not copied here, so they keep their defaults until a loaded detail replaces this one.
  GoodsReceiptDetail detail;
  detail.id = row.id;
  detail.code = row.code;
  detail.referenceCode = row.referenceCode;
  detail.supplierName = row.supplierName;
  detail.totalItems = row.totalItems;
  detail.totalQuantity = row.totalQuantity;
  detail.subTotal = row.subTotal;
  detail.discountAmount = row.discountAmount;
  detail.total = row.total;
  detail.receivedAt = row.receivedAt;
  detail.receivedBy = row.receivedBy;
  return detail;
}

// The row is turned into a detail at once, so _shown is filled before the first _rebuild. An empty
// loader is allowed and means the row's data is all the dialog will show.
GoodsReceiptInvoiceDialog::GoodsReceiptInvoiceDialog(GoodsReceiptListItem row, GoodsReceiptLoader loader,
                                                     QWidget* parent)
    : QWidget(parent), _loader(std::move(loader)), _shown(_detailFromRow(row)) {
  setObjectName(QStringLiteral("goods_receipt_dialog"));
  QVBoxLayout* column = inventoryRecordColumn(this);
  auto* top = new QHBoxLayout();
  top->setContentsMargins(0, 8, 8, 0);
  top->addStretch(1);
  auto* close = new CompactIconButton(AppIcon::close, 22);
  close->setObjectName(QStringLiteral("goods_receipt_dialog_close"));
  close->setToolTip(QStringLiteral("Close"));
  close->setIconColor(ColorsConfig::dynamicTextSecondary());
  connect(close, &QToolButton::clicked, this, [this] { closeRouteOf(this); });
  top->addWidget(close);
  column->addLayout(top);
  // Without a loader _load is not run, so nothing else would end the loading state; it must be
  // cleared before _rebuild passes it to the document.
  if (!_loader) _loading = false;
  _rebuild();
  // Started last: _load can finish with a _rebuild, which needs the layout made above, and the
  // rebuild before it puts the row's data on screen meanwhile.
  if (_loader) runDetached(_load(), QStringLiteral("loading a goods receipt"));
}

QCoro::Task<void> GoodsReceiptInvoiceDialog::_load() {
  // The guard lives in the coroutine's frame, so it can still be read after the dialog has been
  // closed and deleted during the await.
  QPointer<GoodsReceiptInvoiceDialog> self{this};
  _loading = true;
  _error.reset();
  // A failure is toasted by the REST client; the row's data stays.
  auto read = co_await record_view::readRecord(_loader(this));
  if (!self) co_return;
  _loading = false;
  // The outcome goes into _shown and _error before _rebuild, which builds the document from
  // _shown.
  _error = record_view::takeRead(std::move(read), _shown, QStringLiteral("Failed to load goods receipt details"));
  _rebuild();
}

// Replaces the whole document instead of updating it. Needs the layout installed by the
// constructor; the new document is appended, so it stays below the row with the close button.
void GoodsReceiptInvoiceDialog::_rebuild() {
  if (_document) {
    // Out of the dialog at once: the spinner of the old document must not linger until the next event turn.
    _document->setParent(nullptr);
    _document->deleteLater();
  }
  // The document at its own height, inset from the dialog's edges, on the dialog's surface.
  auto* content = new QWidget();
  QVBoxLayout* column = inventoryRecordColumn(content);
  column->setContentsMargins(24, 0, 24, 24);
  column->addWidget(new GoodsReceiptDocument(_shown, false, _loading, RoleHelper::canViewStockCost(goodsReceiptRole())));
  column->addStretch(1);
  auto* scroll = inventoryRecordScroll(content, QStringLiteral("goods_receipt_dialog_body"));
  scroll->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);  // the scroll area turned it on
  _document = scroll;
  layout()->addWidget(_document);
}

OverlayRoute* GoodsReceiptDetailsDialog::open(QWidget* context, GoodsReceiptListItem row, GoodsReceiptLoader loader) {
  auto* surface = new DialogSurface();
  inventoryRecordColumn(surface)->addWidget(new GoodsReceiptInvoiceDialog(std::move(row), std::move(loader)));
  // The inset is taken off at top and bottom: a window 800 high with an inset of 20 gives 760. The
  // result is both the maximum and the exact height, so the dialog does not change size when the
  // loaded receipt replaces the row.
  const int height = context->window()->height() - 2 * windowInset;
  return openCenteredDialog(
      context, surface, DialogSize{.width = dialogWidth, .maxHeight = height, .exactHeight = height, .windowMargin = windowInset});
}

// Completes when the dialog closes, not when it opens, so a caller can await it before going on.
QCoro::Task<void> GoodsReceiptDetailsDialog::show(QPointer<QWidget> context, GoodsReceiptListItem row,
                                                  std::optional<Id> receiptId) {
  if (!context) co_return;
  // An explicit receipt id wins over the row's own id, for rows whose id is not that of the
  // receipt to fetch.
  const Id id = receiptId.value_or(row.id);
  GoodsReceiptLoader loader;
  // With no usable id the loader stays empty and the dialog shows the row alone. The lambda holds
  // a copy of the id, so it does not depend on this coroutine's frame.
  if (goodsReceiptHasId(id)) loader = [id](QWidget* view) { return goodsReceiptFetch(view, id); };
  QPointer<OverlayRoute> route = open(context, std::move(row), std::move(loader));
  (void)co_await awaitOverlay(route);
}

QCoro::Task<void> GoodsReceiptDetailsDialog::showForReceipt(QPointer<QWidget> context, GoodsReceiptListItem row) {
  // Copied first because the next line moves the row away, and the order in which call arguments
  // are evaluated must not decide whether the id is still there.
  const Id id = row.id;
  co_await show(std::move(context), std::move(row), id);
}

// ---- Page ---------------------------------------------------------------------------------------

bool GoodsReceiptDetailsScreen::_canCreateExpense(const std::optional<GoodsReceiptDetail>& receipt,
                                                  const QString& role) {
  // A receipt gets at most one expense from here: once hasExpense is set the button is not
  // offered, whatever the role.
  if (!receipt || receipt->hasExpense) return false;
  // The "admin" comparison ignores case, so "Admin" and "ADMIN" pass too.
  return role.toLower() == QStringLiteral("admin") || PackageModuleHelper::isSuperAdmin(role);
}

// For a quantity of 3 and the unit "box", the text is "Qty 3 box" without cost rights, and "3 box
// × " followed by the unit cost with them. A blank unit is dropped together with its space, and a
// missing cost counts as 0.
QString GoodsReceiptDetailsScreen::_itemQuantityText(const GoodsReceiptLineItem& line, bool showCost) {
  const QString unit = line.unitLabel.value_or(QString()).trimmed();
  const QString unitPart = unit.isEmpty() ? QString() : QStringLiteral(" ") + unit;
  if (!showCost) return QStringLiteral("Qty ") + QString::number(line.quantity) + unitPart;
  return QString::number(line.quantity) + unitPart + QStringLiteral(" × ") +
         inventoryFormatMoney(line.unitCost.value_or(0));
}

// A blank code falls back to general words, giving "Create expense for this receipt?".
QString GoodsReceiptDetailsScreen::_expenseQuestion(const GoodsReceiptDetail& receipt) {
  const QString code = receipt.code.value_or(QString()).trimmed();
  return QStringLiteral("Create expense for ") + (code.isEmpty() ? QStringLiteral("this receipt") : code) +
         QStringLiteral("?");
}

LineTile GoodsReceiptDetailsScreen::_itemTile(const GoodsReceiptLineItem& line, bool showCost, int row) {
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  // The row index makes the id distinct for each tile, even when the same product appears on two
  // lines.
  LineTile tile{.id = QStringLiteral("goods_receipt_item_row_%1").arg(row), .trailingTop = true};
  tile.texts << LineTileText{.name = QStringLiteral("goods_receipt_item_name"),
                             .text = catalogDisplayName(line.variant.brandName, line.variant.productName,
                                                        line.variant.name, QStringLiteral("Product")),
                             .pixelSize = 14,
                             .weight = QFont::DemiBold,
                             .color = ColorsConfig::dynamicTextPrimary(),
                             .maxLines = 2};
  const QString sku = line.variant.sku.value_or(QString()).trimmed();
  if (!sku.isEmpty())
    tile.texts << LineTileText{.name = QStringLiteral("goods_receipt_item_sku"), .text = sku, .pixelSize = 12, .color = muted};
  tile.texts << LineTileText{.name = QStringLiteral("goods_receipt_item_quantity"),
                             .text = _itemQuantityText(line, showCost),
                             .pixelSize = 12,
                             .color = muted};
  if (showCost) {
    // The quantity is converted before multiplying, so the product is worked out in floating
    // point: 3 at 12.50 gives 37.50. A missing unit cost gives a total of 0, in step with the
    // quantity text.
    const double total = double(line.quantity) * line.unitCost.value_or(0);
    tile.trailing = LineTileText{.name = QStringLiteral("goods_receipt_item_total"),
                                 .text = inventoryFormatMoney(total),
                                 .pixelSize = 14,
                                 .weight = QFont::Bold,
                                 .color = ColorsConfig::dynamicTextPrimary()};
  }
  return tile;
}

GoodsReceiptDetailsScreen::GoodsReceiptDetailsScreen(Id receiptId, QWidget* parent, GoodsReceiptLoader loader)
    : QWidget(parent), _receiptId(std::move(receiptId)), _loader(std::move(loader)) {
  // A loader passed in takes precedence. If there is neither a loader nor a usable id, _loader
  // stays empty and _load ends in the "not found" state.
  if (!_loader && goodsReceiptHasId(_receiptId)) {
    _loader = [id = _receiptId](QWidget* view) { return goodsReceiptFetch(view, id); };
  }
  setObjectName(QStringLiteral("goods_receipt_details_screen"));
  QVBoxLayout* column = inventoryRecordColumn(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  // Must be set before the first _rebuild, which picks the layout by it. resizeEvent keeps it up
  // to date afterwards.
  _desktop = kit::hasDesktopChrome(parent ? parent : this);

  QPointer<GoodsReceiptDetailsScreen> self(this);
  _print = new CompactIconButton(AppIcon::print);
  _print->setObjectName(QStringLiteral("goods_receipt_print"));
  _print->setToolTip(QStringLiteral("Print receipt"));
  _print->setAccessibleName(QStringLiteral("Print receipt"));
  _print->setIconColor(primary);
  connect(_print, &QToolButton::clicked, this, [this] {
    // The receipt is checked at click time, since the button exists before anything has been
    // loaded.
    if (_receipt) runDetached(GoodsReceiptPrint::show(this, *_receipt), QStringLiteral("printing a goods receipt"));
  });
  auto* refresh = new AppRefreshAction([self] { return goodsReceiptRefresh(self); }, primary);
  refresh->setObjectName(QStringLiteral("goods_receipt_refresh"));
  const InventoryRecordPageParts parts =
      buildInventoryRecordPage(this, column, QStringLiteral("Restock Receipt"), {_print, refresh});
  _stack = parts.stack;
  _crumbs = parts.crumbs;
  _bottomBar = new QWidget(this);
  _bottomBar->setObjectName(QStringLiteral("goods_receipt_bottom_bar"));
  inventoryRecordColumn(_bottomBar)->setContentsMargins(16, 8, 16, 16);
  column->addWidget(_bottomBar);
  // _rebuild uses _print, _stack, _crumbs and _bottomBar without null checks, so it may run only
  // once all four are set.
  _rebuild();
  // After the first frame.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_load(), QStringLiteral("loading a goods receipt"));
  });
}

QString GoodsReceiptDetailsScreen::_role() const { return goodsReceiptRole(); }

QString GoodsReceiptDetailsScreen::_expenseKey() const { return goodsReceiptExpenseKey(_receiptId); }

void GoodsReceiptDetailsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool desktop = kit::hasDesktopChrome(this);
  // Most resizes stop here; the body is rebuilt only when the desktop chrome appears or
  // disappears, not at each step of a window drag.
  if (desktop == _desktop) return;
  _desktop = desktop;
  _rebuild();
}

// Serves the first load, the refresh button and the reload after an expense is created. The
// rebuild at the start swaps the body for the loading view, even when a receipt is already held.
QCoro::Task<void> GoodsReceiptDetailsScreen::_load() {
  QPointer<GoodsReceiptDetailsScreen> self{this};
  _loading = true;
  _rebuild();
  if (!_loader) {
    // No id to ask for: the page says the receipt was not found.
    _receipt.reset();
    _loading = false;
    _rebuild();
    co_return;
  }
  // A failure is toasted by the REST client; the receipt held so far stays.
  auto read = co_await record_view::readRecord(_loader(this));
  if (!self) co_return;
  // A failed refresh goes back to showing the receipt held before. A failed first load leaves
  // _receipt empty, so the page then says that the receipt was not found.
  if (!read.failed) _receipt = std::move(read.record);
  _loading = false;
  _rebuild();
}

// Asks for confirmation, then sends one request. The member flags guard against a second press on
// this page, and the shared set guards against another page showing the same receipt.
QCoro::Task<void> GoodsReceiptDetailsScreen::_createExpense() {
  QPointer<GoodsReceiptDetailsScreen> self{this};
  if (!_receipt || _creatingExpense || _askingExpense) co_return;
  // Computed once and kept: if the selected store changed during the awaits, a key computed again
  // would differ and the inserted one would never be removed.
  const QString key = _expenseKey();
  if (goodsReceiptExpensesInFlight().contains(key)) co_return;
  // Set before the await, because the button stays usable while the question is open and a second
  // press would otherwise open another.
  _askingExpense = true;
  const std::optional<bool> answer = co_await showWarningDialog(
      this, _expenseQuestion(*_receipt),
      QStringLiteral("The lines are priced from their cost, falling back to the product's wholesale price and then its "
                     "price. The receipt totals are updated to match."));
  if (!self) co_return;
  _askingExpense = false;
  // A dialog closed without an answer yields an empty optional, which differs from true and so
  // counts as no. The set is checked again because another page may have started the request while
  // the question was open.
  if (answer != true || goodsReceiptExpensesInFlight().contains(key)) co_return;
  _creatingExpense = true;
  // There is no await between the check above and this insert, so no other coroutine on this
  // thread can slip in between them.
  goodsReceiptExpensesInFlight().insert(key);
  _rebuild();
  bool created = false;
  try {
    created = co_await inventory_records::createGoodsReceiptExpense(this, _receiptId);
  } catch (...) {
    logCaught(QStringLiteral("GoodsReceiptDetailsScreen::_createExpense"));
    created = false;  // the call answers false for its failures; anything else is logged by the caller
  }
  // Comes before the check of self on purpose: if the page was closed during the request,
  // returning first would leave the key behind and block this receipt until the program restarts.
  goodsReceiptExpensesInFlight().remove(key);
  if (!self) co_return;
  _creatingExpense = false;
  _rebuild();
  // The button depends on hasExpense of the held receipt, so the receipt is read again to pick up
  // the new expense. After a failure nothing is reloaded and the button can be pressed again.
  if (created) co_await _load();
}

// A new button is made at each rebuild, so its busy state has to come from _creatingExpense; this
// keeps it busy when a resize rebuilds the page in the middle of a request.
QWidget* GoodsReceiptDetailsScreen::_expenseButton() {
  auto* button = new PrimaryButton(QStringLiteral("Create Expense"));
  button->setObjectName(QStringLiteral("goods_receipt_create_expense"));
  button->setLeadingIcon(AppIcon::receiptLong);
  button->setButtonHeight(44);
  if (!_desktop) button->setButtonWidth(AppButtonMetrics::fillWidth);  // the phone's bottom bar
  button->setLoading(_creatingExpense);
  QPointer<GoodsReceiptDetailsScreen> self(this);
  button->setOnPressed([self] {
    if (self) runDetached(self->_createExpense(), QStringLiteral("creating a goods receipt expense"));
  });
  return button;
}

QWidget* GoodsReceiptDetailsScreen::_phoneBody(const GoodsReceiptDetail& receipt, bool showCost) {
  std::vector<QWidget*> rows{goodsReceiptRow(QStringLiteral("Code"), displayInventoryValue(receipt.code)),
                             goodsReceiptRow(QStringLiteral("Reference Code"), displayInventoryValue(receipt.referenceCode)),
                             goodsReceiptRow(QStringLiteral("Supplier"), displayInventoryValue(receipt.supplierName)),
                             goodsReceiptRow(QStringLiteral("Total Items"), QString::number(receipt.totalItems)),
                             goodsReceiptRow(QStringLiteral("Total Quantity"), QString::number(receipt.totalQuantity))};
  // Without cost rights the three money rows are left out altogether, not shown blank.
  if (showCost) {
    rows.push_back(goodsReceiptRow(QStringLiteral("Subtotal"), inventoryFormatMoney(receipt.displaySubTotal())));
    rows.push_back(goodsReceiptRow(QStringLiteral("Discount"), inventoryFormatMoney(receipt.discountAmount.value_or(0))));
    rows.push_back(goodsReceiptRow(QStringLiteral("Total"), inventoryFormatMoney(receipt.displayTotal())));
  }
  rows.push_back(goodsReceiptRow(QStringLiteral("Received By"), receipt.receivedBy.fullName()));
  rows.push_back(goodsReceiptRow(QStringLiteral("Received At"), FormatHelper::dateTimeDetail(receipt.receivedAt)));
  const QString notes = receipt.notes.value_or(QString()).trimmed();
  // Unlike the fields above, blank notes get no row.
  if (!notes.isEmpty()) rows.push_back(goodsReceiptRow(QStringLiteral("Notes"), notes));

  auto* list = new QWidget();
  QVBoxLayout* listColumn = inventoryRecordColumn(list, 16);
  listColumn->setContentsMargins(16, 16, 16, 24);
  auto* overview = new SectionCard(new LabeledDetailRows(rows), {.title = QStringLiteral("Overview")});
  overview->setObjectName(QStringLiteral("goods_receipt_overview"));
  listColumn->addWidget(overview);

  auto* lines = new QWidget();
  QVBoxLayout* linesColumn = inventoryRecordColumn(lines);
  if (receipt.items.empty()) {
    auto* none = makeLabel(QStringLiteral("No items on this receipt."),
                           LabelStyle(13).coloured(ColorsConfig::dynamicTextSecondary()), lines,
                           QStringLiteral("goods_receipt_no_items"));
    none->setContentsMargins(16, 12, 16, 12);
    linesColumn->addWidget(none);
  } else {
    auto* view = new LineTileListView({.frame = LineTileFrame::divided});
    view->setObjectName(QStringLiteral("goods_receipt_item_list"));
    QList<LineTile> tiles;
    for (std::size_t i = 0; i < receipt.items.size(); ++i) tiles << _itemTile(receipt.items[i], showCost, int(i));
    view->setTiles(std::move(tiles));
    linesColumn->addWidget(view);
  }
  // The title counts lines, not units: two lines of 5 units each give "Items (2)".
  auto* items = new SectionCard(lines, {.title = QStringLiteral("Items (%1)").arg(receipt.items.size())});
  items->setObjectName(QStringLiteral("goods_receipt_items"));
  listColumn->addWidget(items);
  listColumn->addStretch(1);
  return inventoryRecordScroll(list, QStringLiteral("goods_receipt_list"));
}

QWidget* GoodsReceiptDetailsScreen::_desktopBody(const GoodsReceiptDetail& receipt, bool showCost) {
  auto* content = new QWidget();
  QVBoxLayout* column = inventoryRecordColumn(content, 12);
  column->setContentsMargins(24, 24, 24, 24);
  // _rebuild returns before reaching this while a load is running, so _loading is false here.
  column->addWidget(new GoodsReceiptDocument(receipt, true, _loading, showCost));
  // The desktop button sits under the document; on the phone _rebuild puts it in the bottom bar
  // instead, so it is never in both places.
  if (_canCreateExpense(_receipt, _role())) column->addWidget(_expenseButton(), 0, Qt::AlignLeft);
  column->addStretch(1);
  return inventoryRecordScroll(content, QStringLiteral("goods_receipt_list"));
}

// Derives the whole page from _receipt, _loading, _creatingExpense, _desktop and the role. Call it
// after changing any of these; nothing else brings the widgets into line.
void GoodsReceiptDetailsScreen::_rebuild() {
  inventoryRecordClear(_stack);
  QLayout* bar = _bottomBar->layout();
  while (QLayoutItem* item = bar->takeAt(0)) {
    // takeAt hands over only the layout item, so the widget must be released separately.
    // deleteLater keeps it alive until control returns to the event loop, in case one of its own
    // handlers is still running.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  // Set before the early returns below, so during a refresh the print button and the bottom bar
  // stay in place for the receipt still held.
  _print->setVisible(_receipt.has_value());
  _crumbs->setVisible(_desktop);
  const bool canCreate = !_desktop && _canCreateExpense(_receipt, _role());
  if (canCreate) bar->addWidget(_expenseButton());
  // An empty bar is hidden so that its margins take no room.
  _bottomBar->setVisible(canCreate);

  const bool showCost = RoleHelper::canViewStockCost(_role());
  // Tested before _receipt, so a running load is not mistaken for a missing receipt.
  if (_loading) {
    if (_desktop) {
      auto* holder = new QWidget();
      holder->setObjectName(QStringLiteral("goods_receipt_loading"));
      auto* center = new QVBoxLayout(holder);
      center->addWidget(new FieldSpinner(28, holder), 0, Qt::AlignCenter);
      _stack->addWidget(holder);
    } else {
      _stack->addWidget(goodsReceiptSkeleton());
    }
    return;
  }
  if (!_receipt) {
    _stack->addWidget(
        inventoryRecordMissing(QStringLiteral("Goods receipt not found"), QStringLiteral("goods_receipt_not_found")));
    return;
  }
  _stack->addWidget(_desktop ? _desktopBody(*_receipt, showCost) : _phoneBody(*_receipt, showCost));
}

}  // namespace tavoro
