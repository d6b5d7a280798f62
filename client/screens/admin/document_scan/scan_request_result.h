#pragma once
#include <QString>

#include <optional>

namespace tavoro {

// What a document upload gave: refused (the REST client has toasted why), or accepted with the
// request id that the socket's result will carry (none when the server sent none: the caller says
// so).
struct ScanRequestResult {
  bool rejected = false;
  std::optional<QString> requestId;
};

}  // namespace tavoro
