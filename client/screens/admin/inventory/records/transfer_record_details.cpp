/*
 * Shows one stock transfer in two forms, a side panel and a full page, both read only. Each widget
 * keeps its state in members and draws by building its whole content anew from them in _rebuild(),
 * so a state change becomes visible only after that call. Both fetch through the same awaited
 * request, but the panel starts from the list row and keeps that data when the fetch gives
 * nothing, while the page starts empty and shows a loading, error or record body. The helpers in
 * the unnamed namespace supply the overview rows, the items heading and the line tiles, so the two
 * forms agree on content and differ in styling.
 */
#include "screens/admin/inventory/records/transfer_record_details.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "screens/admin/inventory/records/inventory_record_requests.h"
#include "screens/admin/inventory/inventory_util.h"
#include "screens/admin/inventory/records/record_view_parts.h"
#include "shared/helpers/format_helper.h"
#include "shared/constants/list_card_text.h"
#include "shared/helpers/inventory_view_rules.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/catalog/catalog_item_details_sheet.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/detail/line_tile_list.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace tavoro {

namespace {

// One overview row before it is styled: the panel and the page wrap the same pairs in their own
// row widgets. An empty value keeps the row and leaves its display to the widget or formatter that
// receives it.
struct TransferField {
  QString label;
  std::optional<QString> value;
};

// The "Overview" rows of both views.
std::vector<TransferField> transferOverview(const TransferDetail& t) {
  std::optional<QString> requestedBy;
  // A full name of "—" counts as no name, so the row gets an empty value and is displayed like any
  // other missing one.
  if (t.requestedBy && t.requestedBy->fullName() != QStringLiteral("—")) requestedBy = t.requestedBy->fullName();
  std::vector<TransferField> fields{
      {QStringLiteral("Reference"), record_view::nonBlank(t.reference)},
      {QStringLiteral("Route"), t.routeLabel()},
      {QStringLiteral("Status"), record_view::nonBlank(t.status)},
      {QStringLiteral("Total Items"), QString::number(t.totalItems)},
      {QStringLiteral("Total Qty"), TransferRecordDetailsSidebarBody::_qtyLabel(t.totalQuantity)},
      {QStringLiteral("Requested By"), requestedBy},
      {QStringLiteral("Requested At"), FormatHelper::dateTimeDetail(TransferRecordDetailsSidebarBody::_requestedAt(t))}};
  // Notes is the one row that disappears when blank; the rows above stay in place even without a
  // value.
  if (const auto notes = record_view::nonBlank(t.notes)) fields.push_back({QStringLiteral("Notes"), notes});
  return fields;
}

// Counts the lines at hand, not totalItems. A panel still showing row data has no lines yet, so it
// reads "Items (0)" even when Total Items says 4.
QLabel* transferItemsTitle(const TransferDetail& t) {
  return makeLabel(QStringLiteral("Items (%1)").arg(t.items.size()),
                   LabelStyle(13, QFont::DemiBold).coloured(quick_view::muted()), nullptr,
                   QStringLiteral("transfer_items_title"));
}

QLabel* transferNoItems() {
  return makeLabel(QStringLiteral("No items"), LabelStyle(13).coloured(quick_view::muted()), nullptr,
                   QStringLiteral("transfer_no_items"));
}

// Declared ahead of its definition because the tiles below already need it.
QString transferProductName(const TransferLineItem& line);

// The bordered tiles of the lines: product name, variant name, SKU and "Qty N". The panel wraps
// the name; the page shows it on one line in the card title's style with the info icon that
// opens the line's details.
LineTileListView* transferItemTiles(const std::vector<TransferLineItem>& lines, std::optional<LineTileText> pageTitle,
                                    int gap) {
  auto* view = new LineTileListView({.frame = LineTileFrame::rounded,
                                     .padding = {12, 10, 12, 10},
                                     .gap = gap,
                                     .background = overlay::surface(),
                                     .border = overlay::border()});
  view->setObjectName(QStringLiteral("transfer_item_list"));
  const QColor muted = quick_view::muted();
  QList<LineTile> tiles;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TransferLineItem& line = lines[i];
    LineTile tile{.id = QStringLiteral("transfer_item_row_%1").arg(i)};
    // The page's title style is copied afresh for each tile and serves as a template: only its
    // name and text are overwritten next. Without one, maxLines 0 gives the panel's wrapping
    // title.
    LineTileText title = pageTitle.value_or(LineTileText{.weight = QFont::DemiBold, .maxLines = 0});
    title.name = QStringLiteral("transfer_item_name");
    title.text = transferProductName(line);
    tile.texts << title;
    if (const auto name = record_view::nonBlank(line.variant.name))
      tile.texts << LineTileText{.name = QStringLiteral("transfer_item_variant"), .text = *name, .pixelSize = 12, .color = muted};
    if (const auto sku = record_view::nonBlank(line.variant.sku))
      tile.texts << LineTileText{.name = QStringLiteral("transfer_item_sku"), .text = *sku, .pixelSize = 12, .color = muted};
    // Shows the requested quantity, in the same format as Total Qty: 5 becomes "Qty 5" and 2.5
    // becomes "Qty 2.50".
    tile.texts << LineTileText{.name = QStringLiteral("transfer_item_qty"),
                               .text = QStringLiteral("Qty ") + TransferRecordDetailsSidebarBody::_qtyLabel(line.requestedQuantity),
                               .weight = QFont::Bold,
                               .color = ColorsConfig::dynamicPrimary()};
    tiles << tile;
  }
  // Tiles are in the order of the lines with none skipped, so a tile's row number is also its
  // index in the lines. The page's info click relies on this.
  view->setTiles(std::move(tiles));
  return view;
}

