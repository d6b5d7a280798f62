#include "shared/services/notifications_badge_source.h"

namespace tavoro {

namespace {

class PlaceholderBadgeSource : public NotificationsBadgeSource {
 public:
  int unreadCount() const override { return 0; }
  bool isLoaded() const override { return false; }
  void refreshUnreadCount(QWidget*) override {}
};

QPointer<NotificationsBadgeSource>& installed() {
  static QPointer<NotificationsBadgeSource> source;
  return source;
}

}  // namespace

NotificationsBadgeSource::~NotificationsBadgeSource() = default;

NotificationsBadgeSource* NotificationsBadgeSource::instance() {
  if (installed()) return installed().data();
  static PlaceholderBadgeSource placeholder;
  return &placeholder;
}

void NotificationsBadgeSource::install(NotificationsBadgeSource* source) { installed() = source; }

}  // namespace tavoro
