#pragma once
// The state of one open subscription page: the subscription read for the route's id, the
// running load and the last error.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/booking_models.h"

namespace tavoro::subscriptions {

// One open page's state: the subscription read for the id, the running load and the last error.
class SubscriptionDetailsController : public QObject {
  Q_OBJECT
 public:
  static inline const QString kNotFound = QStringLiteral("Subscription not found");
  static inline const QString kLoadFailed = QStringLiteral("Failed to load subscription details");

  explicit SubscriptionDetailsController(QString subscriptionId, QObject* parent = nullptr);

  const QString& subscriptionId() const { return _subscriptionId; }
  const std::optional<MemberSubscription>& subscription() const { return _subscription; }
  bool isLoading() const { return _loading; }
  const std::optional<QString>& error() const { return _error; }

  // Binds the context and loads (nothing while a load runs).
  void init(QWidget* context);
  // Reads the subscription again: none answered is "Subscription not found"; a failure (already
  // toasted) is "Failed to load subscription details" and keeps what was shown.
  QCoro::Task<void> load();

 signals:
  void changed();

 private:
  QString _subscriptionId;
  std::optional<MemberSubscription> _subscription;
  bool _loading = false;
  std::optional<QString> _error;
  QPointer<QWidget> _context;
};

}  // namespace tavoro::subscriptions
