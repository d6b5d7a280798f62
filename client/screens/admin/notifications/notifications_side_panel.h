#pragma once
// The notifications panel the shell docks at the right edge with desktop chrome (380 px, a thin
// border on its left). The shell builds it at zero width while closed, so it loads the inbox as
// soon as the shell shows. List mode: the badge, "Notifications" over "N unread" or "All caught
// up", "Mark all read" while something is unread, and "Close" through the nearest shell scope;
// the shared notice list below. Opening a notice shows it in the panel at once (the list's row),
// marks it read and loads the full notice in its place; detail mode has "Back to notifications",
// "Details", "Delete" (asked first) and "Close", and stays while the panel is closed and
// reopened. The panel never navigates; follow-ups in the details push their own routes.
#include <QFrame>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/notifications/notifications_models.h"

class QLabel;
class QStackedWidget;

namespace tavoro {

class CompactIconButton;
class NotificationDetailBody;
class NotificationsController;
class NotificationsList;

class NotificationsSidePanel : public QFrame {
  Q_OBJECT
 public:
  static constexpr int panelWidth = 380;
  static constexpr int headerHeight = 56;

  explicit NotificationsSidePanel(QWidget* parent = nullptr);

  // The notice shown in detail; none while the list shows.
  const std::optional<AppNotification>& shownNotification() const { return _shown; }
  bool isDetailLoading() const { return _detailLoading; }
  NotificationsList* list() const { return _list; }
  NotificationDetailBody* detailBody() const { return _detailBody; }

  // Shows `notification` in the panel and loads its full notice (the list's open routine).
  void openNotification(const AppNotification& notification);
  // Back to the list.
  void showList();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QCoro::Task<void> _openNotification(AppNotification notification);
  QCoro::Task<void> _delete();
  void _start();
  void _sync();
  void _syncCount();
  void _syncClose();
  void _applyTheme();

  NotificationsController& _controller;
  std::optional<AppNotification> _shown;
  bool _detailLoading = false;
  bool _deleting = false;
  // Which opening owns the detail loading: a later one (or going back) voids an earlier answer.
  quint64 _openSeq = 0;
  QLabel* _badge = nullptr;
  QWidget* _listTitles = nullptr;
  QLabel* _title = nullptr;
  QLabel* _subtitle = nullptr;
  QLabel* _detailTitle = nullptr;
  CompactIconButton* _markAll = nullptr;
  CompactIconButton* _back = nullptr;
  CompactIconButton* _deleteButton = nullptr;
  CompactIconButton* _close = nullptr;
  QWidget* _rule = nullptr;
  QStackedWidget* _stack = nullptr;
  NotificationsList* _list = nullptr;
  NotificationDetailBody* _detailBody = nullptr;
};

}  // namespace tavoro
