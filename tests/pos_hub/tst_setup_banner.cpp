// The store product set-up banner: when it shows, and what a tap does; and the AI disclaimer.
#include <QtTest>

#include "app/config/colors_config.h"
#include "app/navigator/session_chrome.h"
#include "chrome_test_env.h"
#include "shared/helpers/store_products_setup_gate.h"
#include "test_registry.h"
#include "widgets/shared/ai_disclaimer.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"
#include "widgets/shared/store_products_setup_banner.h"

using namespace tavoro;
using namespace tavoro::test;

// Shows the set-up banner under different sign-ins and routes, then taps it and reads what the
// navigation recorded. Some tests let the banner follow the sign-in state through SessionChrome,
// and others set the pending flag by hand to look at one rule alone. The put-off store and the
// custom primary colour are static state, so they are reset around the tests that depend on them.
// The last test lays out the AI disclaimer in a narrow column and needs no sign-in.
class TstSetupBanner : public QObject {
  Q_OBJECT

  std::unique_ptr<ChromeEnv> _env;

  // A hidden banner must also take up no height, so both its own answer and its size hint count.
  static bool shows(StoreProductsSetupBanner* banner) {
    return banner->rendersContent() && banner->sizeHint().height() > 0;
  }

 private slots:
  void init() {
    _env = std::make_unique<ChromeEnv>();
    // A put-off is kept outside the banner, and one left over from an earlier test would still be
    // in force here.
    StoreProductsSetupGate::deferUntilNextEntry(std::nullopt);
  }
  void cleanup() { _env.reset(); }

