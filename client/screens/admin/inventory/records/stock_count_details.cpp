/*
 * Draws one stock count in two forms, a right sidebar opened from a list row and a routed page.
 * The sidebar body first shows a detail made from the row, then _load() fetches the full count,
 * replaces that detail and calls _rebuild() to draw everything anew. The page leaves fetching to
 * its InventoryRecordScreen base, which is given the same fetch function, and supplies the content
 * through recordBody(). Both put an overview card above the counted lines, but each has its own
 * tile builder and colours. Text fields pass through a trimming helper, so a blank value is
 * handled like a missing one.
 */
#include "screens/admin/inventory/records/stock_count_details.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "locator.h"
#include "screens/admin/inventory/records/inventory_record_requests.h"
#include "screens/admin/inventory/inventory_util.h"
#include "screens/admin/inventory/records/inventory_record_page.h"
#include "screens/admin/inventory/records/record_view_parts.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/inventory_view_rules.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/detail/line_tile_list.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/status_pill.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Registers the page under its name during static initialisation, so nothing else in the code here
// refers to this constant. The route's "stockCountId" text becomes the id that the screen loads.
const PageRegistration kStockCountDetailsPage(QStringLiteral("StockCountDetailsScreen"),
                                              [](const PageRoute& route, QWidget* parent) -> QWidget* {
                                                return new StockCountDetailsScreen(
                                                    Id::ofText(route.params.value(QStringLiteral("stockCountId"))),
                                                    parent);
                                              });

QString stockCountTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// Lets callers test and use a text in one step: " SC-7 " gives "SC-7", while a text of only spaces
// gives none and its line or row can be skipped.
std::optional<QString> stockCountText(const std::optional<QString>& text) {
  const QString trimmed = stockCountTrimmed(text);
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// Accepts a missing status as well. The page relies on that and draws a pill in any case, while
// the sidebar checks the status first and leaves the pill out when it is blank.
StatusPill* stockCountStatusPill(const std::optional<QString>& status) {
  const InventoryChip chip = inventoryStatusChip(status);
  return StatusPill::forLabel(chip.text, {QStringLiteral("Unknown"), false, StatusPillSize::compact});
}

// The sidebar's line tiles: names, SKU, then "System N" and "Counted C (±V)", in panel frames.
LineTileListView* stockCountSidebarTiles(const std::vector<StockCountLineItem>& lines) {
  auto* view = new LineTileListView({.frame = LineTileFrame::panel, .padding = {12, 10, 12, 10}, .gap = 8});
  view->setObjectName(QStringLiteral("stock_count_items_list"));
  const QColor muted = quick_view::muted();
  QList<LineTile> tiles;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const StockCountLineItem& line = lines[i];
    // The id comes from the position, not from the SKU, so two lines of the same variant still get
    // different ids. It names a place in the current list and can point to another line after a
    // reload.
    LineTile tile{.id = QStringLiteral("stock_count_item_row_%1").arg(i)};
    tile.texts << LineTileText{.name = QStringLiteral("stock_count_item_name"),
                               .text = stockCountText(line.variant.productName).value_or(QStringLiteral("Product")),
                               .weight = QFont::DemiBold,
                               .maxLines = 0};
    // The variant name and the SKU take a line only when they hold text, so tiles differ in
    // height.
    if (const auto name = stockCountText(line.variant.name))
      tile.texts << LineTileText{.name = QStringLiteral("stock_count_item_variant"), .text = *name, .pixelSize = 12, .color = muted};
    if (const auto sku = stockCountText(line.variant.sku))
      tile.texts << LineTileText{.name = QStringLiteral("stock_count_item_sku"), .text = *sku, .pixelSize = 12, .color = muted};
    tile.texts << LineTileText{.name = QStringLiteral("stock_count_item_system"),
                               .text = QStringLiteral("System ") + QString::number(line.systemQuantity),
                               .weight = QFont::Bold,
                               .color = ColorsConfig::dynamicPrimary()};
    // Uses the body's public static helper, so the wording of the counted text is kept in one
    // place.
    tile.end = LineTileText{.name = QStringLiteral("stock_count_item_counted"),
                            .text = StockCountDetailsSidebarBody::_countedText(line),
                            .pixelSize = 12,
                            .weight = QFont::DemiBold,
                            .color = muted};
    tiles << tile;
  }
  view->setTiles(std::move(tiles));
  return view;
}

