// The list of the user's stored assistant chats, on the history page and in the side panel's
// history mode (`compact`: denser rows). It owns its controller and reads the chats as soon as it
// is made, so a list made afresh always shows the server's chats of that moment.
//
// While the chats are read: six placeholder rows under the skeleton shimmer. No chats because the
// read failed: the failure ("zelka_history_error", its message "zelka_history_error_text") with
// "Retry" ("zelka_history_retry"), never the empty state. No chats: the empty state
// ("zelka_history_empty"), a large sparkle over "No chat history yet", both in the secondary text
// colour. Otherwise one painted row per chat ("zelka_history_list"; rows
// "zelka_chat_<id>" with the click zone "delete", see ZelkaHistoryListModel). Both the rows and
// the empty state can be pulled down to read the list again; the placeholders show meanwhile.
//
// A click on a row chooses the chat (`onSelect`); a click on its bin, or Delete on the current
// row, asks "Delete Chat" first and deletes only on "Proceed".
#pragma once

#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "screens/admin/zelka/zelka_models.h"

class QLabel;
class QScrollArea;
class QTimer;

namespace tavoro {

class PullToRefresh;
class SkeletonShimmer;
class ZelkaHistoryController;
class ZelkaHistoryListModel;

// The rows' view: tells a click on a row from one on its bin and from a pull, and which row's bin
// the pointer is over.
class ZelkaHistoryListView : public QListView {
  Q_OBJECT
 public:
  explicit ZelkaHistoryListView(QWidget* parent = nullptr);

  // The row whose bin the pointer is over (invalid when none).
  QModelIndex hoveredBin() const { return _hoveredBin; }

 signals:
  void rowChosen(const QModelIndex& index);
  void deleteChosen(const QModelIndex& index);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  bool _onBin(const QModelIndex& index, const QPoint& pos) const;
  void _setHoveredBin(const QModelIndex& index);

  QPoint _pressAt;
  bool _dragged = false;
  QPersistentModelIndex _pressed;
  QPersistentModelIndex _hoveredBin;
};

class ZelkaChatTileDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  ZelkaChatTileDelegate(bool compact, SkeletonShimmer* shimmer, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  bool _compact;
  SkeletonShimmer* _shimmer;
};

class ZelkaHistoryList : public QWidget {
  Q_OBJECT
 public:
  using OnSelect = std::function<void(const ZelkaChatItem&)>;
  static inline const QString kEmptyText = QStringLiteral("No chat history yet");
  static inline const QString kDeleteTitle = QStringLiteral("Delete Chat");

  ZelkaHistoryList(OnSelect onSelect, bool compact, QWidget* parent = nullptr);

  // Reads the chats again (the page's refresh action); a failure reaches the awaiter after the
  // REST client's toast.
  QCoro::Task<void> reload();

  enum class Shown { placeholders, error, empty, rows };
  Shown shown() const;
  bool isCompact() const { return _compact; }
  QListView* listView() const { return _view; }
  ZelkaHistoryListModel* model() const { return _model; }
  ZelkaHistoryController* controller() const { return _controller; }
  QScrollArea* emptyState() const { return _empty; }
  QWidget* errorState() const { return _error; }
  PullToRefresh* pullToRefresh() const { return _pull; }
  SkeletonShimmer* shimmer() const { return _shimmer; }

  // `Delete "<title>"? This cannot be undone.`
  static QString deleteMessage(const QString& title);

  // Asks first; deletes on "Proceed" while the list is still there.
  QCoro::Task<void> _deleteChat(ZelkaChatItem chat);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void _syncState();
  void _applyTheme();
  void _choose(const QModelIndex& index);
  void _askDelete(const QModelIndex& index);

  OnSelect _onSelect;
  bool _compact;
  ZelkaHistoryController* _controller;
  ZelkaHistoryListModel* _model;
  SkeletonShimmer* _shimmer;
  ZelkaHistoryListView* _view;
  PullToRefresh* _pull;
  QScrollArea* _empty;
  QWidget* _error;
  QLabel* _errorText;
  QLabel* _emptyIcon;
  QLabel* _emptyText;
  QTimer* _ages;
};

}  // namespace tavoro
