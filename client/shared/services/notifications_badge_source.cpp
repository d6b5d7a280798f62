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

NotificationsBadgeSource::Creator& creator() {
  static NotificationsBadgeSource::Creator make;
  return make;
}

}  // namespace

NotificationsBadgeSource::~NotificationsBadgeSource() = default;

NotificationsBadgeSource* NotificationsBadgeSource::instance() {
  if (installed()) return installed().data();
  if (creator()) {
    if (NotificationsBadgeSource* made = creator()()) {
      if (!installed()) installed() = made;
      return installed().data();
    }
  }
  static PlaceholderBadgeSource placeholder;
  return &placeholder;
}

void NotificationsBadgeSource::install(NotificationsBadgeSource* source) { installed() = source; }

void NotificationsBadgeSource::uninstall(NotificationsBadgeSource* source) {
  if (installed() == source) installed() = nullptr;
}

void NotificationsBadgeSource::setCreator(Creator make) { creator() = std::move(make); }

}  // namespace tavoro
