// How the counter opens checkout. Checkout builds on the counter, so the counter does not know
// its pages: the checkout feature installs the opener from its own file with a static
// `CounterCheckoutRegistration`, as pages register their builders.
#pragma once

#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class CounterCheckoutEntry {
 public:
  using Opener = std::function<QCoro::Task<void>(QWidget* context)>;

  static void install(Opener opener);
  // Opens checkout from `context` (the page "/pos/checkout" or the right sidebar, as the opener
  // decides). Fails when no checkout is installed.
  static QCoro::Task<void> open(QWidget* context);
};

struct CounterCheckoutRegistration {
  explicit CounterCheckoutRegistration(CounterCheckoutEntry::Opener opener);
};

}  // namespace tavoro