QString transferProductName(const TransferLineItem& line) {
  return record_view::nonBlank(line.variant.productName).value_or(QStringLiteral("Product"));
}

// The details sheet of a page line: the product name, the variant id and its variant name and SKU.
void openTransferLineSheet(QWidget* context, const TransferLineItem& line) {
  // Blank variant names and SKUs add no field, so the list may be empty; the product name still
  // titles the sheet.
  CatalogDetailFields fields;
  if (const auto name = record_view::nonBlank(line.variant.name)) fields.push_back({QStringLiteral("Variant"), *name});
  if (const auto sku = record_view::nonBlank(line.variant.sku)) fields.push_back({QStringLiteral("SKU"), *sku});
  CatalogItemDetailsSheet::open(context, fields, QVariant(line.variant.id.toText()), transferProductName(line));
}

// The pointer is taken by value so that the coroutine holds its own copy. If the page is gone when
// this starts, it ends without doing anything.
QCoro::Task<void> transferReload(QPointer<TransferRecordDetailsScreen> page) {
  if (page) co_await page->load();
}

}  // namespace

// ---- Sidebar ------------------------------------------------------------------------------------

TransferDetail TransferRecordDetailsSidebarBody::_detailFromListItem(const TransferListItem& row) {
  // Notes and lines are left at their defaults because the row has neither. _rebuild() relies on
  // the empty lines to show the spinner while the fetch runs.
  TransferDetail detail;
  detail.id = row.id;
  detail.reference = row.reference;
  detail.status = row.status;
  detail.totalItems = row.totalItems;
  detail.totalQuantity = row.totalQuantity;
  detail.requestedAt = row.requestedAt;
  detail.createdAt = row.createdAt;
  detail.fromStorage = row.fromStorage;
  detail.toStorage = row.toStorage;
  detail.requestedBy = row.requestedBy;
  return detail;
}

// The record's own reference wins, so the given one matters only when that is blank. With "  " on
// the record and "TR-7" given, the title is "TR-7".
QString TransferRecordDetailsSidebarBody::_title(const TransferDetail& shown, const std::optional<QString>& reference) {
  if (auto own = record_view::nonBlank(shown.reference)) return *own;
  if (auto given = record_view::nonBlank(reference)) return *given;
  return QStringLiteral("Transfer Details");
}

