// The breadcrumb: the keyword → icon table, the strip's segments and taps, sideways scrolling, the
// set-up banner above it, and popOrGoPos.
#include <QtTest>

#include <QScrollBar>

#include "app/config/colors_config.h"
#include "app/navigator/session_chrome.h"
#include "chrome_test_env.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/scroll/pointer_drag_scroll.h"
#include "widgets/shared/store_products_setup_banner.h"

using namespace tavoro;
using namespace tavoro::test;

// The data columns and QFETCH carry AppIcon through Qt's meta-type system. The macro belongs at
// global scope, hence the qualified name.
Q_DECLARE_METATYPE(tavoro::AppIcon)

class TstBreadcrumb : public QObject {
  Q_OBJECT

  std::unique_ptr<ChromeEnv> _env;

 private slots:
  // A new environment for each row also resets the navigation stack to the dashboard.
  void init() { _env = std::make_unique<ChromeEnv>(); }
  void cleanup() { _env.reset(); }

  void iconForLabel_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<AppIcon>("icon");
    // Grouped by icon for reading; the loop below turns each keyword into a row named after it, so
    // a keyword should appear only once.
    const QList<QPair<AppIcon, QStringList>> table = {
        {AppIcon::dashboard, {"dashboard"}},
        {AppIcon::business, {"companies", "company"}},
        {AppIcon::people, {"customers"}},
        {AppIcon::creditCard, {"plans", "add membership plan"}},
        {AppIcon::circlingArrows, {"subscriptions"}},
        {AppIcon::checkSeal, {"attendance"}},
        {AppIcon::qrCodeScanner, {"scan member qr"}},
        {AppIcon::monthCalendar, {"reservations", "bookings", "new booking"}},
        {AppIcon::bookOnline, {"availability"}},
        {AppIcon::gavel, {"policies"}},
        {AppIcon::receiptLong, {"expenses", "new expense", "edit expense"}},
        {AppIcon::verifiedUser,
         {"warranties", "new policy", "edit policy", "new registration", "edit registration", "new claim",
          "edit claim"}},
        {AppIcon::flame, {"kitchen"}},
        {AppIcon::description, {"orders"}},
        {AppIcon::stackedSquares, {"catalog"}},
        {AppIcon::grid2x2, {"products"}},
        {AppIcon::build, {"services"}},
        {AppIcon::cubeBox, {"inventory"}},
        {AppIcon::boxWithPlus, {"restock", "restock receipt"}},
        {AppIcon::outbox, {"withdraw"}},
        {AppIcon::swapHorizontal, {"transfer"}},
        {AppIcon::checklist, {"stock count", "stock count details"}},
        {AppIcon::timeline, {"movement details"}},
        {AppIcon::localShipping, {"suppliers", "supplier"}},
        {AppIcon::barChart, {"reports"}},
        {AppIcon::shoppingCart, {"market basket"}},
        {AppIcon::settings, {"settings"}},
        {AppIcon::person, {"account settings", "profile"}},
        {AppIcon::lock, {"change password"}},
        {AppIcon::adminPanelSettings, {"administration"}},
        {AppIcon::groups, {"users"}},
        {AppIcon::inventoryBox, {"product setup", "product settings", "product setting"}},
        {AppIcon::palette, {"theme settings"}},
        {AppIcon::autoAwesome, {"zelka"}},
        {AppIcon::history, {"chat history"}},
        {AppIcon::info, {"details", "overview"}},
        {AppIcon::warehouse, {"packages"}},
    };
    int keywords = 0;
    for (const auto& [icon, labels] : table) {
      for (const QString& label : labels) {
        QTest::newRow(qPrintable(label)) << label << icon;
        ++keywords;
      }
    }
    // Guards the table itself: the number has to change with any keyword added or removed. A
    // mismatch leaves this function at once, so the rows below would not be added.
    QCOMPARE(keywords, 56);
    // Trimmed and case-folded, but compared whole.
    QTest::newRow("padded Orders") << "  Orders  " << AppIcon::description;
    QTest::newRow("ORDERS") << "ORDERS" << AppIcon::description;
    QTest::newRow("Stock Count") << "Stock Count" << AppIcon::checklist;
    // From here on the fallback icon is expected. A singular, an extra word or a doubled inner
    // space breaks the match, and a blank label trims to nothing.
    QTest::newRow("Order") << "Order" << AppIcon::documentPage;
    QTest::newRow("Purchase Orders") << "Purchase Orders" << AppIcon::documentPage;
    QTest::newRow("stock  count") << "stock  count" << AppIcon::documentPage;
    QTest::newRow("blank") << "   " << AppIcon::documentPage;
    QTest::newRow("a booking name") << "BK-0042" << AppIcon::documentPage;
  }
  void iconForLabel() {
    QFETCH(QString, label);
    QFETCH(AppIcon, icon);
    QCOMPARE(breadcrumbIconForLabel(label), icon);
    // An item built without an icon of its own must resolve through the same lookup as the free
    // function.
    QCOMPARE((BreadcrumbItem{label, {}}.resolvedIcon()), icon);
  }

  void noItemsRenderNothingNotEvenTheBanner() {
    // The store's set-up is left pending, so the banner would have a reason to exist; the empty
    // trail still has to suppress it.
    _env->signIn("admin", {"products"}, false);
    auto* crumb = new AppBreadcrumb({});
    auto window = windowWith(crumb, desktopSize);
    QCOMPARE(crumb->size(), QSize(0, 0));
    QVERIFY(!crumb->banner());
    QVERIFY(!crumb->findChild<StoreProductsSetupBanner*>());
  }

  void segmentsHighlightTheCurrentPageAndLeadBack() {
    int reservations = 0;
    int current = 0;
    // The trail covers the cases side by side: a link, a padded label without a callback, an empty
    // label, and a last item whose callback must be ignored.
    auto* crumb = new AppBreadcrumb({{"Reservations", [&] { ++reservations; }},
                                     {"  BK-0042 ", {}},
                                     {"", {}},
                                     {"New Booking", [&] { ++current; }}});
    auto window = windowWith(crumb, desktopSize);
    const auto segments = crumb->segments();
    QCOMPARE(segments.size(), 4);
    QCOMPARE(segments[0]->text(), QStringLiteral("Reservations"));
    QCOMPARE(segments[1]->text(), QStringLiteral("BK-0042"));
    // An empty label still takes its place in the trail, shown as a dash with the fallback icon.
    QCOMPARE(segments[2]->text(), QStringLiteral("—"));
    QCOMPARE(segments[2]->icon(), AppIcon::documentPage);
    QCOMPARE(segments[3]->icon(), AppIcon::monthCalendar);

    QVERIFY(segments[0]->isTappable());
    QVERIFY(!segments[1]->isTappable());  // no onTap
    QVERIFY(!segments[3]->isTappable());  // the current page, although it has onTap
    QCOMPARE(segments[0]->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(segments[3]->color(), ColorsConfig::dynamicPrimary());
    QCOMPARE(segments[0]->color(), QColor(0x6B, 0x72, 0x80));
    // Four segments need three separators. The search starts at the strip, so icons in a banner
    // would not be counted.
    QCOMPARE(crumb->strip()->findChildren<AppIconView*>().size(), 4 + 3);  // icons and the chevrons between

    // The inert segments are clicked too, so the counters below show that only the first one
    // reacted.
    for (auto* segment : segments) QTest::mouseClick(segment, Qt::LeftButton);
    QCOMPARE(reservations, 1);
    QCOMPARE(current, 0);
    QCOMPARE(crumb->strip()->height(), AppBreadcrumb::stripHeight);
  }

  void singleItemIsOneHighlightedSegment() {
    auto* crumb = new AppBreadcrumb({{"Orders", [] {}}});
    auto window = windowWith(crumb, desktopSize);
    QCOMPARE(crumb->segments().size(), 1);
    // A lone item is also the last one, so it counts as the current page and its callback is not
    // used.
    QVERIFY(!crumb->segments()[0]->isTappable());
    QCOMPARE(crumb->strip()->findChildren<AppIconView*>().size(), 1);  // its icon, no separator
  }

  void longTrailScrollsSidewaysWithinTheStrip() {
    QList<BreadcrumbItem> items;
    // Thirty long labels make the content far wider than the 390-pixel window, so there is
    // something to scroll.
    for (int i = 0; i < 30; ++i) items.append({QStringLiteral("Stock count details %1").arg(i), [] {}});
    auto* crumb = new AppBreadcrumb(items);
    // Built by hand because windowWith() aligns its content to the top left. Here the crumb must
    // fill the window's width and be pushed to the bottom by the stretch above it.
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(crumb);
    window->resize(phoneSize);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    PointerDragScroll* scroll = crumb->scroller();
    QCOMPARE(scroll->height(), AppBreadcrumb::stripHeight);
    QVERIFY(scroll->horizontalScrollBar()->maximum() > 0);
    QCOMPARE(crumb->y() + crumb->height(), window->height());  // sits at the bottom edge

    // A mouse drag that starts on a crumb scrolls instead of tapping it.
    QWidget* viewport = scroll->viewport();
    const QPoint start(200, 13);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    for (int dx = 10; dx <= 150; dx += 10) {
      // The held left button goes in the buttons state while the changed button is NoButton, as Qt
      // reports a move during a drag.
      QMouseEvent move(QEvent::MouseMove, QPointF(start - QPoint(dx, 0)), viewport->mapToGlobal(QPointF(start - QPoint(dx, 0))),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, start - QPoint(150, 0));
    // The pointer went from x = 200 to x = 50, and the content moved by all of those 150 pixels:
    // nothing is lost to the distance that tells a drag from a tap.
    QCOMPARE(scroll->horizontalScrollBar()->value(), 150);
  }

  void bannerSitsAboveTheStripWhileTheSetupIsPending() {
    AuthState& auth = _env->signIn("admin", {"products"}, false);
    auto* crumb = new AppBreadcrumb({{"Customers", [] {}}, {"Ana", {}}});
    QVERIFY(!crumb->banner()->rendersContent());  // shown only when its page says so
    // Following the session is what switches the banner on, as the check before it shows.
    SessionChrome::follow(crumb, &auth);
    auto window = windowWith(crumb, desktopSize);
    QVERIFY(crumb->banner()->rendersContent());
    QVERIFY(crumb->banner()->y() < crumb->scroller()->mapTo(crumb, QPoint()).y());
    const int withBanner = crumb->sizeHint().height();
    // Unlike signIn(), this leaves out the `false` argument and emits nothing itself, so the call
    // has to notify on its own for the banner to go.
    auth.setSelectedStore(Store::fromJson(Json{{"id", 4}, {"product_setup", true}}));
    QVERIFY(!crumb->banner()->rendersContent());
    // With the banner gone it must leave no gap: the height falls back to the strip plus one
    // pixel.
    QCOMPARE(crumb->sizeHint().height(), AppBreadcrumb::stripHeight + 1);
    QVERIFY(withBanner > crumb->sizeHint().height());
  }

  void popOrGoPopsBackOrGoesToTheList() {
    RecordingNavigation& nav = _env->navigation;
    nav.go("/pos/customers");
    nav.push("/pos/customers/3");
    // Two pages are on the stack, so the list is reached by a pop. The null context shows that the
    // installed navigation is enough.
    popOrGoPos(nullptr, "/pos/customers");
    QCOMPARE(nav.stack, QStringList{"/pos/customers"});

    // go() replaces the whole stack, which leaves a single page and nothing to pop.
    nav.go("/pos/customers/3");  // opened directly
    popOrGoPos(nullptr, "/pos/customers");
    QCOMPARE(nav.stack, QStringList{"/pos/customers"});
    // Both cases end on the same stack, so only the log tells the pop from the go.
    QCOMPARE(nav.calls, (QStringList{"go /pos/customers", "push /pos/customers/3", "pop", "go /pos/customers/3",
                                     "go /pos/customers"}));
  }
};

TAVORO_TEST_MAIN(TstBreadcrumb)
#include "tst_breadcrumb.moc"
