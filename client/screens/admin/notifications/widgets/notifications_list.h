#pragma once
// The inbox's list, shared by the inbox page and the side panel: the tabs "All", "Unread" and
// "Attention" (the controller's filter), then six placeholder rows while the first page loads,
// the filter's empty view when there is no notice (it scrolls but cannot be pulled), or the rows
// with their day headers in one painted list at most 1,200 px wide, pulled down to reload. Within
// 240 px of the end the next page is asked for; an 18 px spinner row shows while it loads.
//
// In the full view the rows are dense and a click opens a notice through the host's callback. On
// narrower views the rows are roomier and a drag from a row's end deletes the notice at once
// (`remove`, no question asked); a tap opens it. Rows are "notification-<id>".
#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

#include "screens/admin/notifications/notifications_models.h"
#include "screens/admin/notifications/widgets/notification_tile.h"

class QListView;
class QScrollArea;
class QLabel;
class QVariantAnimation;

namespace tavoro {

class CategoryTabBar;
class NotificationsController;
class NotificationsListModel;
class PullToRefresh;

// Paints the list's rows (notices, day headers, placeholders, the spinner row). A notice's layout
// (its texts broken into lines) is kept per row and width until the model changes, so scrolling
// repaints without shaping the texts again.
class NotificationTileDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit NotificationTileDelegate(NotificationsListModel& model, QObject* parent = nullptr);
  void setDense(bool dense) {
    if (dense != _dense) _layouts.clear();
    _dense = dense;
  }
  // Drops the kept layouts (the rows, fonts or theme changed).
  void forget() { _layouts.clear(); }
  bool isDense() const { return _dense; }
  void setSpinnerAngle(qreal angle) { _angle = angle; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const NotificationTileLayout* _layout(int row, int width) const;

  NotificationsListModel& _model;
  mutable QHash<quint64, NotificationTileLayout> _layouts;
  bool _dense = true;
  qreal _angle = 0;
};

class NotificationsList : public QWidget {
  Q_OBJECT
 public:
  static constexpr int maxListWidth = 1200;
  static constexpr int loadMoreDistance = 240;
  using OnOpen = std::function<void(const AppNotification&)>;

  NotificationsList(NotificationsController& controller, OnOpen onOpen, QWidget* parent = nullptr);

  enum class Shown { rows, empty };
  Shown shown() const;
  // The painted list (a swipe list off the full view); rebuilt when the view mode changes.
  QListView* listView() const { return _view; }
  NotificationsListModel* model() const { return _model; }
  CategoryTabBar* tabs() const { return _tabs; }
  PullToRefresh* pullToRefresh() const { return _pull; }
  bool isDense() const { return _delegate->isDense(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  CategoryTabBar* _makeTabs();
  void _applyTheme(bool remakeTabs);
  void _syncMode();
  void _makeView(bool swipe);
  void _syncState();
  void _checkLoadMore();
  void _open(int row);

  NotificationsController& _controller;
  OnOpen _onOpen;
  NotificationsListModel* _model;
  NotificationTileDelegate* _delegate;
  CategoryTabBar* _tabs = nullptr;
  QWidget* _holder;
  QPointer<QListView> _view;
  PullToRefresh* _pull = nullptr;
  bool _swipe = false;
  QScrollArea* _empty;
  QLabel* _emptyBell;
  QLabel* _emptyTitle;
  QLabel* _emptyText;
  QVariantAnimation* _spin;
};

}  // namespace tavoro
