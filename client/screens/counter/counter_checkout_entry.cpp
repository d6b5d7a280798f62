/*
 * Keeps one opener for the whole program; install replaces it and open awaits it, throwing inside
 * the task when none is set.
 */
#include "screens/counter/counter_checkout_entry.h"

#include <stdexcept>

namespace tavoro {

namespace {

CounterCheckoutEntry::Opener& installedOpener() {
  // Created on first use, so a static registration in another file can install its opener whatever
  // the initialization order.
  static CounterCheckoutEntry::Opener opener;
  return opener;
}

}  // namespace

void CounterCheckoutEntry::install(Opener opener) { installedOpener() = std::move(opener); }

QCoro::Task<void> CounterCheckoutEntry::open(QWidget* context) {
  // The coroutine runs its own copy, so an install during the await cannot replace the running
  // opener.
  const Opener opener = installedOpener();
  if (!opener) throw std::logic_error("checkout is not installed");
  co_await opener(context);
}

CounterCheckoutRegistration::CounterCheckoutRegistration(CounterCheckoutEntry::Opener opener) {
  CounterCheckoutEntry::install(std::move(opener));
}

}  // namespace tavoro
