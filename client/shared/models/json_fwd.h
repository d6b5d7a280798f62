#pragma once
// The app's JSON value, declared only. Headers include this; sources that build or read values
// include json.h.
#include <nlohmann/json_fwd.hpp>

namespace tavoro {

// Keeps key order (bodies and queries go out in the payload's order) and integer vs decimal
// numbers (12 and 12.0 read differently).
using Json = nlohmann::ordered_json;

}  // namespace tavoro