QString TransferRecordDetailsSidebarBody::_subtitle(const TransferDetail& shown) { return shown.routeLabel(); }

QString TransferRecordDetailsSidebarBody::_qtyLabel(double quantity) { return inventoryTransferQtyText(quantity); }

// May still be empty when neither time is set.
std::optional<QDateTime> TransferRecordDetailsSidebarBody::_requestedAt(const TransferDetail& transfer) {
  return transfer.requestedAt ? transfer.requestedAt : transfer.createdAt;
}

TransferRecordDetailsSidebarBody::TransferRecordDetailsSidebarBody(Id id, std::optional<QString> reference,
                                                                   TransferListItem row, QWidget* parent)
    : QWidget(parent),
      _id(std::move(id)),
      _reference(std::move(reference)),
      _row(std::move(row)),
      _shown(_detailFromListItem(_row)),
      _loading(!_id.isNone()) {
  // By now the initialisers have run in the order the members are declared: _shown is built from
  // the stored _row and _loading from the stored _id, since the parameters were already moved
  // from. Changing the order of those members would break this.
  setObjectName(QStringLiteral("transfer_details_sidebar"));
  record_view::column(this);
  // Draws the row's data at once. _loading is already true when there is an id, so this first
  // drawing includes the spinner in place of the lines.
  _rebuild();
  if (_loading) runDetached(_load(), QStringLiteral("loading a transfer"));
}

QCoro::Task<void> TransferRecordDetailsSidebarBody::_load() {
  // The panel can be closed while the request is pending, which destroys this object. The guarded
  // pointer lives in the coroutine and is checked before any member is touched after the wait.
  QPointer<TransferRecordDetailsSidebarBody> self{this};
  _loading = true;
  _error.reset();
  // A failure is toasted by the REST client; the row's data stays.
  auto read = co_await record_view::readRecord(inventory_records::fetchTransfer(this, _id));
  if (!self) co_return;
  _loading = false;
  // Failure and a reply without a record give different messages, and neither branch touches
  // _shown, so the row's data survives both.
  if (read.failed) {
    _error = QStringLiteral("Failed to load transfer details");
  } else if (!read.record) {
    _error = QStringLiteral("Transfer not found");
  } else {
    _shown = std::move(*read.record);
  }
  _rebuild();
}

void TransferRecordDetailsSidebarBody::_rebuild() {
  if (_content) _content->deleteLater();
  // A blank status gives a null pill, and the header is built without one.
  QWidget* pill = record_view::nonBlank(_shown.status) ? record_view::statusPill(_shown.status) : nullptr;
  auto* header = new QuickViewSidebarHeader({AppIcon::swapHorizontal, _title(_shown, _reference), _subtitle(_shown), pill});

  std::vector<QWidget*> rows;
  for (const TransferField& field : transferOverview(_shown)) {
    rows.push_back(new QuickViewDetailRow(field.label, new QuickViewValue(field.value), 120));
  }
  auto* overview = new SectionCard(new QuickViewDetailRows(rows), {.title = QStringLiteral("Overview")});
  overview->setObjectName(QStringLiteral("transfer_overview"));

  auto* items = new QWidget();
  QVBoxLayout* itemsColumn = record_view::column(items, 8);
  itemsColumn->addWidget(transferItemsTitle(_shown));
  // Empty lines mean "not known yet" during the fetch and "none" after it, so _loading has to be
  // tested first.
  if (_loading && _shown.items.empty()) {
    auto* spinner = new QuickViewSpinner(items);
    spinner->setObjectName(QStringLiteral("transfer_items_loading"));
    itemsColumn->addWidget(spinner, 0, Qt::AlignHCenter);
  } else if (_shown.items.empty()) {
    itemsColumn->addWidget(transferNoItems());
  } else {
    itemsColumn->addWidget(transferItemTiles(_shown.items, std::nullopt, 8));
  }
  _content = new QuickViewSidebarScaffold(header, new QuickViewSidebarCards({overview, items}), this);
  layout()->addWidget(_content);
}

