#pragma once
// The desktop tables of the "Fast Moving", "Variance", "Movements", "Transfers" and "Stock Count"
// tabs, and the two cells the "All Items" table puts in its Product and Bar Code columns.
//
// Each table function fills the tab's own part of the props: columns, search hint, filter
// fields, values and handlers, the date-range picker and its chip, the row tap and the
// right-click menu. The desktop view sets the shared wiring (rows, loading flags, paging, search,
// limit, load more, sort, empty text) and builds the table.
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "shared/models/inventory_models.h"
#include "shared/models/variant_models.h"
#include "widgets/desktop/datatable/app_data_table.h"

namespace tavoro {

class InventoryScreen;

namespace inventory_tables {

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

}  // namespace inventory_tables

}  // namespace tavoro
