// The history list's rows: six placeholder rows while the controller reads the chats, otherwise
// one row per chat in the controller's order. A delete takes its rows out one by one (the view
// keeps its place); any other change resets the rows.
//
// Chat rows are "zelka_chat_<id>" (`ListRoles::automationId`) with the click zone "delete" over
// the bin (`ListRoles::clickZones`, laid out at the view's width); placeholders are
// "zelka_history_placeholder_<i>" and take no clicks. A row is spoken as "<title>, <age>".
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>

#include "screens/admin/zelka/zelka_models.h"

class QAbstractItemView;

namespace tavoro {

class ZelkaHistoryController;

class ZelkaHistoryListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  static constexpr int placeholderRows = 6;
  static inline const QString deleteZone = QStringLiteral("delete");

  enum Role {
    placeholderRole = Qt::UserRole + 40,  // bool
    titleRole,
    ageRole,  // the relative age, as of now
  };

  explicit ZelkaHistoryListModel(ZelkaHistoryController& controller, bool compact, QObject* parent = nullptr);

  // The view whose width lays out the click zones.
  void setView(QAbstractItemView* view) { _view = view; }
  bool isCompact() const { return _compact; }
  bool showsPlaceholders() const { return _placeholders; }
  // The chat of a chat row; null for a placeholder or an invalid row.
  const ZelkaChatItem* chat(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  void _sync();

  ZelkaHistoryController& _controller;
  bool _compact;
  bool _placeholders = true;
  QList<ZelkaChatItem> _rows;
  QPointer<QAbstractItemView> _view;
};

}  // namespace tavoro