// The page's line rows: catalogue name, SKU, "System N · Counted C", and the signed variance,
// divided by lines.
LineTileListView* stockCountPageRows(const std::vector<StockCountLineItem>& lines) {
  auto* view = new LineTileListView({.frame = LineTileFrame::divided, .trailingSpacing = 6});
  view->setObjectName(QStringLiteral("stock_count_lines"));
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  const QColor text = ColorsConfig::dynamicTextPrimary();
  QList<LineTile> tiles;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const StockCountLineItem& line = lines[i];
    LineTile tile{.id = QStringLiteral("stock_count_line_row_%1").arg(i)};
    // One name is made here from brand, product and variant, with "Product" as the fallback. The
    // sidebar tiles instead give the variant a line of its own and leave the brand out.
    tile.texts << LineTileText{.name = QStringLiteral("stock_count_line_name"),
                               .text = catalogDisplayName(line.variant.brandName, line.variant.productName,
                                                          line.variant.name, QStringLiteral("Product")),
                               .weight = QFont::DemiBold,
                               .maxLines = 0};
    if (const auto sku = stockCountText(line.variant.sku))
      tile.texts << LineTileText{.name = QStringLiteral("stock_count_line_sku"), .text = *sku, .pixelSize = 12, .color = muted};
    // Split into runs so that the two quantities stand out in bold primary text while the words
    // around them stay muted. With 12 in the system and 10 counted it reads "System 12 · Counted
    // 10".
    tile.texts << LineTileText{.name = QStringLiteral("stock_count_line_counts"),
                               .runs = {{QStringLiteral("System "), {}, {}},
                                        {QString::number(line.systemQuantity), text, QFont::Bold},
                                        {QStringLiteral(" · Counted "), {}, {}},
                                        {QString::number(line.countedQuantity), text, QFont::Bold}},
                               .pixelSize = 12,
                               .color = muted};
    // The colour marks that there is a difference, not its direction: 3 and -3 are both drawn in
    // the primary colour, and 0 is muted.
    tile.trailing = LineTileText{.name = QStringLiteral("stock_count_line_variance"),
                                 .text = inventorySignedCount(line.variance),
                                 .pixelSize = 14,
                                 .weight = QFont::Bold,
                                 .color = line.variance != 0 ? ColorsConfig::dynamicPrimary() : muted};
    tiles << tile;
  }
  view->setTiles(std::move(tiles));
  return view;
}

}  // namespace

// ---- Sidebar ------------------------------------------------------------------------------------

StockCountDetail StockCountDetailsSidebarBody::_detailFromRow(const StockCountListItem& row) {
  // Copies what the list row has. Name, notes, store and items keep their defaults until the
  // fetched count replaces the whole struct, so a field added to both types must be copied here to
  // be visible before the fetch ends.
  StockCountDetail detail;
  detail.id = row.id;
  detail.code = row.code;
  detail.status = row.status;
  detail.totalItems = row.totalItems;
  detail.totalVariance = row.totalVariance;
  detail.startedAt = row.startedAt;
  detail.completedAt = row.completedAt;
  detail.createdBy = row.createdBy;
  return detail;
}

// The row's code is the second choice, so a fetched count with a blank code does not lose the
// title the panel opened with. For a fetched "  " and a row code "SC-7" the title stays "SC-7".
QString StockCountDetailsSidebarBody::_title(const StockCountDetail& shown, const StockCountListItem& row) {
  if (const auto code = stockCountText(shown.code)) return *code;
  if (const auto code = stockCountText(row.code)) return *code;
  return QStringLiteral("Stock Count");
}

std::optional<QString> StockCountDetailsSidebarBody::_subtitle(const StockCountDetail& shown) {
  if (const auto name = stockCountText(shown.name)) return name;
  const QString label = inventoryStatusLabel(shown.status);
  // A label that says nothing is dropped rather than shown under the title. The comparison is with
  // the literal text, so it has to follow the wording that inventoryStatusLabel returns.
  if (label.isEmpty() || label == QStringLiteral("Unknown")) return std::nullopt;
  return label;
}

// The first arg fills %1 and the second %2, so their order matters. With 8 counted and a variance
// of -2, the 8 goes after "Counted" and the signed variance into the brackets.
QString StockCountDetailsSidebarBody::_countedText(const StockCountLineItem& line) {
  return QStringLiteral("Counted %1 (%2)").arg(line.countedQuantity).arg(inventorySignedCount(line.variance));
}