OverlayRoute* TransferRecordDetailsSidebar::show(QWidget* context, const TransferListItem& row,
                                                 std::optional<QString> reference, std::optional<Id> id) {
  // The shared header is switched off because the body builds its own with title, route and status
  // pill.
  AppRightSidebarOptions options;
  options.includeHeader = false;
  options.initialWidth = 560;
  options.minWidth = 420;
  // The row's id is used only when no id was passed. An id that is passed but none is kept, and
  // the body then fetches nothing.
  auto* body = new TransferRecordDetailsSidebarBody(id.value_or(row.id), reference ? reference : row.reference, row);
  return AppRightSidebar::open(context, body, options);
}

OverlayRoute* TransferRecordDetailsSidebar::showForTransfer(QWidget* context, const TransferListItem& row) {
  return show(context, row, row.reference, row.id);
}

// ---- Page ---------------------------------------------------------------------------------------

TransferRecordDetailsScreen::TransferRecordDetailsScreen(Id id, std::optional<QString> reference, QWidget* parent)
    : QWidget(parent), _id(std::move(id)), _reference(std::move(reference)) {
  setObjectName(QStringLiteral("transfer_details_screen"));
  record_view::column(this);
  // _loading starts as true, so this first drawing is the loading body and the page has content
  // before the request begins.
  _rebuild();
  QPointer<TransferRecordDetailsScreen> self(this);
  // After the first frame.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->load(), QStringLiteral("loading a transfer"));
  });
}

QCoro::Task<> TransferRecordDetailsScreen::show(QWidget* context, std::optional<QString> reference, Id id) {
  (void)co_await QuickViewDetailsScreen::push<bool>(context, new TransferRecordDetailsScreen(std::move(id), std::move(reference)));
}

// Unlike show(), this does not wait for the page to close; the caller gets the route instead.
OverlayRoute* TransferRecordDetailsScreen::open(QWidget* context, const std::optional<QString>& reference, const Id& id) {
  return openFullPage(context, new TransferRecordDetailsScreen(id, reference));
}

// The fetched reference takes precedence, so the subtitle can change once loading ends; until then
// the given one stands.
std::optional<QString> TransferRecordDetailsScreen::_subtitle(const std::optional<TransferDetail>& transfer,
                                                              const std::optional<QString>& reference) {
  if (transfer) {
    if (auto own = record_view::nonBlank(transfer->reference)) return own;
  }
  return record_view::nonBlank(reference);
}

QCoro::Task<void> TransferRecordDetailsScreen::load() {
  QPointer<TransferRecordDetailsScreen> self{this};
  _loading = true;
  _error.reset();
  // Drawn before the wait so that a retry replaces the error with the loading body at once.
  _rebuild();
  // Without an id nothing names a transfer: "Transfer not found" without a request. A failure is
  // toasted by the REST client.
  record_view::RecordRead<TransferDetail> read;
  if (!_id.isNone()) read = co_await record_view::readRecord(inventory_records::fetchTransfer(this, _id));
  // The page may have been closed during the request; no member may be used before this check.
  if (!self) co_return;
  _loading = false;
  // Assigned whatever the outcome, so an earlier transfer is not kept after a reload that brings
  // none. From here on, either _transfer holds a value or _error gets set below, which _body()
  // depends on.
  _transfer = std::move(read.record);
  if (read.failed) {
    _error = QStringLiteral("Failed to load transfer details");
  } else if (!_transfer) {
    _error = QStringLiteral("Transfer not found");
  }
  _rebuild();
}

