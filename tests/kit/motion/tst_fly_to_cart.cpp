// The fly-to-cart flight: its path, size, fade and turn as a table of progress values, and real
// flights on a shown window: one arrival each, before the end; taps reach the page under a flight;
// a window closed mid-flight takes the flight with it and nothing arrives afterwards.
#include "test_registry.h"

#include "app/config/timings.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/fly_to_cart.h"
#include "widgets/shared/overlay_host.h"

#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <memory>
#include <numbers>

using namespace tavoro;

namespace {

struct FlightWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QPushButton* card = nullptr;
  QPushButton* cart = nullptr;
  int cardPresses = 0;

  FlightWindow() {
    window->resize(800, 600);
    card = new QPushButton(QStringLiteral("Rice"), window.get());
    card->setGeometry(100, 400, 120, 120);
    cart = new QPushButton(QStringLiteral("Cart"), window.get());
    cart->setGeometry(680, 20, 80, 40);
    QObject::connect(card, &QPushButton::clicked, [this] { ++cardPresses; });
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("flight window not exposed");
  }
  QRect cardRect() const { return QRect(card->mapToGlobal(QPoint(0, 0)), card->size()); }
  QPoint cartCentre() const { return cart->mapToGlobal(cart->rect().center()); }
  FlyingItem* fly(std::function<void()> onArrived = {}) {
    return flyToCart(cardRect(), new ProductThumbnail(std::nullopt, QStringLiteral("Rice"), 7), OverlayHost::of(window.get()),
                     cartCentre(), std::move(onArrived));
  }
};

constexpr int kFlightWaitMs = 3'000;

}  // namespace

class TestFlyToCart : public QObject {
  Q_OBJECT
 private slots:
  void frames_data() {
    QTest::addColumn<QRectF>("source");
    QTest::addColumn<QPointF>("target");
    QTest::addColumn<double>("t");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<double>("edge");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<double>("turns");  // rotation in half turns

    // 120 px picture centred at (100, 500) to (300, 60): control point (200, −30).
    const QRectF rise(40, 440, 120, 120);
    const QPointF cart(300, 60);
    QTest::newRow("start") << rise << cart << 0.0 << QPointF(100, 500) << 120.0 << 1.0 << 0.0;
    QTest::newRow("middle") << rise << cart << 0.5 << QPointF(200, 125) << 72.0 << 1.0 << 0.5;
    QTest::newRow("before the fade") << rise << cart << 0.85 << FlyingItem::_arc({100, 500}, cart, 0.85)
                                     << 120 - 96 * 0.85 << 1.0 << 0.85;
    QTest::newRow("half faded") << rise << cart << 0.925 << FlyingItem::_arc({100, 500}, cart, 0.925)
                                << 120 - 96 * 0.925 << 0.5 << 0.925;
    QTest::newRow("end") << rise << cart << 1.0 << cart << 24.0 << 0.0 << 1.0;
    // Ends at one height: the control point 90 above both, the middle 45 above.
    const QRectF level(-20, 180, 40, 40);
    QTest::newRow("level middle") << level << QPointF(400, 200) << 0.5 << QPointF(200, 155) << 32.0 << 1.0 << 0.5;
    // Flying downwards the arc still bows up from the higher end (the source).
    QTest::newRow("downward quarter") << QRectF(0, 0, 100, 100) << QPointF(450, 650) << 0.25
                                      << QPointF(0.5625 * 50 + 0.375 * 250 + 0.0625 * 450,
                                                 0.5625 * 50 + 0.375 * -40 + 0.0625 * 650)
                                      << 81.0 << 1.0 << 0.25;
  }
  void frames() {
    QFETCH(QRectF, source);
    QFETCH(QPointF, target);
    QFETCH(double, t);
    QFETCH(QPointF, centre);
    QFETCH(double, edge);
    QFETCH(double, opacity);
    QFETCH(double, turns);
    const FlyToCartFrame frame = FlyingItem::frameAt(source, target, t);
    QVERIFY2(std::abs(frame.centre.x() - centre.x()) < 1e-9 && std::abs(frame.centre.y() - centre.y()) < 1e-9,
             qPrintable(QStringLiteral("centre (%1, %2)").arg(frame.centre.x()).arg(frame.centre.y())));
    QVERIFY(std::abs(frame.edge - edge) < 1e-9);
    QVERIFY2(std::abs(frame.opacity - opacity) < 1e-9, qPrintable(QString::number(frame.opacity)));
    QVERIFY(std::abs(frame.rotation - turns * std::numbers::pi) < 1e-9);
  }

