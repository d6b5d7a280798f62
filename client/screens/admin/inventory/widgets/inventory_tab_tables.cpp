#include "screens/admin/inventory/widgets/inventory_tab_tables.h"

#include "screens/admin/inventory/inventory_screen.h"

namespace tavoro::inventory_tables {

void fastMoving(AppDataTableProps<FastMovingItem>&, InventoryScreen*) {}
void variance(AppDataTableProps<VarianceItem>&, InventoryScreen*) {}
void movements(AppDataTableProps<InventoryMovementListItem>&, InventoryScreen*) {}
void transfers(AppDataTableProps<TransferListItem>&, InventoryScreen*) {}
void stockCounts(AppDataTableProps<StockCountListItem>&, InventoryScreen*) {}

DatatableCell productCell(const Variant& variant) {
  return DatatableCell::twoLine(variant.name.value_or(QString()), variant.sku);
}

DatatableCell barCodeCell(const Variant& variant, bool, std::function<QCoro::Task<bool>(QString)>) {
  return DatatableCell::text(variant.barCode.value_or(QString()));
}

}  // namespace tavoro::inventory_tables
