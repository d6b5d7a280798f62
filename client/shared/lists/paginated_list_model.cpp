/*
 * Mirrors a controller's items as model rows, with _count as the number of rows the views have
 * been told of. A row signal from the controller runs a slot that notifies the views and sets
 * _followed; the itemsChanged after it runs _changed, which clears the flag and emits
 * stateChanged. Paging goes the other way: a view calls fetchMore, which starts the controller's
 * loading, and new rows come back through the signals.
 */
#include "shared/lists/paginated_list_model.h"

namespace tavoro {

PaginatedListModelBase::PaginatedListModelBase(PaginatedListControllerBase* controller, QObject* context,
                                               QObject* parent)
    : QAbstractListModel(parent), _controller(controller), _context(context) {
  if (controller) {
    // Items loaded before the model existed count as rows from the start, without waiting for a
    // signal.
    _count = int(controller->itemCount());
    using C = PaginatedListControllerBase;
    connect(controller, &C::itemsReset, this, &PaginatedListModelBase::_reset);
    connect(controller, &C::itemsAppended, this, &PaginatedListModelBase::_appended);
    connect(controller, &C::itemReplaced, this, &PaginatedListModelBase::_replaced);
    connect(controller, &C::itemPrepended, this, &PaginatedListModelBase::_prepended);
    connect(controller, &C::itemsChanged, this, &PaginatedListModelBase::_changed);
    connect(controller, &C::loadingChanged, this, &PaginatedListModelBase::stateChanged);
    connect(controller, &C::errorChanged, this, &PaginatedListModelBase::stateChanged);
    // A controller that goes first leaves an empty list, not rows pointing at nothing.
    connect(controller, &QObject::destroyed, this, [this] {
      // The QPointer already reads null when destroyed is emitted, so only _count still has to
      // drop to zero.
      beginResetModel();
      _count = 0;
      endResetModel();
      emit stateChanged();
    });
  }
}

PaginatedListModelBase::State PaginatedListModelBase::state() const {
  // Rows win over the other states: with 20 rows and a failed page 2 the state stays ready.
  // Loading comes before error, so a retry shows as loading although the old message is still set.
  if (_count > 0) return State::ready;
  if (isLoading()) return State::loading;
  if (errorMessage()) return State::error;
  return State::empty;
}

bool PaginatedListModelBase::isLoading() const { return _controller && _controller->isLoading(); }

bool PaginatedListModelBase::isLoadingMore() const { return _controller && _controller->isLoadingMore(); }

std::optional<QString> PaginatedListModelBase::errorMessage() const {
  return _controller ? _controller->errorMessage() : std::nullopt;
}

bool PaginatedListModelBase::hasMore() const { return _controller && _controller->page() < _controller->lastPage(); }

int PaginatedListModelBase::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : _count; }

bool PaginatedListModelBase::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && _context && hasMore() && !isLoading() && !isLoadingMore();
}

void PaginatedListModelBase::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  _controller->startLoadMore(_context);
}

QHash<int, QByteArray> PaginatedListModelBase::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::automationId, QByteArrayLiteral("automationId"));
  names.insert(ListRoles::clickZones, QByteArrayLiteral("clickZones"));
  // Inserted last, so a list's own name replaces an earlier one for the same role.
  names.insert(listRoleNames());
  return names;
}

void PaginatedListModelBase::rowsLookChanged() {
  if (_count > 0) emit dataChanged(index(0), index(_count - 1));
}

void PaginatedListModelBase::_reset() {
  _followed = true;
  beginResetModel();
  _count = _controller ? int(_controller->itemCount()) : 0;
  endResetModel();
}

void PaginatedListModelBase::_appended(qsizetype first, qsizetype count) {
  // Rows are appended to the rows shown; anything else would be a different list: reset.
  if (first != _count || count < 0) return _reset();
  // Set before the return for an empty page, or _changed would reset the whole view although no
  // row changed.
  _followed = true;
  if (count == 0) return;
  // Qt takes the last row inclusively: with 20 rows shown and 5 appended, rows 20 to 24 are
  // inserted and _count becomes 25.
  beginInsertRows({}, int(first), int(first + count - 1));
  _count = int(first + count);
  endInsertRows();
}

void PaginatedListModelBase::_replaced(qsizetype row) {
  if (row < 0 || row >= _count) return _reset();
  _followed = true;
  const QModelIndex at = index(int(row));
  emit dataChanged(at, at);
}

void PaginatedListModelBase::_prepended() {
  // With 20 rows shown the controller must now hold 21; any other number cannot be told as one
  // inserted row.
  if (_controller && _controller->itemCount() != _count + 1) return _reset();
  _followed = true;
  beginInsertRows({}, 0, 0);
  _count += 1;
  endInsertRows();
}

void PaginatedListModelBase::_changed() {
  // A subclass that changed its items without saying how: show them anew.
  if (!_followed) _reset();
  _followed = false;
  emit stateChanged();
}

}  // namespace tavoro
