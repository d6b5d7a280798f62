/*
 * Keeps one process-wide table that timings() exposes by reference; overrides swap its contents
 * and must end in reverse order.
 */
#include "app/config/timings.h"

namespace tavoro {

namespace {
Timings& table() {
  static Timings current;
  return current;
}
}  // namespace

const Timings& timings() { return table(); }

TimingsOverride::TimingsOverride(const Timings& replacement) : _previous(table()) {
  table() = replacement;
}

TimingsOverride::~TimingsOverride() { table() = _previous; }

}  // namespace tavoro