// _shown is built from _row, not from the parameter, which has been moved from by then. Members
// are initialised in declaration order, so _row has to stay declared before _shown.
StockCountDetailsSidebarBody::StockCountDetailsSidebarBody(StockCountListItem row, Id loadId, QWidget* parent)
    : QWidget(parent), _row(std::move(row)), _loadId(std::move(loadId)), _shown(_detailFromRow(_row)) {
  setObjectName(QStringLiteral("stock_count_details_sidebar"));
  // The layout has to exist before _rebuild(), which adds the content through layout(). The row's
  // data is drawn before the fetch starts, so the panel is not empty while it waits.
  inventoryRecordColumn(this);
  _rebuild();
  // An id that is none means there is nothing to ask for, and the panel stays with the row's data.
  if (!_loadId.isNone()) runDetached(_load(), QStringLiteral("loading a stock count"));
}

QCoro::Task<void> StockCountDetailsSidebarBody::_load() {
  QPointer<StockCountDetailsSidebarBody> self{this};
  _loading = true;
  // A failure is toasted by the REST client; the row's data stays.
  auto read = co_await record_view::readRecord(inventory_records::fetchStockCount(this, _loadId));
  // The panel may be closed during the fetch. From here on members are used again, so the check
  // has to come first.
  if (!self) co_return;
  _loading = false;
  // A failure and a count that does not exist are treated alike: the detail made from the row
  // stays, and no rebuild is needed because nothing that is drawn has changed.
  if (read.record) {
    _shown = std::move(*read.record);
    _rebuild();
  }
}

void StockCountDetailsSidebarBody::_rebuild() {
  // Must run before _content is given the new scaffold below, or the old one would stay in the
  // panel. deleteLater puts the deletion off until control returns to the event loop, so the old
  // widgets still exist while the new ones are built.
  if (_content) _content->deleteLater();
  QWidget* pill = stockCountText(_shown.status) ? stockCountStatusPill(_shown.status) : nullptr;
  auto* header = new QuickViewSidebarHeader({AppIcon::checklist, _title(_shown, _row), _subtitle(_shown), pill});

  auto value = [](const std::optional<QString>& text) { return new QuickViewValue(text); };
  // These rows are always present, whether or not the count has a value for them. Without a
  // creator the row shows the name that an empty InventoryUserRef gives, so the text for a missing
  // user is defined in that type alone.
  std::vector<QWidget*> rows{
      new QuickViewDetailRow(QStringLiteral("Code"), value(_shown.code)),
      new QuickViewDetailRow(QStringLiteral("Name"), value(_shown.name)),
      new QuickViewDetailRow(QStringLiteral("Store"), value(_shown.storeName())),
      new QuickViewDetailRow(QStringLiteral("Total Items"), value(QString::number(_shown.totalItems))),
      new QuickViewDetailRow(QStringLiteral("Variance Items"), value(QString::number(_shown.totalVariance))),
      new QuickViewDetailRow(QStringLiteral("Started"), value(FormatHelper::dateTimeDetail(_shown.startedAt))),
      new QuickViewDetailRow(QStringLiteral("Completed"), value(FormatHelper::dateTimeDetail(_shown.completedAt))),
      new QuickViewDetailRow(QStringLiteral("Created By"),
                             value(_shown.createdBy ? _shown.createdBy->fullName() : InventoryUserRef{}.fullName()))};
  // Notes is the one row that disappears when blank. It is appended last, so the order of the
  // others does not change.
  if (const auto notes = stockCountText(_shown.notes)) rows.push_back(new QuickViewDetailRow(QStringLiteral("Notes"), value(notes)));
  auto* overview = new SectionCard(new QuickViewDetailRows(rows), {.title = QStringLiteral("Overview")});
  overview->setObjectName(QStringLiteral("stock_count_overview"));

  auto* items = new QWidget();
  QVBoxLayout* itemsColumn = inventoryRecordColumn(items, 8);
  // The number is the count of lines held in the detail, while the "Total Items" row shows the
  // count's own totalItems field. The row's data fills the field but not the lines, so the two can
  // differ until the fetch ends.
  itemsColumn->addWidget(makeLabel(QStringLiteral("Items (%1)").arg(_shown.items.size()),
                                   LabelStyle(13, QFont::DemiBold).coloured(quick_view::muted()), items,
                                   QStringLiteral("stock_count_items_title")));
  if (_shown.items.empty()) {
    itemsColumn->addWidget(makeLabel(QStringLiteral("No items"), LabelStyle(13).coloured(quick_view::muted()), items,
                                     QStringLiteral("stock_count_no_items")));
  } else {
    itemsColumn->addWidget(stockCountSidebarTiles(_shown.items));
  }
  _content = new QuickViewSidebarScaffold(header, new QuickViewSidebarCards({overview, items}), this);
  layout()->addWidget(_content);
}

