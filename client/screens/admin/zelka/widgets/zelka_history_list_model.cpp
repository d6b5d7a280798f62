/*
 * Copies the controller's chats into list rows and signals each change as row removals or as a
 * full reset. Both controller signals end in `_sync`, which compares the new state with the copy
 * in `_rows` and `_placeholders` and then updates that copy. `rowCount`, `data` and `flags` answer
 * from the copy and not from the controller, so a view sees no change before it has been
 * signalled.
 */
#include "screens/admin/zelka/widgets/zelka_history_list_model.h"

#include <QAbstractItemView>

#include "screens/admin/zelka/widgets/zelka_chat_tile.h"
#include "screens/admin/zelka/zelka_history_controller.h"
#include "screens/admin/zelka/zelka_rules.h"
#include "shared/lists/paginated_list_model.h"

namespace tavoro {

namespace {

// A new title or time counts as another chat, so an edited chat isn't taken as kept and `_sync`
// goes on to the reset, which shows the edit.
bool zhistSameChat(const ZelkaChatItem& a, const ZelkaChatItem& b) {
  return a.id == b.id && a.title == b.title && a.updatedAt == b.updatedAt;
}

}  // namespace

ZelkaHistoryListModel::ZelkaHistoryListModel(ZelkaHistoryController& controller, bool compact, QObject* parent)
    : QAbstractListModel(parent), _controller(controller), _compact(compact) {
  // Takes the present state, since a read may have begun before the signals below are connected.
  _placeholders = controller.isLoading();
  _rows = controller.chats();
  connect(&controller, &ZelkaHistoryController::isLoadingChanged, this, &ZelkaHistoryListModel::_sync);
  connect(&controller, &ZelkaHistoryController::chatsChanged, this, &ZelkaHistoryListModel::_sync);
}

void ZelkaHistoryListModel::_sync() {
  const bool placeholders = _controller.isLoading();
  const QList<ZelkaChatItem>& chats = _controller.chats();
  if (placeholders == _placeholders && !placeholders) {
    // Chats only taken out (a delete): remove those rows and keep the rest where they are.
    int kept = 0;
    QList<int> gone;
    // Walks both lists in step: rows A B C D against chats A C D keep three and put row 1 in
    // `gone`. Chats N A B against rows A B match nothing, so `kept` falls short of the count and
    // the rows are reset.
    for (int row = 0; row < _rows.size(); ++row) {
      if (kept < chats.size() && zhistSameChat(_rows[row], chats[kept])) ++kept;
      else gone << row;
    }
    if (kept == chats.size()) {
      // From the last row up, so that a removal doesn't shift the rows still to be taken out.
      for (auto it = gone.crbegin(); it != gone.crend(); ++it) {
        beginRemoveRows({}, *it, *it);
        _rows.removeAt(*it);
        endRemoveRows();
      }
      return;
    }
  }
  if (placeholders == _placeholders && placeholders) {
    _rows = chats;  // shown once the read ends
    return;
  }
  beginResetModel();
  _placeholders = placeholders;
  _rows = chats;
  endResetModel();
}

// The pointer aims into `_rows` and holds only until the next `_sync`.
const ZelkaChatItem* ZelkaHistoryListModel::chat(int row) const {
  if (_placeholders || row < 0 || row >= _rows.size()) return nullptr;
  return &_rows[row];
}

int ZelkaHistoryListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return _placeholders ? placeholderRows : int(_rows.size());
}

QVariant ZelkaHistoryListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (_placeholders) {
    if (role == placeholderRole) return true;
    if (role == ListRoles::automationId) return QStringLiteral("zelka_history_placeholder_%1").arg(index.row());
    return {};
  }
  const ZelkaChatItem& item = _rows[index.row()];
  switch (role) {
    case placeholderRole: return false;
    case Qt::DisplayRole:
    case titleRole: return item.title;
    case ageRole: return formatZelkaChatRelativeDate(item.updatedAt);
    case Qt::AccessibleTextRole:
      return QStringList{item.title, formatZelkaChatRelativeDate(item.updatedAt)}.join(QStringLiteral(", "));
    case ListRoles::automationId: return QStringLiteral("zelka_chat_") + item.id;
    case ListRoles::clickZones: {
      // Without a view, or before it has a width, there is no zone to report.
      const int width = _view ? _view->viewport()->width() : 0;
      if (width <= 0) return {};
      const ZelkaChatTileLayout tile = ZelkaChatTile::layout(width, _compact);
      return QVariantMap{{deleteZone, tile.binZone.toAlignedRect()}};
    }
    default: return {};
  }
}

Qt::ItemFlags ZelkaHistoryListModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || _placeholders) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled;
}

QHash<int, QByteArray> ZelkaHistoryListModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::automationId, QByteArrayLiteral("automationId"));
  names.insert(ListRoles::clickZones, QByteArrayLiteral("zones"));
  names.insert(placeholderRole, QByteArrayLiteral("placeholder"));
  names.insert(titleRole, QByteArrayLiteral("title"));
  names.insert(ageRole, QByteArrayLiteral("age"));
  return names;
}

}  // namespace tavoro
