/*
 * Builds the column sets, row actions, filters and handlers that turn inventory rows into five
 * desktop tables, plus two cells for a sixth. The table functions share one path: assign the
 * columns, append the trailing actions column, then set the tap and menu handlers from the same
 * callbacks. Those callbacks outlive the build, so they hold the screen through a `QPointer` and
 * do nothing once it is gone. The columns must be assigned before the actions column is appended,
 * because the assignment replaces the whole list. The Movements date picker is the one widget that
 * persists between builds.
 */
#include "screens/admin/inventory/widgets/inventory_tab_tables.h"

#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/inventory_controller.h"
#include "screens/admin/inventory/inventory_screen.h"
#include "screens/admin/inventory/inventory_util.h"
#include "screens/admin/inventory/records/movement_details.h"
#include "screens/admin/inventory/records/stock_count_details.h"
#include "screens/admin/inventory/records/transfer_record_details.h"
#include "screens/admin/inventory/widgets/inventory_variant_details_sidebar.h"
#include "screens/admin/inventory/widgets/variant_serial_numbers_sidebar.h"
#include "shared/date_range/app_date_range.h"
#include "shared/helpers/format_helper.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dialog_field.h"
#include "widgets/shared/date_range/app_date_range_picker.h"

#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace tavoro::inventory_tables {

