/*
 * Keeps one process-wide replaceable clock function; each override saves the one before it and
 * puts it back on destruction, so nested overrides must end in reverse order of creation.
 */
#include "app/helpers/app_clock.h"

namespace tavoro {

namespace {

std::function<QDateTime()>& clockOverride() {
  static std::function<QDateTime()> current;
  return current;
}

}  // namespace

QDateTime AppClock::now() {
  const auto& current = clockOverride();
  return current ? current() : QDateTime::currentDateTimeUtc();
}

ClockOverride::ClockOverride(std::function<QDateTime()> now) : _previous(clockOverride()) {
  clockOverride() = std::move(now);
}

ClockOverride::ClockOverride(const QDateTime& fixed) : ClockOverride([fixed] { return fixed; }) {}

ClockOverride::~ClockOverride() { clockOverride() = std::move(_previous); }

}  // namespace tavoro
