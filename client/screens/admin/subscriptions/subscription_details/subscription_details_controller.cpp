#include "screens/admin/subscriptions/subscription_details/subscription_details_controller.h"

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/subscriptions/subscriptions_api.h"

namespace tavoro::subscriptions {

SubscriptionDetailsController::SubscriptionDetailsController(QString subscriptionId, QObject* parent)
    : QObject(parent), _subscriptionId(std::move(subscriptionId)) {}

void SubscriptionDetailsController::init(QWidget* context) {
  _context = context;
  runDetached(load(), QStringLiteral("loading a subscription"));
}

QCoro::Task<void> SubscriptionDetailsController::load() {
  QPointer<SubscriptionDetailsController> self{this};
  if (!_context || _loading) co_return;
  _loading = true;
  _error.reset();
  emit changed();
  std::optional<MemberSubscription> loaded;
  bool failed = false;
  try {
    QPointer<QObject> context{_context.data()};
    const QString id = _subscriptionId;
    loaded = co_await SubscriptionsApi::getSubscriptionById(context, id);
  } catch (...) {
    // The request has toasted the server's message.
    logCaught(QStringLiteral("SubscriptionDetailsController::load"));
    failed = true;
  }
  if (!self) co_return;
  if (failed) {
    _error = kLoadFailed;
  } else {
    _subscription = std::move(loaded);
    if (!_subscription) _error = kNotFound;
  }
  _loading = false;
  emit changed();
}

}  // namespace tavoro::subscriptions
