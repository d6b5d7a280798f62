// The orders list's "Add Order" opened through the router against the fake server: the entry
// sheet; "Manual Entry" pushes the counter and the list reads page 1 again when it closes; "Scan
// Document" opens the capture as a dialog under desktop chrome (the review of its document then
// pushed by the list) and as a page on a phone (which opens the review itself); only a review that
// recorded the sale reads the list again; the sheet left without a pick does nothing.
#include "screens/admin/orders/orders_screen.h"

#include "app/helpers/detached_task.h"
#include "orders/orders_screen_test_env.h"
#include "overlay_test_window.h"
#include "products/scan/product_scan_capture_env.h"
#include "screens/admin/orders/add_sale/sale_scan_review_screen.h"
#include "screens/admin/orders/add_sale/sale_scan_screen.h"
#include "support/socketio_peer.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/responsive_host.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kOrdersAddSaleScanPath = "/admin/5/orders/sale-documents/scan";

// The orders page of an admin with the socket reaching a Socket.IO peer through the server.
struct OrdersAddSaleEnv {
  testing::SocketIoPeer peer{testing::SocketIoPeer::Settings{}};
  OrdersScreenEnv env;
  QTemporaryDir files;
  OrdersScreen* screen = nullptr;

  explicit OrdersAddSaleEnv(QSize size) {
    env.server.tunnel("/socket.io/", peer.port());
    env.serve(Json::array({ordersScreenOrder(41, "ORD-41", "2025-03-05T01:15:00Z")}));
    // The sign-in's socket goes out once the event loop runs, through the tunnel.
    screen = env.open<OrdersScreen>(OrdersScreen::basePath, size);
  }

  bool socketUp() {
    QDeadlineTimer deadline(8000);
    while (!deadline.hasExpired()) {
      if (peer.connectedCount() >= 1) return true;
      QTest::qWait(50);
    }
    return false;
  }
  // "Add Order" (the table's button or the phone's floating one), then the sheet's `tile`.
  bool choose(const char* tile) {
    QWidget* desktop = screen->host()->desktopView();
    PrimaryButton* add = desktop && desktop->isVisible() ? static_cast<OrdersTableView*>(desktop)->addButton()
                                                         : static_cast<OrdersPhoneView*>(screen->host()->phoneView())->floatingButton();
    if (!add) return false;
    QTest::mouseClick(add, Qt::LeftButton);
    QAbstractButton* option = nullptr;
    if (!QTest::qWaitFor([&] { return (option = env.window->findChild<QAbstractButton*>(tile)) && option->isVisible(); }))
      return false;
    QTest::mouseClick(option, Qt::LeftButton);
    return true;
  }
  // The capture's reading of one receipt with request id `id`, up to the review it leads to.
  SaleScanReviewScreen* scanTo(SaleScanScreen* capture, const char* id) {
    env.server.on("POST", kOrdersAddSaleScanPath).reply(202, scanEnvelope(Json{{"request_id", id}}));
    const QString path = files.filePath(QStringLiteral("receipt.png"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return nullptr;
    out.write(scanPngBytes());
    out.close();
    runDetached(capture->_onDrop({DroppedFile{QStringLiteral("receipt.png"), path}}), QStringLiteral("test drop"));
    if (!QTest::qWaitFor([&] { return capture->extractButton()->isClickable(); })) return nullptr;
    QTest::mouseClick(capture->extractButton(), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return capture->status() == QStringLiteral("Document received…"); })) return nullptr;
    if (!socketUp()) return nullptr;
    peer.emitPayload(QStringLiteral("restock_scan:result"),
                     scanResultPayload(id, Json::array({Json{{"name", "Cola 1.5L"}, {"variant_id", 8}}})));
    SaleScanReviewScreen* review = nullptr;
    QTest::qWaitFor([&] { return (review = env.window->findChild<SaleScanReviewScreen*>()) && review->isVisible(); });
    return review;
  }
  SaleScanScreen* capture() {
    SaleScanScreen* found = nullptr;
    QTest::qWaitFor([&] { return (found = env.window->findChild<SaleScanScreen*>("sale_scan_screen")) && found->isVisible(); });
    return found;
  }
};

}  // namespace