void TransferRecordDetailsScreen::_rebuild() {
  QuickViewDetailsScreenConfig config;
  config.title = QStringLiteral("Transfer Details");
  config.subtitle = _subtitle(_transfer, _reference);
  if (_transfer && record_view::nonBlank(_transfer->status)) config.status = record_view::statusPill(_transfer->status);
  config.body = _body();
  auto* screen = new QuickViewDetailsScreen(config, this);
  if (_screen) {
    // replaceWidget() puts the new screen in the old one's place and hands back the old layout
    // item, which the caller owns. Deleting that item does not delete the widget it held.
    delete layout()->replaceWidget(_screen, screen);
    // The old screen remains a child of this page until the event loop deletes it, so it is hidden
    // to keep it from being drawn along with the new one.
    _screen->hide();
    // Deletion is deferred because a rebuild can start from the "Retry" button inside this very
    // screen: the click runs load(), which rebuilds before its first wait, while the button's
    // handler is still on the stack.
    _screen->deleteLater();
  } else {
    layout()->addWidget(screen);
  }
  _screen = screen;
}

QWidget* TransferRecordDetailsScreen::_body() {
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  // The order of the cases matters: loading comes first, then the error, and the record is read
  // only when neither applies.
  if (_loading) {
    auto* loading = new QuickViewSidebarLoading();
    loading->setObjectName(QStringLiteral("transfer_loading"));
    return loading;
  }
  if (_error) {
    QPointer<TransferRecordDetailsScreen> self(this);
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("transfer_error"));
    QVBoxLayout* column = record_view::column(box);
    // Equal stretches above and below centre the error message vertically.
    column->addStretch(1);
    column->addWidget(detailsErrorState(*_error, muted, [self] {
      if (self) runDetached(transferReload(self), QStringLiteral("reloading a transfer"));
    }));
    column->addStretch(1);
    return box;
  }
  // Reached only when not loading and without an error, which load() leaves only when a transfer
  // is present.
  const TransferDetail& transfer = *_transfer;
  const QColor valueColor = ColorsConfig::dynamicTextPrimary();
  std::vector<QWidget*> rows;
  for (const TransferField& field : transferOverview(transfer)) {
    rows.push_back(new LabeledDetailRow(field.label, displayInventoryValue(field.value), valueColor, muted,
                                        {.labelWidth = 130}));
  }
  auto* list = new QWidget();
  QVBoxLayout* listColumn = record_view::column(list, 12);
  listColumn->setContentsMargins(16, 16, 16, 24);
  auto* overview = new SectionCard(new LabeledDetailRows(rows), {.title = QStringLiteral("Overview")});
  overview->setObjectName(QStringLiteral("transfer_overview"));
  listColumn->addWidget(overview);
  listColumn->addWidget(transferItemsTitle(transfer));
  if (transfer.items.empty()) listColumn->addWidget(transferNoItems());
  if (!transfer.items.empty()) {
    const QSizeF window = AppLayout::viewSize(this);
    // The title size follows the window, and the line height is 1.25 times that, rounded up so
    // that it stays a whole pixel count: a size of 15 gives 18.75, hence 19.
    const int titleSize = ListCardText::title(window);
    LineTileListView* tiles = transferItemTiles(
        transfer.items,
        LineTileText{.pixelSize = titleSize,
                     .weight = ListCardText::titleWeight(window),
                     .color = valueColor,
                     .lineHeight = int(std::ceil(titleSize * 1.25)),
                     .info = true},
        12);
    connect(tiles, &LineTileListView::infoClicked, this, [this](int row) {
      // Looks the line up in _transfer at click time instead of holding a reference to it. The
      // sign is tested before the cast because a negative row would turn into a huge unsigned
      // index; with two lines, rows 0 and 1 open a sheet and row 2 is ignored.
      if (_transfer && row >= 0 && std::size_t(row) < _transfer->items.size()) openTransferLineSheet(this, _transfer->items[row]);
    });
    listColumn->addWidget(tiles);
  }
  // Takes up the spare height so that a short list stays at the top.
  listColumn->addStretch(1);
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("transfer_list"));
  // Lets the list follow the viewport's width, so its cards fill the page and only the height
  // scrolls when the content fits across.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(list);
  return scroll;
}

}  // namespace tavoro
