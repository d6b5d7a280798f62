#include "screens/admin/suppliers/supplier_models.h"

#include "shared/models/json.h"

namespace tavoro {

// Stand-ins until the readers land.
SupplierListItem SupplierListItem::fromJson(const Json&) { return {}; }
SupplierGoodsReceipt SupplierGoodsReceipt::fromJson(const Json&) { return {}; }
QString SupplierGoodsReceipt::itemCountLabel() const { return QString(); }
QString SupplierGoodsReceipt::subtitle() const { return QString(); }

}  // namespace tavoro
