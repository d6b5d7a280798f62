#pragma once
// The machine's time zone, reached through the time-zone plugin ("tavoro/timezone"): its IANA id
// (for example "Asia/Manila"), or none when the plugin cannot be asked or fails. Swappable like
// PrintingClient (tests script the answer).
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class TimezoneClient {
 public:
  virtual ~TimezoneClient();
  // The local zone's id; none when the query fails (the failure is logged, never thrown).
  virtual QCoro::Task<std::optional<QString>> localTimezone() = 0;

  // The plugin channel unless replaced.
  static TimezoneClient& current();
  // Replaces it (null restores the default); the caller keeps ownership.
  static void setCurrent(TimezoneClient* client);
};

// Calls "getLocalTimezone" on "tavoro/timezone" through AppMessenger. No messenger, an error
// answer, or an answer that is no text or is blank gives none.
class ChannelTimezoneClient : public TimezoneClient {
 public:
  QCoro::Task<std::optional<QString>> localTimezone() override;
};

}  // namespace tavoro
