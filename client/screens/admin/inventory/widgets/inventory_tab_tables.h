#pragma once
// The desktop tables of the "Fast Moving", "Variance", "Movements", "Transfers" and "Stock Count"
// tabs, and the two cells the "All Items" table puts in its Product and Bar Code columns.
//
// Each table function fills the tab's own part of the props: columns, search hint, filter
// fields, values and handlers, the date-range picker and its chip, the row tap, the right-click
// menu and what the cells show beyond their row (`cellContext`). The desktop view sets the shared
// wiring (rows and their lineage, loading flags, paging, search, limit, load more, sort, empty
// text) and builds the table.
#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "shared/models/inventory_models.h"
#include "shared/models/variant_models.h"
#include "widgets/desktop/datatable/app_data_table.h"

namespace tavoro {

class InventoryScreen;

namespace inventory_tables {

// "#" and four digits at 13 px with the cell's 12 px padding on both sides, and the "Rank" header.
inline constexpr double kRankColumnWidth = 72;
// The Movements table's date-range button, kept on the screen from one build to the next.
inline const QString kMovementsDatePickerName = QStringLiteral("inventory_movements_date_picker");

void fastMoving(AppDataTableProps<FastMovingItem>& props, InventoryScreen* screen);
void variance(AppDataTableProps<VarianceItem>& props, InventoryScreen* screen);
void movements(AppDataTableProps<InventoryMovementListItem>& props, InventoryScreen* screen);
void transfers(AppDataTableProps<TransferListItem>& props, InventoryScreen* screen);
void stockCounts(AppDataTableProps<StockCountListItem>& props, InventoryScreen* screen);

// The "All Items" Product cell: thumbnail, the product label ("Unnamed product" when none) and the
// SKU under it when not blank.
DatatableCell productCell(const Variant& variant);
// The "All Items" Bar Code cell: editable in place (a click edits and never opens the row) or the
// plain value ("—" when blank).
DatatableCell barCodeCell(const Variant& variant, bool editable, std::function<QCoro::Task<bool>(QString)> onSave);

// A fast-moving row's quick view: the variant's stock panel. The product id is looked up (silently)
// when the row has none; nothing opens without a variant id or when no product id is found.
QCoro::Task<void> _openFastMovingQuickView(QPointer<InventoryScreen> screen, FastMovingItem item);
// The variant's serial numbers; nothing without a variant id.
void _openFastMovingSerialNumbers(InventoryScreen* screen, const FastMovingItem& item);

}  // namespace inventory_tables

}  // namespace tavoro
