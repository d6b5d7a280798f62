// The notification bell with its unread badge. It decides once, when created, whether it shows
// (admins, managers and inventory clerks); a role change needs a new button. A press toggles the
// shell's notifications panel where the shell offers one, else opens the notifications page.
#pragma once

#include "shared/services/notifications_badge_source.h"
#include "widgets/shared/app_bar/compact_icon_button.h"

#include <QPointer>

namespace tavoro {

// The red count pill over the bell's top-right corner.
class AppUnreadBadge : public QWidget {
  Q_OBJECT
 public:
  explicit AppUnreadBadge(QWidget* parent = nullptr);
  void setCount(int count);
  int count() const { return _count; }
  // "99+" from 100 on.
  static QString textFor(int count);
  // 0 for one character, else 4.
  static int horizontalPadding(const QString& text);
  QString text() const { return textFor(_count); }
  void setBorderColor(const QColor& color);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int _count = 0;
  QColor _border;
};

class AppNotificationButton : public ChromeSlot {
  Q_OBJECT
 public:
  static inline const QString notificationsPath = QStringLiteral("/pos/notifications");

  explicit AppNotificationButton(QColor iconColor = {}, QWidget* parent = nullptr);

  // The signed-in role is admin, manager or inventory clerk.
  static bool isVisible();

  CompactIconButton* button() const { return _button; }
  AppUnreadBadge* badge() const { return _badge; }
  NotificationsBadgeSource* source() const { return _source; }
  // The badge's border takes the app bar's background (the page background by default).
  void setBarBackground(const QColor& color);

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void render(int count);
  void onPressed();

  CompactIconButton* _button = nullptr;
  AppUnreadBadge* _badge = nullptr;
  QPointer<NotificationsBadgeSource> _source;
  QColor _barBackground;
};

}  // namespace tavoro
