/*
 * Turns the controller's notices into the flat rows of a list: day headers between the notices,
 * placeholders during the first load and a spinner at the end. _build derives all rows from the
 * controller's current state. A reset of the notices replaces them whole, while the other changes
 * go through _sync, which reports just the stretch that differs. Rows hold an index into the
 * controller's list instead of the notice itself, so notice() looks it up at each call.
 */
#include "screens/admin/notifications/widgets/notifications_list_model.h"

#include "screens/admin/notifications/notification_rules.h"
#include "screens/admin/notifications/notifications_controller.h"
#include "shared/lists/paginated_list_model.h"

namespace tavoro {

NotificationsListModel::NotificationsListModel(NotificationsController& controller, QObject* parent)
    : QAbstractListModel(parent), _controller(controller) {
  // No view can be attached yet, so the first rows are set without any model signal.
  _rows = _build();
  connect(&controller, &NotificationsController::notificationsReset, this, &NotificationsListModel::_reset);
  connect(&controller, &NotificationsController::notificationsAppended, this, &NotificationsListModel::_sync);
  connect(&controller, &NotificationsController::notificationRemoved, this, &NotificationsListModel::_sync);
  connect(&controller, &NotificationsController::loadingChanged, this, &NotificationsListModel::_sync);
  connect(&controller, &NotificationsController::loadingMoreChanged, this, &NotificationsListModel::_sync);
  // The signal carries an index in the controller's list, not a row. Headers shift the two apart:
  // notice 0 is at row 1, below its day header.
  connect(&controller, &NotificationsController::notificationChanged, this, [this](int index) {
    const int row = rowOfNotice(index);
    if (row >= 0) emit dataChanged(this->index(row), this->index(row));
  });
}

// Two notices of one day and one of another give five rows: header, notice, notice, header,
// notice, with the indexes -1, 0, 1, -1 and 2.
QList<NotificationsListModel::Row> NotificationsListModel::_build() const {
  const QList<AppNotification>& notices = _controller.notifications();
  QList<Row> rows;
  if (notices.isEmpty()) {
    // Placeholders stand in only while there are no notices, so a reload keeps the rows it already
    // has. With nothing loading the list stays empty, which NotificationsList shows as its empty
    // view.
    if (_controller.loading()) {
      for (int i = 0; i < placeholderRows; ++i) rows << Row{Kind::placeholder, {}, i, -1};
    }
    return rows;
  }
  QString previous;
  for (int i = 0; i < notices.size(); ++i) {
    const QString label = NotificationsUtil::dayLabel(notices[i].createdAt);
    // Compares with the notice just before, so a day gets a single header only if its notices lie
    // next to each other in the controller's list.
    if (i == 0 || label != previous) rows << Row{Kind::dayHeader, label, 0, -1};
    previous = label;
    rows << Row{Kind::notice, {}, notices[i].id, i};
  }
  // Has to stay the last row: NotificationsList looks for the spinner there when it repaints it.
  if (_controller.loadingMore()) rows << Row{Kind::spinner, {}, 0, -1};
  return rows;
}

void NotificationsListModel::_reset() {
  beginResetModel();
  _rows = _build();
  endResetModel();
}

// Compares old and new rows from both ends and replaces the middle. When a page arrives, header,
// notice, spinner may become header, notice, notice, header, notice: the head is 2 and the tail 0,
// so one row is removed and three are inserted. Rows outside the middle are not reported, so views
// keep their place.
void NotificationsListModel::_sync() {
  QList<Row> next = _build();
  qsizetype head = 0;
  while (head < _rows.size() && head < next.size() && _rows[head] == next[head]) ++head;
  qsizetype tail = 0;
  // The tail stops where the head ended, so no row is counted twice and neither middle can become
  // negative.
  while (tail < _rows.size() - head && tail < next.size() - head &&
         _rows[_rows.size() - 1 - tail] == next[next.size() - 1 - tail]) {
    ++tail;
  }
  const qsizetype oldMiddle = _rows.size() - head - tail;
  const qsizetype newMiddle = next.size() - head - tail;
  if (oldMiddle > 0) {
    // The last row is inclusive: head 2 with one old row gives 2 to 2. An empty middle must be
    // skipped, as it would give a last row before the first.
    beginRemoveRows({}, int(head), int(head + oldMiddle - 1));
    _rows.remove(head, oldMiddle);
    endRemoveRows();
  }
  if (newMiddle > 0) {
    beginInsertRows({}, int(head), int(head + newMiddle - 1));
    for (qsizetype i = 0; i < newMiddle; ++i) _rows.insert(head + i, next[head + i]);
    endInsertRows();
  }
  // The unchanged rows may sit at other indexes of the controller's list now.
  _rows = std::move(next);
}

int NotificationsListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(_rows.size());
}

// A row out of range is reported as the spinner, so a caller asking about it does not go on to
// look for a notice.
NotificationsListModel::Kind NotificationsListModel::kind(int row) const {
  return row >= 0 && row < _rows.size() ? _rows[row].kind : Kind::spinner;
}

// The pointer leads into the controller's list and holds until that list changes. The index is
// checked as well as the row, because the controller's list may already be shorter while the rows
// are still the old ones.
const AppNotification* NotificationsListModel::notice(int row) const {
  if (row < 0 || row >= _rows.size() || _rows[row].kind != Kind::notice) return nullptr;
  const QList<AppNotification>& notices = _controller.notifications();
  const int index = _rows[row].index;
  return index >= 0 && index < notices.size() ? &notices[index] : nullptr;
}

int NotificationsListModel::rowOfNotice(int index) const {
  for (int row = 0; row < _rows.size(); ++row) {
    if (_rows[row].kind == Kind::notice && _rows[row].index == index) return row;
  }
  return -1;
}

// Notices are enabled but not selectable, so a click leaves no selection behind. The other rows
// carry no flags at all.
Qt::ItemFlags NotificationsListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return kind(index.row()) == Kind::notice ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant NotificationsListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= _rows.size()) return {};
  const Row& row = _rows[index.row()];
  switch (role) {
    case kindRole: return int(row.kind);
    case labelRole: return row.label;
    case noticeIndexRole: return row.index;
    default: break;
  }
  const AppNotification* shown = notice(index.row());
  if (role == ListRoles::automationId) {
    switch (row.kind) {
      case Kind::notice: return QStringLiteral("notification-%1").arg(row.id);
      case Kind::dayHeader: return QStringLiteral("notifications_day_%1").arg(row.label);
      case Kind::placeholder: return QStringLiteral("notifications_placeholder_%1").arg(row.id);
      case Kind::spinner: return QStringLiteral("notifications_more_spinner");
    }
  }
  // Painted rows have no text widgets, so this is where a screen reader gets a notice's words.
  // Placeholders and the spinner have neither label nor notice and give nothing.
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    if (row.kind == Kind::dayHeader) return row.label;
    if (!shown) return {};
    QStringList parts{shown->title};
    if (!shown->isRead) parts.prepend(QStringLiteral("Unread"));
    parts << shown->message << NotificationsUtil::timeAgo(shown->createdAt);
    // Drops empty parts: an unread "Low stock" without a message reads "Unread, Low stock" and
    // then the age, without a doubled comma.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
  }
  return {};
}

}  // namespace tavoro
