#pragma once
// Everything of one notice below the app bar, one scrolling column at most 1,200 px wide: the
// header card, a small spinner while the full notice loads, one card per display block, the
// follow-up buttons of the notice's kind, the "Ask Zelka about this" card and, for critical stock,
// the flagged products. The details page shows it; the side panel can reuse it. It only shows:
// the follow-ups and chips push their routes, nothing here calls the server.
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "screens/admin/notifications/notifications_models.h"

class QScrollArea;
class QVBoxLayout;

namespace tavoro {

// One display block as a section card: metric tiles, or item rows with their own tiles.
class NotificationMetricsCard : public QWidget {
  Q_OBJECT
 public:
  explicit NotificationMetricsCard(const NotificationDisplayBlock& block, QWidget* parent = nullptr);

  static constexpr int kTileMinWidth = 130;
};

// The three questions about the notice that open the assistant chat.
class AskZelkaCard : public QWidget {
  Q_OBJECT
 public:
  explicit AskZelkaCard(const AppNotification& notification, QWidget* parent = nullptr);

  // The chips' labels and the questions they send, in their order.
  static const QList<std::pair<QString, QString>>& questions();
  // "/pos/zelka/chat" with "notificationId", "notificationTitle", "notificationCategory", "title"
  // (the empty ones left out) and "ask", in that order.
  static QString chatLocation(const AppNotification& notification, const QString& ask);
};

// Asks "Delete notification" over `context` (the details page's and the panel's delete); true only
// for "Proceed".
QCoro::Task<bool> askToDeleteNotification(QWidget* context);

class NotificationDetailBody : public QWidget {
  Q_OBJECT
 public:
  NotificationDetailBody(const AppNotification& notification, bool loading, QWidget* parent = nullptr);

  static constexpr int kMaxWidth = 1200;
  static constexpr int kFigureWidth = 112;
  static constexpr int kSupplierFigureWidth = 160;

  // Shows `notification` (rebuilding the column) and the loading spinner while `loading`.
  void setNotification(const AppNotification& notification, bool loading);

  // "/pos/bookings/" + the booking id as one encoded path segment.
  static QString bookingLocation(const QString& bookingId);

 private:
  void _rebuild();

  AppNotification _notification;
  bool _loading = false;
  QScrollArea* _scroll = nullptr;
};

}  // namespace tavoro