// A given id wins over the row's, even when it is none: the optional then holds a value, so
// value_or does not fall back to the row and the body fetches nothing. The sidebar's own header is
// turned off because the body builds one with title, subtitle and pill.
OverlayRoute* StockCountDetailsSidebar::show(QWidget* context, const StockCountListItem& row, std::optional<Id> id) {
  AppRightSidebarOptions options;
  options.includeHeader = false;
  options.initialWidth = 560;
  options.minWidth = 420;
  return AppRightSidebar::open(context, new StockCountDetailsSidebarBody(row, id.value_or(row.id)), options);
}

// Gives the same result as calling show() without an id, since the fallback there is also the
// row's id.
OverlayRoute* StockCountDetailsSidebar::showForStockCount(QWidget* context, const StockCountListItem& row) {
  return show(context, row, row.id);
}

// ---- Page ---------------------------------------------------------------------------------------

StockCountDetailsScreen::StockCountDetailsScreen(Id stockCountId, QWidget* parent)
    : InventoryRecordScreen(std::move(stockCountId),
                            {QStringLiteral("stock_count_details_screen"), QStringLiteral("Stock Count Details"),
                             QStringLiteral("stock_count_refresh"), QStringLiteral("stock_count_skeleton"), {3, 3},
                             QStringLiteral("Stock count not found"), QStringLiteral("stock_count_not_found"),
                             QStringLiteral("loading a stock count")},
                            inventory_records::fetchStockCount, parent) {}

// Builds the whole page content for a loaded count and returns it inside a scroll area. It works
// from its argument alone and keeps no widget in a member, so a further call builds a fresh tree.
QWidget* StockCountDetailsScreen::recordBody(const StockCountDetail& count) {
  const QColor valueColor = ColorsConfig::dynamicTextPrimary();
  const QColor labelColor = ColorsConfig::dynamicTextSecondary();
  // Captures the two colours by reference, which is fine because the lambda is used only inside
  // this call. Values go through displayInventoryValue, so the rows pass on a missing text without
  // checking it.
  auto row = [&](const QString& label, const std::optional<QString>& text) -> QWidget* {
    return new LabeledDetailRow(label, displayInventoryValue(text), valueColor, labelColor, {.labelWidth = 130});
  };
  // The page names the storage where the sidebar names the store. A count without a storage passes
  // none for that row, and the row itself stays.
  std::vector<QWidget*> rows{row(QStringLiteral("Code"), count.code),
                             row(QStringLiteral("Name"), count.name),
                             row(QStringLiteral("Storage"), count.storage ? count.storage->name : std::nullopt),
                             row(QStringLiteral("Total Items"), QString::number(count.totalItems)),
                             row(QStringLiteral("Variance Items"), QString::number(count.totalVariance)),
                             row(QStringLiteral("Started"), FormatHelper::dateTimeDetail(count.startedAt)),
                             row(QStringLiteral("Completed"), FormatHelper::dateTimeDetail(count.completedAt)),
                             row(QStringLiteral("Created By"),
                                 count.createdBy ? count.createdBy->fullName() : InventoryUserRef{}.fullName())};
  // Passes the trimmed notes, not the raw field, and adds the row only when something is left
  // after trimming.
  if (const auto notes = stockCountText(count.notes)) rows.push_back(row(QStringLiteral("Notes"), notes));

  auto* list = new QWidget();
  QVBoxLayout* listColumn = inventoryRecordColumn(list, 16);
  listColumn->setContentsMargins(16, 16, 16, 24);
  auto* overview = new SectionCard(new LabeledDetailRows(rows),
                                   {.title = QStringLiteral("Overview"), .trailing = stockCountStatusPill(count.status)});
  overview->setObjectName(QStringLiteral("stock_count_overview"));
  listColumn->addWidget(overview);

  auto* lines = new QWidget();
  QVBoxLayout* linesColumn = inventoryRecordColumn(lines);
  // The card is shown even without lines: its title then reads "Items (0)" and this label takes
  // the place of the rows.
  if (count.items.empty()) {
    linesColumn->addWidget(makeLabel(QStringLiteral("No items on this count."),
                                     LabelStyle(13).coloured(ColorsConfig::dynamicTextSecondary()), lines,
                                     QStringLiteral("stock_count_no_items")));
  } else {
    linesColumn->addWidget(stockCountPageRows(count.items));
  }
  auto* items = new SectionCard(lines, {.title = QStringLiteral("Items (%1)").arg(count.items.size())});
  items->setObjectName(QStringLiteral("stock_count_items"));
  listColumn->addWidget(items);
  // Takes up the height left over on a short count, so that the two cards stay at the top instead
  // of being spread down the page.
  listColumn->addStretch(1);

  return inventoryRecordScroll(list, QStringLiteral("stock_count_list"));
}

}  // namespace tavoro
