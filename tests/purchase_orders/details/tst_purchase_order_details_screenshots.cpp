// Screenshots of the purchase order page for review, light and dark, at 1366 × 768 and 390 × 844:
// the order (the document with desktop chrome, the cards on a phone), the placeholder while it
// loads, not found, editing, and the phone's menu.
#include "po_details_test_env.h"

#include "app/services/theme_service.h"
#include "support/screenshots.h"
#include "test_registry.h"

#include <QMenu>
#include <QPainter>

using namespace tavoro;
using namespace tavoro::test;

// Drives the purchase order page through its states against a fake server and saves a picture of
// each, once for every theme and size pair. Each state gets a block with its own environment, so
// replies and windows set up for one picture do not carry over to the next. Within a block, any
// special reply is set before the page opens, and the picture waits until the page shows the
// state.
class TstPurchaseOrderDetailsScreenshots : public QObject {
  Q_OBJECT

 private slots:
  void states() {
    const Screenshots shots{QStringLiteral("purchase_order_details")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      {
        PoDetailsEnv env;
        PurchaseOrderDetailsScreen* page = env.open(size);
        // A failed check returns from the lambda, not from the test function, so the later blocks
        // of this case are skipped.
        QVERIFY(page);
        QTRY_VERIFY(poDetailsShows(page, "purchase_order_details_scroll"));
        shots.grab(env.window.get(), QStringLiteral("order"), size, dark);
        // Null when the page has no edit button of its own; edit is then reached through the
        // overflow menu. Both branches must end with the form open.
        QWidget* edit = env.named("purchase_order_details_edit");
        if (!edit) {
          poDetailsClick(env.named("purchase_order_details_more"));
          QTRY_VERIFY(page->overflowMenu() && page->overflowMenu()->isVisible());
          QTest::qWait(150);
          // The menu is a window of its own: the page and the menu put together.
          QImage image = env.window->grab().toImage();
          QPainter painter(&image);
          // A menu's position is in screen coordinates, so it is mapped into the window: window at
          // (100, 50), menu at (300, 90), drawn at (200, 40).
          painter.drawPixmap(env.window->mapFromGlobal(page->overflowMenu()->pos()), page->overflowMenu()->grab());
          painter.end();
          QVERIFY(image.save(shots.path(QStringLiteral("menu"), size, dark)));
          QTest::mouseClick(page->overflowMenu()->findChild<QWidget*>("purchase_order_details_menu_edit"), Qt::LeftButton);
        } else {
          poDetailsClick(edit);
        }
        QTRY_VERIFY(page->form() && page->form()->isVisible());
        shots.grab(env.window.get(), QStringLiteral("editing"), size, dark);
      }
      {
        PoDetailsEnv env(poDetailsOrder("Partially Received"));
        env.server.on("GET", kPoDetailsPath).hang();
        PurchaseOrderDetailsScreen* page = env.open(size, QStringLiteral("/pos/purchase-orders/7?reference=PO-0007"), false);
        QVERIFY(page);
        // The request has reached the server but has no answer, which holds the page on its
        // placeholder.
        QTRY_COMPARE(env.gets(), 1);
        shots.grab(env.window.get(), QStringLiteral("loading"), size, dark);
      }
      {
        PoDetailsEnv env;
        // Not found is reached here by a 200 whose data is empty, not by an error status.
        env.server.on("GET", kPoDetailsPath).reply(200, Json{{"data", Json::object()}});
        PurchaseOrderDetailsScreen* page = env.open(size);
        QVERIFY(page);
        QTRY_VERIFY(poDetailsShows(page, "purchase_order_details_not_found"));
        shots.grab(env.window.get(), QStringLiteral("not_found"), size, dark);
      }
      {
        PoDetailsEnv env(poDetailsOrder("Ordered"));
        PurchaseOrderDetailsScreen* page = env.open(size);
        QVERIFY(page);
        QTRY_VERIFY(poDetailsShows(page, "purchase_order_details_scroll"));
        shots.grab(env.window.get(), QStringLiteral("ordered"), size, dark);
      }
    });
  }
};

TAVORO_TEST_MAIN(TstPurchaseOrderDetailsScreenshots)
#include "tst_purchase_order_details_screenshots.moc"
