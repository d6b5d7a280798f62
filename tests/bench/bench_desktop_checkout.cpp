// The desktop checkout over a 300-line cart at 1366 x 768: from a key press in the amount field
// to the totals bar repainted, and from a wholesale toggle to the totals and the order lines
// repainted, median and worst (target: one 16 ms frame). The order lines are scrolled into view
// first, so their repaint is part of each toggle.
// Not a test: scripts/bench-desktop-checkout builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_app.h"
#include "locator.h"
#include "screens/counter/checkout/checkout_controller.h"
#include "screens/counter/checkout/checkout_screen_desktop.h"
#include "screens/counter/counter_controller.h"
#include "widgets/shared/forms/form_input.h"

using namespace tavoro;
using namespace tavoro::bench;

namespace {

constexpr int kCheckoutBenchLines = 300;
constexpr int kCheckoutBenchRounds = 60;

// Holds the widgets still waiting for a paint and drops each on its first one, so done() turns
// true once all have painted. Later paints change nothing. The watched widgets must outlive the
// wait.
class CheckoutBenchPaintWatch : public QObject {
 public:
  explicit CheckoutBenchPaintWatch(QList<QWidget*> watched) : _pending(std::move(watched)) {
    for (QWidget* widget : _pending) widget->installEventFilter(this);
  }
  bool done() const { return _pending.isEmpty(); }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint) _pending.removeAll(static_cast<QWidget*>(object));
    // The filter runs before the widget handles the event, so returning false is what lets the
    // paint go ahead.
    return false;
  }

 private:
  QList<QWidget*> _pending;
};

struct CheckoutBenchResult {
  const char* name;
  std::vector<double> ms;
  // Sorts a copy, leaving the samples in the order taken. With 60 samples it returns index 30, the
  // upper of the middle two, and with none it returns 0.
  double median() const {
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted[sorted.size() / 2];
  }
  double worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

// Runs `act`, then the event loop until every watched widget has painted.
template <typename Act>
bool timeCheckoutFrame(QList<QWidget*> watched, Act act, CheckoutBenchResult& result) {
  // The watch is in place before the action runs, so a paint made during the action itself also
  // counts.
  CheckoutBenchPaintWatch watch(std::move(watched));
  QElapsedTimer clock;
  clock.start();
  act();
  while (!watch.done() && clock.elapsed() < 5000) QApplication::processEvents();
  // A widget that never repaints ends the wait after five seconds, and no sample is stored for
  // that round.
  if (!watch.done()) {
    std::fprintf(stderr, "%s: not repainted\n", result.name);
    return false;
  }
  // Read after processEvents returns, so the time covers the rest of that pass and not just the
  // arrival of the paint event.
  result.ms.push_back(double(clock.nsecsElapsed()) / 1e6);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);

  auto counter = std::make_unique<CounterController>();
  CounterSettings settings;
  settings.saveCarts = false;
  settings.showWholesalePrice = true;
  counter->setSettings(settings);
  Product product;
  product.id = Id::ofInteger(1);
  product.name = QStringLiteral("Long grain rice");
  // Each line has its own variant id, 100 to 399, under one shared product. Retail and wholesale
  // differ by 0.75 on every line, so a toggle has new figures to show.
  for (int i = 0; i < kCheckoutBenchLines; ++i) {
    Variant variant;
    variant.id = Id::ofInteger(100 + i);
    variant.name = QStringLiteral("Pack %1 kg, sealed bag with a long descriptive name").arg(i + 1);
    variant.sku = QStringLiteral("RICE-%1").arg(i);
    variant.price = 10.25 + i;
    variant.wholesalePrice = 9.5 + i;
    counter->addToCart(variant, product);
  }
  // The controller takes a bare pointer, so the counter must outlive it; being declared first, the
  // counter is destroyed last.
  CheckoutController checkout(counter.get());
  checkout.onInit();

  QWidget* window = benchWindow("desktop checkout", QSize(1366, 768));
  auto* screen = new CheckoutScreenDesktop(CheckoutPresentation::screen, false, &checkout);
  window->layout()->addWidget(screen);
  window->show();
  if (!QTest::qWaitForWindowExposed(window)) return 1;
  QTest::qWait(200);
  QLineEdit* amount = screen->amountField()->lineEdit();
  amount->setFocus();
  // With one of each line the cart is 47,925.00 retail or 47,700.00 wholesale, so this amount
  // exceeds both and there is change to show.
  QTest::keyClicks(amount, QStringLiteral("99999"));
  auto* scroll = screen->findChild<QScrollArea*>(QStringLiteral("checkout_scroll"));
  // A widget scrolled out of view gets no paint events, and the toggle's watch would then run into
  // its time limit.
  scroll->ensureWidgetVisible(screen->orderLines(), 0, 0);
  QTest::qWait(100);
  // Both names must match the object names set in the screen, since findChild gives null for an
  // unknown one and the watch calls through the pointer.
  auto* change = screen->findChild<QLabel*>(QStringLiteral("checkout_change_value"));
  auto* subtotal = screen->findChild<QLabel*>(QStringLiteral("checkout_subtotal_value"));

  CheckoutBenchResult typing{"amount key press"};
  CheckoutBenchResult wholesale{"wholesale toggle"};
  for (int round = 0; round < kCheckoutBenchRounds; ++round) {
    // Even rounds type a 5 (99999 becomes 999995) and odd rounds delete it, so the amount differs
    // after every key and never grows.
    if (!timeCheckoutFrame({change}, [&] { QTest::keyClick(amount, round % 2 ? Qt::Key_Backspace : Qt::Key_5); },
                           typing))
      return 1;
    // The viewport is watched because a scrolling view draws its contents there. Both widgets must
    // paint before the round ends.
    if (!timeCheckoutFrame({subtotal, screen->orderLines()->viewport()},
                           [&] { counter->setUseWholesale(!counter->useWholesale()); }, wholesale))
      return 1;
  }
  std::printf("%d-line cart at 1366x768, %d rounds, to the frame repainted\n", kCheckoutBenchLines,
              kCheckoutBenchRounds);
  std::printf("%-20s%12s%12s\n", "action", "median ms", "worst ms");
  for (const CheckoutBenchResult* r : {&typing, &wholesale}) {
    std::printf("%-20s%12.3f%12.3f   (target: 16 ms)\n", r->name, r->median(), r->worst());
  }
  // The screen sits in this window's layout and is deleted with it, so nothing on screen still
  // points at the controller when it closes.
  delete window;
  checkout.onClose();
  return 0;
}
