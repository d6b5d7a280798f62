#pragma once
// Pure rules of a supplier's page: its title, who may edit or delete the supplier, and how the
// supplier's id goes into the purchases search.
#include <QString>

#include <optional>

#include "shared/models/inventory_models.h"
#include "shared/models/json.h"

namespace tavoro {

// The held supplier's trimmed name when not blank; else the route's name trimmed when not blank;
// else "Supplier Details".
QString supplierDetailsTitle(const std::optional<SupplierDetail>& supplier, const std::optional<QString>& routeName);

// The rows are editable, and the delete icon shows, only for a role that manages inventory on a
// held supplier that is not deleted.
bool supplierDetailsCanEdit(const QString& role, const std::optional<SupplierDetail>& supplier);
bool supplierDetailsCanDelete(const QString& role, const std::optional<SupplierDetail>& supplier);

// The id as the purchases search sends it: an integer when the text reads as one (digits with an
// optional sign), else the text as given.
Json supplierGoodsReceiptsSupplierId(const QString& id);

}  // namespace tavoro