namespace {

// Weight of the cell that names the row, such as a code, reference or product label; number cells
// pass 400 instead.
constexpr int kBold = 600;
constexpr double kActionsWidth = 56;

// An id counts as missing when it is none and also when its text is only whitespace, so callers
// need one test before a lookup or a sidebar.
bool hasInventoryId(const Id& id) { return !id.isNone() && !id.toText().trimmed().isEmpty(); }

bool isBlankText(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

// The sort key is separate from the label and need not resemble it: the "Code" column sorts by
// "reference". Columns built without a key carry `std::nullopt`.
template <class T>
AppDataTableColumn<T> tableColumn(const QString& label, double width, std::function<DatatableCell(const T&)> cell,
                                  bool numeric = false, std::optional<QString> sortKey = std::nullopt) {
  AppDataTableColumn<T> column;
  column.label = label;
  column.width = width;
  column.cellBuilder = std::move(cell);
  column.numeric = numeric;
  column.sortKey = std::move(sortKey);
  return column;
}

// The trailing actions column (no label, right-aligned).
template <class T>
AppDataTableColumn<T> actionsColumn(std::function<QList<DatatableRowAction>(const T&)> actions) {
  AppDataTableColumn<T> column;
  column.width = kActionsWidth;
  column.alignRight = true;
  // The action list is computed again each time the cell is built, so it can depend on state
  // outside the row, as the Fast Moving actions do.
  column.cellBuilder = [actions = std::move(actions)](const T& row) { return DatatableCell::rowActions(actions(row)); };
  return column;
}

// One action that is both the actions cell's menu and the right-click menu, and the row tap.
template <class T>
void oneActionRows(AppDataTableProps<T>& props, const QString& label, std::function<void(const T&)> open) {
  // The row is copied into the action because the handler runs later, when the `const T&` given to
  // the builder may no longer refer to a live row.
  auto actions = [label, open](const T& row) {
    return QList<DatatableRowAction>{{label, [open, row] { open(row); }}};
  };
  // Appends to the columns already present, so call this after `props.columns` has been assigned;
  // an assignment afterwards would drop the actions column.
  props.columns << actionsColumn<T>(actions);
  props.onRowTap = open;
  props.rowContextMenuItems = actions;
}

DatatableCell wholeNumberCell(qint64 value) { return DatatableCell::text(QString::number(value), 400, true); }

// "+" before 0 and above; a negative number keeps its own sign.
QString signedCount(qint64 value) { return value >= 0 ? QStringLiteral("+") + QString::number(value) : QString::number(value); }

// No decimals for a whole quantity, else exactly two.
QString transferQuantityText(double value) {
  // 12.0 gives "12", 2.5 falls through to "2.50" and 2.999 rounds to "3.00". The finite check
  // matters because infinity equals its own floor, and converting it to `qint64` would be
  // undefined.
  if (std::isfinite(value) && value == std::floor(value)) return QString::number(qint64(value));
  return QString::number(value, 'f', 2);
}

// The shortest decimal text of the number, always with a fractional part ("12.0", "2.5").
QString totalOutText(double value) {
  // The 'f' format keeps large totals out of exponent notation. 12 first becomes "12" and then
  // gains ".0", while 2.5 already has its point and stays "2.5"; infinity and NaN get no suffix.
  QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
  if (std::isfinite(value) && !text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
  return text;
}

// Shared by Movements and Variance, which both pass the row's `displayTitle()` as the fallback for
// the label; the SKU goes on the second line.
DatatableCell productTitleCell(const InventoryVariantRef& variant, const QString& fallback) {
  return DatatableCell::twoLine(inventoryProductLabel(variant.productName, variant.name, fallback), variant.sku, 1, 1,
                                false, kBold);
}

// `search` has three states: the tables pass false for short fixed lists such as statuses, and
// `std::nullopt` for performers, whose number is not known here.
AppFilterField selectField(const QString& key, const QString& label, QStringList options, std::optional<bool> search) {
  AppFilterField field;
  field.key = key;
  field.label = label;
  field.type = AppFilterFieldType::select;
  field.options = std::move(options);
  field.allLabel = QStringLiteral("All");
  field.anyDateLabel = QStringLiteral("Any date");
  field.showSearch = search;
  return field;
}

// The filter values the screen keeps for the tab, and its change and clear handlers.
template <class T>
void screenFilterValues(AppDataTableProps<T>& props, InventoryScreen* screen,
                        const AppFilterValues& (InventoryScreen::*values)() const,
                        void (InventoryScreen::*onChanged)(const AppFilterValues&), void (InventoryScreen::*onClear)()) {
  // The handlers below are stored in the props and run after this function has returned, so they
  // keep a guarded pointer rather than the raw `screen`.
  QPointer<InventoryScreen> self(screen);
  // The values are copied at build time, so a later change on the screen shows up in the props
  // only after another build. Without a screen the table starts with empty values.
  props.filterValues = screen ? (screen->*values)() : AppFilterValues();
  props.onFilterValuesChanged = [self, onChanged](const AppFilterValues& changed) {
    if (self) (self.data()->*onChanged)(changed);
  };
  props.onClearFilters = [self, onClear] {
    if (self) (self.data()->*onClear)();
  };
}

// Stock Count and Movements both take their people filter from this one controller list. It is
// read on each build and is empty while there is no screen or controller.
QStringList performerOptions(InventoryScreen* screen) {
  return screen && screen->controller() ? screen->controller()->movementPerformerFilterOptions() : QStringList();
}

// The date-range button of the Movements toolbar. One lives on the screen and is given the
// controller's range on every build, so a rebuild while its panel is open leaves the panel open.
AppDateRangePicker* movementsDatePicker(InventoryScreen* screen) {
  // `screen` must not be null here; `movements` returns early before reaching this call. A missing
  // controller is tolerated and gives an empty range.
  InventoryController* ctrl = screen->controller();
  const AppDateRange range = ctrl ? ctrl->movementDateRange : AppDateRange();
  // The lookup relies on the object name set below. If the two names differed, each build would
  // add another picker to the screen.
  auto* picker = screen->findChild<AppDateRangePicker*>(kMovementsDatePickerName);
  if (!picker) {
    picker = new AppDateRangePicker(QStringLiteral("Date"), range, AppDateRangePicker::listPresets(),
                                    AppDateRangePicker::allModes(), screen);
    picker->setObjectName(kMovementsDatePickerName);
  }
  // A reused picker still holds the range of an earlier build, so the controller's current range
  // is written again, for instance after the date chip has been cleared.
  picker->setValue(range);
  // Set on each build, not just on creation, so that a reused picker reports to the controller the
  // screen has now. The guarded pointer turns a late change into a no-op if that controller is
  // destroyed.
  picker->setOnChanged([ctrl = QPointer<InventoryController>(ctrl)](const AppDateRange& value) {
    if (ctrl) ctrl->applyMovementsDateRange(value);
  });
  return picker;
}

// The bar-code editor over the clicked value: the desktop text popover anchored to a mouse-transparent
// stand-in for the painted value, which goes when the popover has closed.
void openBarCodeEditor(QWidget* viewport, const QRect& valueRect, const EditInPlaceDialogFieldParams& params) {
  // The cell is painted, so there is no widget for the popover to attach to; this child takes its
  // place. The viewport owns it, so it also goes if the table is destroyed during an edit.
  auto* anchor = new QWidget(viewport);
  anchor->setObjectName(QStringLiteral("inventory_bar_code_anchor"));
  anchor->setAttribute(Qt::WA_TransparentForMouseEvents);
  anchor->setGeometry(valueRect);
  // Qt leaves a child hidden when it is added to a parent that is already visible, so it has to be
  // shown explicitly.
  anchor->show();
  auto* popover = new EditInPlacePopover(anchor, [](const QRect& field, const QSize& overlay) {
    return resolveEditInPlaceDialogPlacement(field, overlay, false);
  });
  QObject::connect(popover, &EditInPlacePopover::closed, anchor, &QObject::deleteLater);
  // When the popover is not opened, the anchor is removed here instead of waiting for `closed`. A
  // second `deleteLater` on the same object is harmless.
  if (!openEditInPlaceDialogPopover(popover, params)) anchor->deleteLater();
}

// The editor waits for the save; a save that did not go through keeps it open with the typed text
// (the controller has told the user why).
QCoro::Task<void> saveBarCode(std::function<QCoro::Task<bool>(QString)> onSave, QString text) {
  // Awaited outside a conditional expression: GCC 12 destroys a temporary of an awaited arm twice.
  bool saved = false;
  // An empty `onSave` leaves `saved` false and therefore ends in the exception too: a missing
  // handler counts as a failed save, not as a successful one.
  if (onSave) saved = co_await onSave(std::move(text));
  // The task returns no value, so the exception is the only way to tell the editor that the save
  // failed. Returning normally would count as success.
  if (!saved) throw std::runtime_error("bar code not saved");
}

}  // namespace

// ---- Stock Count ------------------------------------------------------------------------------

void stockCounts(AppDataTableProps<StockCountListItem>& props, InventoryScreen* screen) {
  using Row = StockCountListItem;
  QPointer<InventoryScreen> self(screen);
  props.searchHint = QStringLiteral("Search stock counts...");
  props.columns = {
      tableColumn<Row>(QStringLiteral("Code"), 180,
                       [](const Row& r) {
                         // A count without a code passes "Stock count" as its fallback text, so
                         // the bold cell that identifies the row still has something to show.
                         return DatatableCell::text(displayInventoryValue(r.code, QStringLiteral("Stock count")), kBold);
                       },
                       false, QStringLiteral("reference")),
      tableColumn<Row>(QStringLiteral("Created By"), 180,
                       [](const Row& r) { return DatatableCell::text(r.createdBy.fullName()); }),
      tableColumn<Row>(QStringLiteral("Started"), 170,
                       [](const Row& r) { return DatatableCell::text(FormatHelper::dateTimeDetail(r.startedAt)); }),
      tableColumn<Row>(QStringLiteral("Items"), 100, [](const Row& r) { return wholeNumberCell(r.totalItems); }, true),
      tableColumn<Row>(QStringLiteral("Variance"), 110, [](const Row& r) { return wholeNumberCell(r.totalVariance); },
                       true),
      tableColumn<Row>(QStringLiteral("Status"), 140,
                       [](const Row& r) { return DatatableCell::statusPill(inventoryStatusLabel(r.status)); }, false,
                       QStringLiteral("status")),
  };
  // Adds the actions column, the right-click menu and the row tap in one call, all opening the
  // same sidebar for a copy of the row.
  oneActionRows<Row>(props, QStringLiteral("View Details"), [self](const Row& row) {
    if (self) StockCountDetailsSidebar::showForStockCount(self, row);
  });
  props.filterFields = {
      selectField(QStringLiteral("status"), QStringLiteral("Status"),
                  {QStringLiteral("Pending"), QStringLiteral("In Progress"), QStringLiteral("Completed"),
                   QStringLiteral("Cancelled")},
                  false),
      selectField(QStringLiteral("created_by"), QStringLiteral("Created By"), performerOptions(screen), std::nullopt),
  };
  screenFilterValues(props, screen, &InventoryScreen::stockCountFilterValues,
                     &InventoryScreen::_onStockCountFilterValuesChanged, &InventoryScreen::_clearStockCountFilters);
}

// ---- Transfers --------------------------------------------------------------------------------

void transfers(AppDataTableProps<TransferListItem>& props, InventoryScreen* screen) {
  using Row = TransferListItem;
  QPointer<InventoryScreen> self(screen);
  props.searchHint = QStringLiteral("Search transfers...");
  props.columns = {
      tableColumn<Row>(QStringLiteral("Reference"), 160,
                       [](const Row& r) {
                         // The second line shows the request time, or the creation time when the
                         // transfer has no request time.
                         return DatatableCell::twoLine(displayInventoryValue(r.reference),
                                                       FormatHelper::dateTimeDetail(r.requestedAt ? r.requestedAt
                                                                                                  : r.createdAt),
                                                       1, 1, false, kBold);
                       },
                       false, QStringLiteral("reference")),
      tableColumn<Row>(QStringLiteral("Route"), 260, [](const Row& r) { return DatatableCell::text(r.routeLabel()); }),
      tableColumn<Row>(QStringLiteral("Items"), 100,
                       [](const Row& r) { return DatatableCell::text(QString::number(r.totalItems)); }),
      tableColumn<Row>(QStringLiteral("Qty"), 100,
                       [](const Row& r) { return DatatableCell::text(transferQuantityText(r.totalQuantity)); }),
      tableColumn<Row>(QStringLiteral("Requested By"), 160,
                       [](const Row& r) {
                         // `requestedBy` is optional, so it is tested before the name is read; a
                         // transfer without one shows a dash.
                         return DatatableCell::text(r.requestedBy ? r.requestedBy->fullName() : QStringLiteral("—"));
                       }),
      tableColumn<Row>(QStringLiteral("Status"), 130,
                       [](const Row& r) { return DatatableCell::statusPill(inventoryStatusChip(r.status).text); }, false,
                       QStringLiteral("status")),
  };
  oneActionRows<Row>(props, QStringLiteral("View Details"), [self](const Row& row) {
    if (self) TransferRecordDetailsSidebar::showForTransfer(self, row);
  });
  // This table offers no filters. Resetting the fields, values and both handlers together makes
  // sure that nothing the props already carried stays active here.
  props.filterFields.clear();
  props.filterValues = AppFilterValues();
  props.onFilterValuesChanged = nullptr;
  props.onClearFilters = nullptr;
}

// ---- Movements --------------------------------------------------------------------------------

void movements(AppDataTableProps<InventoryMovementListItem>& props, InventoryScreen* screen) {
  using Row = InventoryMovementListItem;
  QPointer<InventoryScreen> self(screen);
  props.searchHint = QStringLiteral("Search movements...");
  // Quantities go through `signedCount`, so the direction of a movement is visible in the cell: 5
  // shows as "+5", -3 as "-3" and 0 as "+0".
  props.columns = {
      tableColumn<Row>(QStringLiteral("Product"), 320,
                       [](const Row& r) { return productTitleCell(r.variant, r.displayTitle()); }),
      tableColumn<Row>(QStringLiteral("Type"), 140,
                       [](const Row& r) { return DatatableCell::twoLine(r.typeLabel(), r.createdBy.fullName()); }, false,
                       QStringLiteral("movement_type")),
      tableColumn<Row>(QStringLiteral("Qty"), 100,
                       [](const Row& r) { return DatatableCell::text(signedCount(r.quantity), 400, true); }, true,
                       QStringLiteral("quantity")),
      tableColumn<Row>(QStringLiteral("Date"), 170,
                       [](const Row& r) { return DatatableCell::text(FormatHelper::dateTimeDetail(r.createdAt)); }),
  };
  oneActionRows<Row>(props, QStringLiteral("View Details"), [self](const Row& row) {
    if (self) MovementDetailsSidebar::showForMovement(self, row);
  });
  props.filterFields = {
      selectField(QStringLiteral("type"), QStringLiteral("Type"),
                  {QStringLiteral("Stock In"), QStringLiteral("Stock Out"), QStringLiteral("Transfer In"),
                   QStringLiteral("Transfer Out"), QStringLiteral("Adjustment"), QStringLiteral("Sale")},
                  false),
      selectField(QStringLiteral("performed_by"), QStringLiteral("Performed By"), performerOptions(screen),
                  std::nullopt),
  };
  screenFilterValues(props, screen, &InventoryScreen::movementFilterValues,
                     &InventoryScreen::_onMovementFilterValuesChanged, &InventoryScreen::_clearMovementFilters);
  // Cleared before the early return, so that a build without a screen cannot keep the date chip of
  // an earlier range.
  props.extraActiveFilters.clear();
  if (!screen) return;
  // Placed after the null check because the picker is looked up on, and parented to, the screen.
  props.dateRangePicker = movementsDatePicker(screen);
  // The chip is built from the same `movementDateRange` that the picker was just given, so the two
  // agree within a build. Removing the chip goes through the screen's own clear handler.
  if (InventoryController* ctrl = screen->controller())
    props.extraActiveFilters = appDateRangeFilterChips(ctrl->movementDateRange, [self] {
      if (self) self->_clearMovementDateFilter();
    });
}

// ---- Variance ---------------------------------------------------------------------------------

void variance(AppDataTableProps<VarianceItem>& props, InventoryScreen* screen) {
  using Row = VarianceItem;
  QPointer<InventoryScreen> self(screen);
  props.searchHint = QStringLiteral("Search inventory...");
  // System is the expected quantity and Physical the counted one. Difference is taken from the row
  // as it stands rather than computed from those two, and is shown with its sign.
  props.columns = {
      tableColumn<Row>(QStringLiteral("Product"), 320,
                       [](const Row& r) { return productTitleCell(r.variant, r.displayTitle()); }),
      tableColumn<Row>(QStringLiteral("System"), 110, [](const Row& r) { return wholeNumberCell(r.expectedQuantity); },
                       true),
      tableColumn<Row>(QStringLiteral("Physical"), 110, [](const Row& r) { return wholeNumberCell(r.countedQuantity); },
                       true),
      tableColumn<Row>(QStringLiteral("Difference"), 120,
                       [](const Row& r) { return DatatableCell::text(signedCount(r.difference), 400, true); }, true),
  };
  oneActionRows<Row>(props, QStringLiteral("Resolve"), [self](const Row& row) {
    // The row callback is synchronous and cannot await the task, so it hands the task to the
    // screen's `startFlow`.
    if (self) self->startFlow(self->_openVariance(row, false), "resolving a variance");
  });
}

// ---- Fast Moving ------------------------------------------------------------------------------

void fastMoving(AppDataTableProps<FastMovingItem>& props, InventoryScreen* screen) {
  using Row = FastMovingItem;
  // `oneActionRows` does not fit this table: a tap opens the quick view, while the actions cell
  // holds a different list that can have two entries. The column and both handlers are therefore
  // set one by one.
  QPointer<InventoryScreen> self(screen);
  props.searchHint = QStringLiteral("Search inventory...");
  // "View Details", then "View Serial Numbers" while the store tracks serial numbers.
  auto actions = [self](const Row& row) {
    QList<DatatableRowAction> list{{QStringLiteral("View Details"), [self, id = row.variantId] {
                                      if (self) self->_openVariantById(id);
                                    }}};
    // The setting is read when the list is built, not when the table is, so the same row can
    // produce one or two actions. `cellContext` below reflects this dependency.
    if (self && self->controller() && self->controller()->serializedInventory())
      list << DatatableRowAction{QStringLiteral("View Serial Numbers"), [self, row] {
                                   if (self) _openFastMovingSerialNumbers(self, row);
                                 }};
    return list;
  };
  auto quickView = [self](const Row& row) {
    // `runDetached` lets the coroutine continue after the tap handler has returned. The pointer
    // and the row are passed by value, so the coroutine owns what it needs.
    if (self) runDetached(_openFastMovingQuickView(self, row), QStringLiteral("opening a fast-moving item"),
                            ShowFailure::apiMessage);
  };
  props.columns = {
      tableColumn<Row>(QStringLiteral("Rank"), kRankColumnWidth,
                       [](const Row& r) { return DatatableCell::text(QStringLiteral("#") + QString::number(r.rank)); }),
      tableColumn<Row>(QStringLiteral("Product"), 260,
                       [](const Row& r) {
                         return DatatableCell::text(
                             inventoryProductLabel(r.productName, r.variantName, QStringLiteral("Product")), kBold);
                       },
                       false, QStringLiteral("product_name")),
      tableColumn<Row>(QStringLiteral("Brand"), 140,
                       [](const Row& r) { return DatatableCell::text(displayInventoryValue(r.brandName)); }),
      tableColumn<Row>(QStringLiteral("Category"), 150,
                       [](const Row& r) { return DatatableCell::text(displayInventoryValue(r.category)); }),
      tableColumn<Row>(QStringLiteral("Total Out"), 120,
                       [](const Row& r) { return DatatableCell::text(totalOutText(r.totalOut), 400, true); }, true,
                       QStringLiteral("total_out")),
      actionsColumn<Row>(actions),
  };
  // The rows' actions depend on whether the store tracks serial numbers.
  const bool serialized = screen && screen->controller() && screen->controller()->serializedInventory();
  // The rows themselves do not change when serial tracking is switched, so this text carries the
  // difference: "serials" while it is on and empty while it is off.
  props.cellContext = serialized ? QStringLiteral("serials") : QString();
  props.onRowTap = quickView;
  // Puts "Quick View" ahead of the entries of the actions cell. With serial tracking on, the menu
  // has three entries: Quick View, View Details and View Serial Numbers.
  props.rowContextMenuItems = [actions, quickView](const Row& row) {
    return QList<DatatableRowAction>{{QStringLiteral("Quick View"), [quickView, row] { quickView(row); }}} +
           actions(row);
  };
}

// Both parameters are taken by value because the coroutine can suspend during the lookup;
// references to the caller's row could dangle by the time it resumes.
QCoro::Task<void> _openFastMovingQuickView(QPointer<InventoryScreen> screen, FastMovingItem item) {
  if (!screen || !hasInventoryId(item.variantId)) co_return;
  Id productId = item.productId;
  // Prefers the variant name and falls back to the product name. `sku` stays unset unless the
  // lookup below runs, so a row that already has a product id opens the panel without one.
  std::optional<QString> title = isBlankText(item.variantName) ? item.productName : item.variantName;
  std::optional<QString> sku;
  if (!hasInventoryId(productId)) {
    const std::optional<Variant> variant =
        co_await InventoryController::fetchVariant(QPointer<QObject>(screen.data()), item.variantId);
    // The screen may have been closed during the wait, so it is tested again before use. A lookup
    // that returned no variant ends here as well.
    if (!screen || !variant) co_return;
    // Tries the variant's own product id first, then the id of its nested product, and ends with
    // an empty id that the next check rejects.
    productId = hasInventoryId(variant->productId) ? variant->productId : variant->product ? variant->product->id : Id();
    if (!isBlankText(variant->name)) title = variant->name;
    sku = variant->sku;
  }
  // The product id only decides whether the panel opens; the panel itself is given the variant id.
  if (!hasInventoryId(productId)) co_return;
  InventoryVariantDetailsSidebar::show(screen, title, sku, item.variantId);
}

void _openFastMovingSerialNumbers(InventoryScreen* screen, const FastMovingItem& item) {
  if (!screen || !hasInventoryId(item.variantId)) return;
  VariantSerialNumbersSidebar::show(screen, item.productName, item.variantId, item.variantName);
}

// ---- All Items cells --------------------------------------------------------------------------

DatatableCell productCell(const Variant& variant) {
  const std::optional<QString> productName = variant.product ? variant.product->name : std::nullopt;
  const QString label = inventoryProductLabel(productName, variant.name);
  const QString sku = variant.sku.value_or(QString()).trimmed();
  // Variants of one product pass the same seed to the thumbnail. The variant's own id is used when
  // the product is absent or has a blank id, and with neither the cell gets an empty `QVariant`.
  const Id seed = variant.product && hasInventoryId(variant.product->id) ? variant.product->id : variant.id;
  // A SKU of only whitespace was trimmed to empty above and is passed as `std::nullopt`, so the
  // cell gets no second line instead of a blank one.
  return DatatableCell::thumbnail(label, sku.isEmpty() ? std::nullopt : std::optional<QString>(sku),
                                  variant.completeThumbnailUrl(),
                                  hasInventoryId(seed) ? QVariant(seed.toText()) : QVariant(), AppIcon::inventoryBox);
}

DatatableCell barCodeCell(const Variant& variant, bool editable, std::function<QCoro::Task<bool>(QString)> onSave) {
  const QString value = variant.barCode.value_or(QString()).trimmed();
  // Returns before any editor is set up, so `onSave` is ignored for a read-only cell.
  if (!editable) return DatatableCell::text(displayInventoryValue(value));
  EditInPlaceDialogFieldParams params;
  params.value = value;
  params.title = QStringLiteral("Bar Code");
  params.placeholder = QStringLiteral("Scan or type a bar code");
  params.emptyDisplayText = QStringLiteral("Add bar code");
  params.minLines = 1;
  params.maxLines = 1;
  // `saveBarCode` receives its own copy of the handler, so the running save does not depend on
  // this lambda staying alive.
  params.onSave = [onSave = std::move(onSave)](QString text) { return saveBarCode(onSave, std::move(text)); };
  // The plain tap handler is null because opening the editor needs the viewport and the rectangle
  // of the value, which `onTapAt` supplies. An empty code shows "Add bar code", while
  // `params.value` stays empty so the prompt is not edited as text.
  DatatableCell cell = DatatableCell::link(value.isEmpty() ? *params.emptyDisplayText : value, nullptr);
  cell.fontWeight = 400;
  // Captures a copy of `params`, since the click comes long after this function has returned.
  cell.onTapAt = [params](QWidget* viewport, const QRect& valueRect) { openBarCodeEditor(viewport, valueRect, params); };
  return cell;
}

}  // namespace tavoro::inventory_tables