class TstOrdersAddSale : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

 private slots:
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // The sheet left with Escape does nothing; "Manual Entry" pushes the counter and, once it is
  // closed, the list reads page 1 again.
  void manualEntryOpensTheCounterThenRefreshes() {
    OrdersAddSaleEnv flow(kOrdersDesktopSize);
    QVERIFY(flow.screen);
    QTest::mouseClick(static_cast<OrdersTableView*>(flow.screen->host()->desktopView())->addButton(), Qt::LeftButton);
    QWidget* manual = nullptr;
    QTRY_VERIFY((manual = flow.env.window->findChild<QWidget*>("add_sale_manual")) != nullptr);
    QWidget* route = manual;
    while (route && !qobject_cast<OverlayRoute*>(route)) route = route->parentWidget();
    QVERIFY(route);
    QTest::keyClick(route, Qt::Key_Escape);
    QTRY_VERIFY(!flow.env.window->findChild<QWidget*>("add_sale_manual"));
    QTest::qWait(100);
    QCOMPARE(flow.env.router->currentLocation(), OrdersScreen::basePath);

    QVERIFY(flow.choose("add_sale_manual"));
    QTRY_COMPARE(flow.env.router->currentLocation(), QStringLiteral("/counter"));
    QTest::qWait(100);
    QCOMPARE(flow.env.searches(), 1);
    flow.env.router->pop();
    QTRY_COMPARE(flow.env.router->currentLocation(), OrdersScreen::basePath);
    QTRY_COMPARE(flow.env.searches(), 2);
  }

  // Desktop: the capture is a dialog; the review of its document is pushed by the list; a review
  // left without recording reads nothing, one that recorded reads page 1 again.
  void scanOnTheDesktopIsADialogThenTheReview() {
    OrdersAddSaleEnv flow(kOrdersDesktopSize);
    QVERIFY(flow.screen);
    QVERIFY2(flow.socketUp(), qPrintable(flow.peer.errorText()));
    for (const bool recorded : {false, true}) {
      QVERIFY(flow.choose("add_sale_scanDocument"));
      SaleScanScreen* capture = flow.capture();
      QVERIFY(capture);
      QVERIFY(capture->isDialog());
      SaleScanReviewScreen* review = flow.scanTo(capture, recorded ? "d2" : "d1");
      QVERIFY(review);
      QTRY_VERIFY(!flow.env.window->findChild<SaleScanScreen*>("sale_scan_screen"));
      QVERIFY(closeRouteOf(review, std::any(recorded)));
      QTRY_VERIFY(!flow.env.window->findChild<SaleScanReviewScreen*>());
      QTest::qWait(150);
      QCOMPARE(flow.env.searches(), recorded ? 2 : 1);
    }
    QCOMPARE(flow.env.server.hits("POST", kOrdersAddSaleScanPath), 2);
  }

  // Phone: the capture is a page that opens the review itself; the recorded sale closes both and
  // the list reads page 1 again.
  void scanOnAPhoneIsAPageThatOpensTheReview() {
    OrdersAddSaleEnv flow(kOrdersPhoneSize);
    QVERIFY(flow.screen);
    QVERIFY2(flow.socketUp(), qPrintable(flow.peer.errorText()));
    QVERIFY(flow.choose("add_sale_scanDocument"));
    SaleScanScreen* capture = flow.capture();
    QVERIFY(capture);
    QVERIFY(!capture->isDialog());
    SaleScanReviewScreen* review = flow.scanTo(capture, "m1");
    QVERIFY(review);
    QVERIFY(flow.env.window->findChild<SaleScanScreen*>("sale_scan_screen"));  // under the review
    QCOMPARE(flow.env.searches(), 1);
    QVERIFY(closeRouteOf(review, std::any(true)));
    QTRY_VERIFY(!flow.env.window->findChild<SaleScanScreen*>("sale_scan_screen"));
    QTRY_COMPARE(flow.env.searches(), 2);
  }
};

TAVORO_TEST_MAIN(TstOrdersAddSale)
#include "tst_orders_add_sale.moc"