  // Three things must hold together: an admin or manager role, the products module in the list,
  // and a set-up not yet done. An empty module list counts as lacking the module, not as having
  // them all.
  void showsOnlyWhileTheSetupIsPending_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<bool>("productSetup");
    QTest::addColumn<bool>("shows");
    QTest::newRow("admin, pending") << "admin" << QStringList{"products"} << false << true;
    QTest::newRow("manager, pending") << "manager" << QStringList{"pos", "products"} << false << true;
    QTest::newRow("set-up done") << "admin" << QStringList{"products"} << true << false;
    QTest::newRow("cashier") << "cashier" << QStringList{"products"} << false << false;
    QTest::newRow("empty module list") << "admin" << QStringList{} << false << false;
    QTest::newRow("no products module") << "admin" << QStringList{"pos"} << false << false;
  }
  void showsOnlyWhileTheSetupIsPending() {
    QFETCH(QString, role);
    QFETCH(QStringList, modules);
    QFETCH(bool, productSetup);
    QFETCH(bool, shows);
    AuthState& auth = _env->signIn(role, modules, productSetup);
    auto* banner = new StoreProductsSetupBanner();
    SessionChrome::follow(banner, &auth);
    auto window = windowWith(banner, desktopSize);
    // The fetched bool hides the helper of the same name, so the helper has to be called through
    // this.
    QCOMPARE(this->shows(banner), shows);
  }

  // The same banner is read after each store change with no wait between, so it has to update
  // synchronously and in both directions.
  void followsTheSignInStateWithoutANewBanner() {
    AuthState& auth = _env->signIn("admin", {"products"}, true);
    auto* banner = new StoreProductsSetupBanner();
    SessionChrome::follow(banner, &auth);
    auto window = windowWith(banner, desktopSize);
    QVERIFY(!shows(banner));
    auth.setSelectedStore(Store::fromJson(Json{{"id", 9}, {"product_setup", false}}));
    QVERIFY(shows(banner));
    auth.setSelectedStore(Store::fromJson(Json{{"id", 9}, {"product_setup", true}}));
    QVERIFY(!shows(banner));
  }

  void neverOnTheSetupPage() {
    _env->signIn("admin", {"products"}, false);
    _env->navigation.go("/store-products-setup");
    auto* banner = new StoreProductsSetupBanner();
    // The flag is forced on so that the route is what keeps the banner hidden. The route is set
    // before the banner is built.
    banner->setSetupPending(true);
    auto window = windowWith(banner, desktopSize);
    QVERIFY(!shows(banner));
  }

  void tapLiftsThePutOffAndPushesTheSetup() {
    _env->signIn("admin", {"products"}, false);
    // Put in place before the tap, so that finding no deferred store afterwards shows that the tap
    // lifted it. The banner stays visible in spite of it.
    StoreProductsSetupGate::deferUntilNextEntry("4");
    auto* banner = new StoreProductsSetupBanner();
    banner->setSetupPending(true);
    auto window = windowWith(banner, desktopSize);
    QWidget* row = banner->findChild<QWidget*>("store_products_setup_banner");
    QVERIFY(row && row->isVisible());
    QTest::mouseClick(row, Qt::LeftButton);
    QCOMPARE(StoreProductsSetupGate::deferredStoreId(), std::nullopt);
    // Comparing the whole list proves there was a single call, and that it was a push, not a go,
    // which keeps the page below.
    QCOMPARE(_env->navigation.calls, QStringList{"push /store-products-setup"});
    QVERIFY(_env->navigation.canPop());  // closing the set-up returns to the page before

    // Already on top: no second copy, from a click or the keyboard.
    StoreProductsSetupBanner::openSetup();
    // Key events need the row to have the focus. Return and Space are both tried because either
    // could open the set-up a second time.
    row->setFocus();
    QTest::keyClick(row, Qt::Key_Return);
    QTest::keyClick(row, Qt::Key_Space);
    QCOMPARE(_env->navigation.calls.size(), 1);
  }

  void barColoursBlendThePrimaryIntoTheSurface() {
    // The three channels differ (0, 100 and 200), so mixing them up in the blend would show.
    ColorsConfig::setCustomPrimary(QColor(0x00, 0x64, 0xC8));
    _env->signIn("admin", {"products"}, false);
    auto* banner = new StoreProductsSetupBanner();
    banner->setSetupPending(true);
    auto window = windowWith(banner, desktopSize);
    // 8 % of the primary over white, opaque; the light border line.
    const QColor bar = banner->bar()->background();
    QCOMPARE(bar.alpha(), 255);
    // White gives 0.92 * 255 = 234.6 to each channel. Red adds 0 and rounds to 235, green adds 8
    // for 243, and blue adds 16 for 251.
    QCOMPARE(bar, QColor(qRound(0.92 * 255), qRound(0x64 * 0.08 + 0.92 * 255), qRound(0xC8 * 0.08 + 0.92 * 255)));
    QCOMPARE(banner->bar()->border(), QColor(0xE2, 0xE8, 0xF0));
    // The custom primary is static and would otherwise colour the tests that run after this one.
    ColorsConfig::clearCustomPrimary();
  }

  void disclaimerAlignsAndWraps() {
    // Given just a size, so this one also covers the default alignment, which has to be the
    // leading edge.
    auto* start = new AiDisclaimer(11);
    auto* centred = new AiDisclaimer(12, Qt::AlignHCenter, QMargins(0, 8, 0, 0));
    auto* column = new QWidget();
    // Too narrow for the sentence on one line, which forces the wrapping checked below.
    column->setFixedWidth(120);
    auto* layout = new QVBoxLayout(column);
    layout->addWidget(start);
    layout->addWidget(centred);
    auto window = windowWith(column, desktopSize);
    QCOMPARE(start->text(), QStringLiteral("Zelka may make mistakes. Always verify important information."));
    QVERIFY(start->alignment() & Qt::AlignLeading);
    QVERIFY(centred->alignment() & Qt::AlignHCenter);
    QCOMPARE(centred->contentsMargins().top(), 8);
    QCOMPARE(centred->font().pixelSize(), 12);
    // Narrow: more than one line (the height a layout gives it at that width).
    QVERIFY(start->hasHeightForWidth());
    // With a font height of 14 the label has to ask for more than 28 at this width.
    QVERIFY(start->heightForWidth(120) > 2 * QFontMetrics(start->font()).height());
  }
};

TAVORO_TEST_MAIN(TstSetupBanner)
#include "tst_setup_banner.moc"
