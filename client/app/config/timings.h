// Every duration the app waits for: debounces, polls, time-outs and animations, in one table.
// Tests may shorten values through `TimingsOverride`; code reads `timings()` each time it starts
// a timer, so an override applies from the next use on.
#pragma once

#include <chrono>

namespace tavoro {

using Milliseconds = std::chrono::milliseconds;

struct Timings {
  // REST client
  Milliseconds requestTimeout{30'000};        // GET, POST and downloads
  Milliseconds scanUploadTimeout{180'000};    // document-scan image upload
  // socket waits bound to a request id
  Milliseconds assistantReplyWait{90'000};
  Milliseconds documentScanWait{300'000};
  // socket connection: back-off between reconnection attempts after a dropped connection
  // (doubling from the first value up to the cap), and how long a handshake may take
  Milliseconds socketReconnectDelay{1'000};
  Milliseconds socketReconnectDelayMax{5'000};
  Milliseconds socketConnectTimeout{20'000};
  // debounces
  Milliseconds listSearchDebounce{400};
  Milliseconds cartSyncDebounce{400};
  Milliseconds stockCountDraftSave{350};
  // polls
  Milliseconds jobPoll{2'000};                // upload, clone and AI jobs
  Milliseconds assistantChatPoll{900};
  Milliseconds assistantChatPollLimit{120'000};
  Milliseconds marketplaceRequestPoll{1'500};
  int marketplaceRequestPollLimit = 20;
  Milliseconds moduleRefreshMinAge{20'000};
  // toasts and motion
  Milliseconds toastNormal{5'000};
  Milliseconds toastError{7'000};
  Milliseconds toastEntry{160};              // desktop toast slide and fade
  Milliseconds sidebarWidthAnimation{220};
  Milliseconds pageSlide{300};
  Milliseconds switchToggle{180};            // switch thumb and track colour
  // the wait for the home page before the store products set-up is pushed after a store entry:
  // one look per frame, for at most this many frames
  Milliseconds frame{16};
  int setupPushFrameLimit = 12;
};

// The table in force.
const Timings& timings();

// Replaces the table for the life of the object (tests only); restores the previous one after.
class TimingsOverride {
 public:
  explicit TimingsOverride(const Timings& replacement);
  ~TimingsOverride();
  TimingsOverride(const TimingsOverride&) = delete;
  TimingsOverride& operator=(const TimingsOverride&) = delete;

 private:
  Timings _previous;
};

}  // namespace tavoro
