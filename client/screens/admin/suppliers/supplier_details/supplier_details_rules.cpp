/*
 * Stateless decisions computed from the arguments alone, apart from the role check, which is left
 * to `RoleHelper`.
 */
#include "screens/admin/suppliers/supplier_details/supplier_details_rules.h"

#include "shared/helpers/role_helper.h"

namespace tavoro {

QString supplierDetailsTitle(const std::optional<SupplierDetail>& supplier, const std::optional<QString>& routeName) {
  const QString held = supplier ? supplier->name.value_or(QString()).trimmed() : QString();
  if (!held.isEmpty()) return held;
  const QString route = routeName.value_or(QString()).trimmed();
  if (!route.isEmpty()) return route;
  return QStringLiteral("Supplier Details");
}

bool supplierDetailsCanEdit(const QString& role, const std::optional<SupplierDetail>& supplier) {
  // The presence test comes first because the next operand dereferences the optional.
  return supplier && !supplier->isDeleted && RoleHelper::canManageInventory(role);
}

bool supplierDetailsCanDelete(const QString& role, const std::optional<SupplierDetail>& supplier) {
  return supplierDetailsCanEdit(role, supplier);
}

// "42" becomes the number 42 and "007" becomes 7; "A7", an empty id or digits beyond the qint64
// range stay a string.
Json supplierGoodsReceiptsSupplierId(const QString& id) {
  bool integer = false;
  const qint64 value = id.toLongLong(&integer);
  if (integer) return Json(value);
  return Json(id.toStdString());
}

}  // namespace tavoro
