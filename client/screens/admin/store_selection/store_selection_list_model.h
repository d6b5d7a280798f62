// The store picker's rows: one tile per store the user may open, over the page's list of stores.
#pragma once

#include <QString>

#include <optional>

#include "shared/lists/paginated_list_model.h"
#include "shared/models/auth_models.h"

namespace tavoro {

class StoreSelectionListModel : public PaginatedListModel<AuthStoreOption> {
 public:
  enum Role {
    nameRole = ListRoles::firstListRole,  // `displayLabel` ("Unnamed Store" for a blank name)
    subtitleRole,                         // the address, or "No address"
    storeIdRole,                          // the store's id as text
    enteringRole,                         // this store is being entered (its tile spins)
    inertRole,                            // a store is being entered: no tile reacts
  };

  using PaginatedListModel::PaginatedListModel;

  // The store being entered, by id; none frees the tiles again.
  void setEnteringStore(std::optional<QString> storeId);
  const std::optional<QString>& enteringStore() const { return _entering; }
  // The row of the store being entered, or -1.
  int enteringRow() const;

  // "store_tile_" + the store's id.
  static QString tileId(const AuthStoreOption& option);

 protected:
  QString automationId(const AuthStoreOption& option, int row) const override;
  QVariant rowData(const AuthStoreOption& option, int row, int role) const override;
  QHash<int, QByteArray> listRoleNames() const override;

 private:
  std::optional<QString> _entering;
};

}  // namespace tavoro