  void theRisingPathPassesAboveTheTarget() {
    double highest = 1e9;
    for (int i = 0; i <= 100; ++i) highest = std::min(highest, FlyingItem::_arc({100, 500}, {300, 60}, i / 100.0).y());
    QVERIFY2(highest < 60, qPrintable(QString::number(highest)));
  }

  void aFlightArrivesOnceBeforeItEnds() {
    FlightWindow w;
    int arrivals = 0;
    double progressAtArrival = -1;
    QPointer<FlyingItem> item;
    bool itemThereAtArrival = false;
    item = w.fly([&] {
      ++arrivals;
      itemThereAtArrival = !item.isNull();
      if (item) progressAtArrival = item->progress();
    });
    QVERIFY(item);
    QCOMPARE(item->animation()->duration(), 650);
    QTRY_VERIFY_WITH_TIMEOUT(item.isNull(), kFlightWaitMs);
    QCOMPARE(arrivals, 1);
    QVERIFY(itemThereAtArrival);
    QVERIFY2(progressAtArrival >= FlyingItem::arrivalAt && progressAtArrival < 1.0,
             qPrintable(QString::number(progressAtArrival)));
    QTRY_VERIFY(OverlayHost::of(w.window.get())->passiveItems().isEmpty());
  }

  void quickTapsStartOverlappingFlightsThatEndApart() {
    FlightWindow w;
    int first = 0;
    QElapsedTimer clock;
    clock.start();
    QPointer<FlyingItem> a = w.fly([&] { ++first; });
    QTest::qWait(60);
    if (clock.elapsed() >= 500) QSKIP("the machine woke after the first flight was nearly over");
    // The second tap lands on the first flight's picture, still over the card: it reaches the card.
    QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, QPoint(160, 460));
    QCOMPARE(w.cardPresses, 1);
    QPointer<FlyingItem> b = w.fly();  // no arrival action: it just vanishes at the cart
    QCOMPARE(OverlayHost::of(w.window.get())->passiveItems().size(), 2);
    // The order in which they end, noted as each goes: a busy machine may end both between two
    // looks of a polling wait.
    QStringList ended;
    QObject noting;  // goes before `ended`, taking the connections with it
    QObject::connect(a.data(), &QObject::destroyed, &noting, [&ended] { ended << QStringLiteral("first"); });
    QObject::connect(b.data(), &QObject::destroyed, &noting, [&ended] { ended << QStringLiteral("second"); });
    QTRY_VERIFY_WITH_TIMEOUT(a.isNull() && b.isNull(), 2 * kFlightWaitMs);
    QCOMPARE(ended, QStringList({QStringLiteral("first"), QStringLiteral("second")}));  // started later, ends later
    QCOMPARE(first, 1);
  }

  void aFlightDoesNotHideRoutesOrToastsBelowIt() {
    // The flight's sheet stays above the layer's items even when an item is added after it starts.
    FlightWindow w;
    QPointer<FlyingItem> item = w.fly();
    auto* toast = new QWidget();
    toast->resize(100, 40);
    OverlayHost* host = OverlayHost::of(w.window.get());
    host->addItem(toast);
    QCoreApplication::processEvents();
    QWidget* sheet = item->parentWidget();
    const QObjectList& siblings = w.window->children();
    QVERIFY(siblings.indexOf(sheet) > siblings.indexOf(host));
    QTRY_VERIFY_WITH_TIMEOUT(item.isNull(), kFlightWaitMs);
  }

  void aWindowClosedMidFlightEndsTheFlightWithoutArrival() {
    auto w = std::make_unique<FlightWindow>();
    int arrivals = 0;
    QElapsedTimer clock;
    clock.start();
    QPointer<FlyingItem> item = w->fly([&] { ++arrivals; });
    QTest::qWait(120);
    if (clock.elapsed() >= 500) QSKIP("the machine woke after the flight was nearly over");
    QVERIFY(item);
    w.reset();  // the window, its overlay and the flight go
    QVERIFY(item.isNull());
    QTest::qWait(900);
    QCOMPARE(arrivals, 0);
  }

  void aFlightInAHiddenWindowStillArrivesOnce() {
    // Nothing paints there: the arrival does not wait for a frame that never comes.
    QWidget window;
    window.resize(400, 400);
    int arrivals = 0;
    QPointer<FlyingItem> item =
        flyToCart(QRect(10, 300, 60, 60), new ProductThumbnail(std::nullopt, QStringLiteral("Oil")), OverlayHost::of(&window),
                  QPoint(350, 20), [&] { ++arrivals; });
    QTRY_VERIFY_WITH_TIMEOUT(item.isNull(), kFlightWaitMs);
    QCOMPARE(arrivals, 1);
  }
};

TAVORO_TEST_MAIN(TestFlyToCart)
#include "tst_fly_to_cart.moc"
