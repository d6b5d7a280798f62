#pragma once
// The present instant as the app sees it. Company time, "today" and "time ago" read it; tests
// replace it with ClockOverride.
#include <QDateTime>

#include <functional>

namespace tavoro {

class AppClock {
public:
  // The present instant (UTC), or the overriding clock's answer.
  static QDateTime now();
};

// Replaces the clock for the life of the object (tests only); restores the previous one after.
class ClockOverride {
public:
  explicit ClockOverride(std::function<QDateTime()> now);
  // A clock standing still at one instant.
  explicit ClockOverride(const QDateTime& fixed);
  ~ClockOverride();
  ClockOverride(const ClockOverride&) = delete;
  ClockOverride& operator=(const ClockOverride&) = delete;

private:
  std::function<QDateTime()> _previous;
};

}  // namespace tavoro
