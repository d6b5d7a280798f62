// The conversation as list rows: one row per bubble of a controller's `messages`, oldest first,
// and while a reply is awaited one typing row after the last. It follows the controller change by
// change: a replaced conversation resets, a new bubble inserts its row (before the typing row),
// the typing row is inserted and removed as `isSending` turns. A controller that goes leaves an
// empty model.
//
// Row ids for automation: "zelka_message_<i>" and "zelka_typing"; a bubble's attachment cards are
// the click zones "attachment_<i>", which the list fills in from its delegate's layouts.
#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QVariantMap>

#include <functional>

#include "screens/admin/zelka/zelka_chat_controller.h"
#include "shared/lists/paginated_list_model.h"

namespace tavoro {

// What a screen reader hears for an attachment card: its label and title ("Insight: Sales rose").
QString zelkaAttachmentSpokenName(const ZelkaAttachment& attachment);

class ZelkaConversationModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    textRole = ListRoles::firstListRole,
    isUserRole,
    isTypingRole,
    attachmentCountRole,
  };
  // A row's click zones (name → rect in the row), from the view that lays the rows out.
  using ZoneSource = std::function<QVariantMap(int row)>;

  explicit ZelkaConversationModel(ZelkaChatController& controller, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The bubble of a message row; null for the typing row and out of range.
  const ZelkaUiMessage* message(int row) const;
  bool isTyping(int row) const { return _typing && row == _count; }
  // The typing row, or -1 while no reply is awaited.
  int typingRow() const { return _typing ? _count : -1; }
  void setClickZones(ZoneSource source) { _zones = std::move(source); }
  ZelkaChatController* controller() const { return _controller; }

 private:
  void _reset();
  void _appended(int row);
  void _sending(bool sending);

  QPointer<ZelkaChatController> _controller;
  int _count = 0;  // the bubbles shown as rows
  bool _typing = false;
  ZoneSource _zones;
};

}  // namespace tavoro
