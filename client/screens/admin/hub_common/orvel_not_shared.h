// The marketplace hub's "not shared yet" answer: the server says 503 while Orvel has not shared a
// hub's data with the store. Hub requests turn that answer into `OrvelNotSharedException`; pages
// that catch it show the not-shared state in place of their content.
#pragma once

#include "app/interceptor/api/api_response.h"

namespace tavoro {

class OrvelNotSharedException : public ApiException {
 public:
  OrvelNotSharedException() : ApiException(QStringLiteral("Orvel has not shared this data yet.")) {}
};

inline constexpr int kOrvelNotSharedStatus = 503;

// For a hub request's error callback: throws OrvelNotSharedException on a 503, else nothing.
inline void throwIfOrvelNotShared(const ApiResponse& response) {
  if (response.statusCode == kOrvelNotSharedStatus) throw OrvelNotSharedException();
}

}  // namespace tavoro
