// Feeds arbitrary JSON to every model decoder. The first byte picks the decoder, the rest is the
// JSON text. A decoder may reject a record only with JsonTypeError; any other exception, crash or
// sanitizer report is a fault. Records that encode are decoded again from their own output.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iterator>

#include "app/pagination/pagination.h"
#include "shared/models/auth_models.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/models/tenancy_models.h"
#include "shared/scan_document/scanned_document.h"

namespace {

using namespace tavoro;

template <typename T>
void decode(const Json& json) {
  (void)T::fromJson(json);
}

// The stored form must decode again.
template <typename T>
void decodeAndRoundTrip(const Json& json) {
  const T first = T::fromJson(json);
  const Json written = first.toJson();
  (void)T::fromJson(Json::parse(written.dump()));
}

template <typename T>
void decodePage(const Json& json) {
  (void)PaginationResponse<T>::fromJson(json, [](const Json& item) { return T::fromJson(item); });
}

struct Decoder {
  const char* name;
  void (*run)(const Json&);
};

// One line per decoder.
const Decoder kDecoders[] = {
    {"User", &decodeAndRoundTrip<User>},
    {"Store", &decodeAndRoundTrip<Store>},
    {"Company", &decodeAndRoundTrip<Company>},
    {"Auth", &decode<Auth>},
    {"AuthStoreOption", &decode<AuthStoreOption>},
    {"PaginationResponse<User>", &decodePage<User>},
    {"PaginationResponse<Store>", &decodePage<Store>},
    {"ScannedDocument", &decode<ScannedDocument>},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const Decoder& decoder = kDecoders[data[0] % std::size(kDecoders)];
  const Json json = Json::parse(data + 1, data + size, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return 0;
  try {
    decoder.run(json);
  } catch (const JsonTypeError&) {
    // A rejected record is a fine outcome.
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s threw %s\n", decoder.name, e.what());
    std::abort();
  }
  return 0;
}
