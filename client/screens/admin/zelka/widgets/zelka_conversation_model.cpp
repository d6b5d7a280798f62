/*
 * Keeps its own bubble count and typing flag and turns them into list rows, while the bubbles'
 * contents are read from the controller at the moment a view asks. The controller's signals drive
 * every change, and each change to the two fields sits between the matching begin and end calls,
 * so views never see a row count they were not told of. Whatever does not fit a plain append falls
 * back to a full reset.
 */
#include "screens/admin/zelka/widgets/zelka_conversation_model.h"

#include "screens/admin/zelka/widgets/zelka_message_delegate.h"

namespace tavoro {

QString zelkaAttachmentSpokenName(const ZelkaAttachment& attachment) {
  // A title of blanks alone counts as none, so the label is then spoken without a trailing colon.
  const QString title = attachment.title.trimmed();
  const QString label = zelkaAttachmentLook(attachment).label;
  return title.isEmpty() ? label : label + QStringLiteral(": ") + title;
}

ZelkaConversationModel::ZelkaConversationModel(ZelkaChatController& controller, QObject* parent)
    : QAbstractListModel(parent), _controller(&controller) {
  _count = int(controller.messages().size());
  _typing = controller.isSending();
  connect(&controller, &ZelkaChatController::messagesReset, this, &ZelkaConversationModel::_reset);
  connect(&controller, &ZelkaChatController::messageAppended, this, &ZelkaConversationModel::_appended);
  connect(&controller, &ZelkaChatController::isSendingChanged, this, &ZelkaConversationModel::_sending);
  // By the time this signal comes the controller's own part is already destroyed, so the fields
  // are emptied here without asking it for anything.
  connect(&controller, &QObject::destroyed, this, [this] {
    beginResetModel();
    _count = 0;
    _typing = false;
    endResetModel();
  });
}

void ZelkaConversationModel::_reset() {
  beginResetModel();
  _count = _controller ? int(_controller->messages().size()) : 0;
  _typing = _controller && _controller->isSending();
  endResetModel();
}

// With 3 bubbles and the typing row at 3, an append of row 3 inserts before that row, which moves
// to 4 as the count becomes 4.
void ZelkaConversationModel::_appended(int row) {
  // One bubble at the end of what is shown; anything else means the rows no longer match.
  if (!_controller || row != _count || row >= _controller->messages().size()) {
    _reset();
    return;
  }
  beginInsertRows({}, row, row);
  ++_count;
  endInsertRows();
}

void ZelkaConversationModel::_sending(bool sending) {
  // A repeated signal must stop here: it would announce a second typing row, or remove one that is
  // not there.
  if (sending == _typing) return;
  if (sending) {
    beginInsertRows({}, _count, _count);
    _typing = true;
    endInsertRows();
  } else {
    beginRemoveRows({}, _count, _count);
    _typing = false;
    endRemoveRows();
  }
}

int ZelkaConversationModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : _count + (_typing ? 1 : 0);
}

// Both bounds are needed, since the controller's list can already be shorter than the count shown
// here. The pointer leads into the controller's messages, so use it before they change.
const ZelkaUiMessage* ZelkaConversationModel::message(int row) const {
  if (!_controller || row < 0 || row >= _count || row >= _controller->messages().size()) return nullptr;
  return &_controller->messages()[row];
}

QVariant ZelkaConversationModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const int row = index.row();
  if (isTyping(row)) {
    switch (role) {
      case ListRoles::automationId: return QStringLiteral("zelka_typing");
      case Qt::AccessibleTextRole: return QStringLiteral("ZELKA is typing");
      case isTypingRole: return true;
      default: return {};
    }
  }
  const ZelkaUiMessage* bubble = message(row);
  if (!bubble) return {};
  switch (role) {
    case ListRoles::automationId: return QStringLiteral("zelka_message_%1").arg(row);
    case ListRoles::clickZones:
      // Without a zone source, as before `setClickZones` is called, a row with cards reports no
      // zones either.
      if (bubble->attachments.isEmpty() || !_zones) return {};
      return _zones(row);
    case Qt::DisplayRole:
    case textRole: return bubble->text;
    case Qt::AccessibleTextRole: {
      // The cards stand above the bubble: they are read first, as painted.
      QStringList parts{bubble->isUser ? QStringLiteral("You") : QStringLiteral("ZELKA")};
      for (const ZelkaAttachment& attachment : bubble->attachments) parts << zelkaAttachmentSpokenName(attachment);
      parts << bubble->text;
      return parts.join(QStringLiteral(", "));
    }
    case isUserRole: return bubble->isUser;
    case isTypingRole: return false;
    case attachmentCountRole: return int(bubble->attachments.size());
    default: return {};
  }
}

QHash<int, QByteArray> ZelkaConversationModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::automationId, QByteArrayLiteral("automationId"));
  names.insert(ListRoles::clickZones, QByteArrayLiteral("zones"));
  names.insert(textRole, QByteArrayLiteral("text"));
  names.insert(isUserRole, QByteArrayLiteral("isUser"));
  names.insert(isTypingRole, QByteArrayLiteral("isTyping"));
  names.insert(attachmentCountRole, QByteArrayLiteral("attachmentCount"));
  return names;
}

Qt::ItemFlags ZelkaConversationModel::flags(const QModelIndex& index) const {
  // Rows are shown, not chosen: only the cards inside act.
  return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

}  // namespace tavoro
