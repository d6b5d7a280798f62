#include "shared/storage/welcome_storage.h"

#include "app/storage/preferences.h"

namespace tavoro {

bool WelcomeStorage::hasSeen() { return Preferences::flag(kSeen); }

void WelcomeStorage::warmCache() { cachedSeen = hasSeen(); }

void WelcomeStorage::markSeen() {
  Preferences::setFlag(kSeen, true);
  cachedSeen = true;
}

}  // namespace tavoro
