// Whether the welcome pages were seen; the flag is also cached for the router's synchronous read.
#pragma once

#include <QString>

namespace tavoro {

class WelcomeStorage {
 public:
  static inline const QString kSeen = QStringLiteral("welcome_seen");
  static inline bool cachedSeen = false;

  static bool hasSeen();
  static void warmCache();
  static void markSeen();
};

}  // namespace tavoro
