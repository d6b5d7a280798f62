// libFuzzer entry: arbitrary inputs through every model decoder (decoder_table.h). Anything but
// a clean decode or a JsonTypeError aborts, and so does any sanitizer report.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "decoder_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    (void)tavoro::fuzz::runInput(data, size);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s threw %s\n", tavoro::fuzz::decoderFor(data, size).name, e.what());
    std::abort();
  }
  return 0;
}
