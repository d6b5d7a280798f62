// A paged list controller as a Qt list model, for a QListView / QTableView with a delegate that
// paints the rows. The model follows the controller row by row (a page appended inserts rows, a
// refresh resets), `canFetchMore` / `fetchMore` ask for the next page when the view reaches the
// end, and the list's loading, error and empty states are read from here.
//
//   class OrdersModel : public PaginatedListModel<Order> {
//     using PaginatedListModel::PaginatedListModel;
//     QString automationId(const Order& o, int row) const override { return "orders_row_" + ...; }
//     QVariant rowData(const Order& o, int row, int role) const override { ... }
//   };
//
// Every row answers its automation id for `ListRoles::automationId` (the end-to-end driver's
// `clickItem` finds painted rows by it). Qt::AccessibleTextRole, what a screen reader speaks for
// the row, is the list's own human text ("Mineral Water, ₱ 25.00, 12 in stock", answered by
// `rowData`), or the row's display text where the list gives none.
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <optional>

#include "shared/lists/paginated_list_controller.h"

namespace tavoro {

namespace ListRoles {
// The row's automation id ("x_row_<i>" or "x_card_<id>", as the list names it).
inline constexpr int automationId = Qt::UserRole + 1;
// Where a painted row has click zones (a button painted in a card): a QVariantMap of zone name
// to QRect, relative to the item's rect. A row without zones answers nothing and is clicked in
// its centre.
inline constexpr int clickZones = Qt::UserRole + 2;
// The controls painted in a row (a card's buttons), for a screen reader: a QVariantList of
// QVariantMap {"zone": the click zone's name, "name": what the control is called ("Delete
// Acme")}, in reading order. The kit's painted lists hand each one out as a button under its row,
// whose press does what a click on the zone does (`PaintedListKeys::activateZone`).
inline constexpr int accessibleControls = Qt::UserRole + 8;
// A list's own roles start here.
inline constexpr int firstListRole = Qt::UserRole + 16;
}  // namespace ListRoles

class PaginatedListModelBase : public QAbstractListModel {
  Q_OBJECT

 public:
  // What the view shows instead of (or beside) the rows.
  enum class State {
    loading,  // the first page is being fetched and no row is there yet
    error,    // no row, and the last page could not be read (`errorMessage`)
    empty,    // no row, nothing loading, no error
    ready,    // rows to show (a later page may be loading: `isLoadingMore`)
  };
  Q_ENUM(State)

  // `context` is the object requests are made for (the screen); with it gone, nothing is
  // fetched any more.
  PaginatedListModelBase(PaginatedListControllerBase* controller, QObject* context,
                         QObject* parent = nullptr);

  State state() const;
  bool isLoading() const;
  bool isLoadingMore() const;
  std::optional<QString> errorMessage() const;
  // A later page exists on the server.
  bool hasMore() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  // `state()`, a loading flag or the error changed.
  void stateChanged();

 protected:
  // The list's own role names (from ListRoles::firstListRole on).
  virtual QHash<int, QByteArray> listRoleNames() const { return {}; }
  // Rows whose look depends on something beside their item changed: views repaint them.
  void rowsLookChanged();

 private:
  void _reset();
  void _appended(qsizetype first, qsizetype count);
  void _replaced(qsizetype row);
  void _prepended();
  void _changed();

  QPointer<PaginatedListControllerBase> _controller;
  QPointer<QObject> _context;
  int _count = 0;
  // Set by a row-by-row signal; an `itemsChanged` without one resets the model.
  bool _followed = false;
};

template <typename T>
class PaginatedListModel : public PaginatedListModelBase {
 public:
  PaginatedListModel(PaginatedListController<T>* controller, QObject* context, QObject* parent = nullptr)
      : PaginatedListModelBase(controller, context, parent), _list(controller) {}

  // The item of a row; null outside the list.
  const T* itemAt(int row) const {
    if (!_list || row < 0 || row >= rowCount() || row >= _list->items().size()) return nullptr;
    return &_list->items().at(row);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    const T* item = index.isValid() ? itemAt(index.row()) : nullptr;
    if (!item) return {};
    if (role == ListRoles::automationId) return automationId(*item, index.row());
    if (role == Qt::AccessibleTextRole) {
      const QVariant text = rowData(*item, index.row(), role);
      return text.isValid() ? text : rowData(*item, index.row(), Qt::DisplayRole);
    }
    if (role == ListRoles::clickZones) {
      const QVariantMap zones = clickZones(*item, index.row());
      return zones.isEmpty() ? QVariant() : QVariant(zones);
    }
    return rowData(*item, index.row(), role);
  }

 protected:
  virtual QString automationId(const T& item, int row) const = 0;
  // The row's value for one of the list's roles (or Qt::DisplayRole); an invalid QVariant for a
  // role the list does not have.
  virtual QVariant rowData(const T& item, int row, int role) const = 0;
  virtual QVariantMap clickZones(const T&, int) const { return {}; }

 private:
  QPointer<PaginatedListController<T>> _list;
};

}  // namespace tavoro
