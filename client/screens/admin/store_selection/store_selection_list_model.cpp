/*
 * Turns each store option into the texts and flags its tile is painted from, and adds one piece of
 * state of its own: the id of the store being entered. Changing that id alters the look of all
 * rows, since one tile spins and the whole list turns inert.
 */
#include "screens/admin/store_selection/store_selection_list_model.h"

#include "screens/admin/store_selection/store_selection_util.h"

namespace tavoro {

void StoreSelectionListModel::setEnteringStore(std::optional<QString> storeId) {
  // The page passes the id on every render, so an unchanged one must not disturb the rows.
  if (_entering == storeId) return;
  _entering = std::move(storeId);
  rowsLookChanged();
}

// Searches the rows by id each time, so the result stays right after the list changes. An entering
// store that is not listed gives -1 too.
int StoreSelectionListModel::enteringRow() const {
  if (!_entering) return -1;
  for (int row = 0; row < rowCount(); ++row) {
    if (const AuthStoreOption* option = itemAt(row); option && option->id.toText() == *_entering) return row;
  }
  return -1;
}

QString StoreSelectionListModel::tileId(const AuthStoreOption& option) {
  return QStringLiteral("store_tile_") + option.id.toText();
}

QString StoreSelectionListModel::automationId(const AuthStoreOption& option, int) const { return tileId(option); }

QVariant StoreSelectionListModel::rowData(const AuthStoreOption& option, int, int role) const {
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:  // what a screen reader speaks: the store's name
    case nameRole:
      return option.displayLabel();
    case Qt::AccessibleDescriptionRole:
    case subtitleRole:
      return storeSelectionSubtitle(option);
    case storeIdRole:
      return option.id.toText();
    case enteringRole:
      return _entering.has_value() && *_entering == option.id.toText();
    case inertRole:
      // The same for each row: while store "7" is entered, its row is both entering and inert, and
      // the others are inert only.
      return _entering.has_value();
    default:
      return {};
  }
}

QHash<int, QByteArray> StoreSelectionListModel::listRoleNames() const {
  return {{nameRole, "name"}, {subtitleRole, "subtitle"}, {storeIdRole, "storeId"},
          {enteringRole, "entering"}, {inertRole, "inert"}};
}

}  // namespace tavoro
