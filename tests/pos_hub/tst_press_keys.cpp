// The kit's hand-made press areas are real buttons: assistive tools see a button, Tab reaches it,
// and Space, Enter and Return press it once, as a click does. Areas that lead nowhere take none.
#include <QAccessible>
#include <QtTest>

#include "chrome_test_env.h"
#include "screens/pos_hub/pos_hub_screen.h"
#include "shared/helpers/store_products_setup_gate.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/buttons/app_segmented_control.h"
#include "widgets/shared/drawers/app_sidebar_drawer.h"
#include "widgets/shared/drawers/sidebar_flyout.h"
#include "widgets/shared/store_products_setup_banner.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// One press area in a shown window, and how to tell that it was pressed.
struct Sample {
  // Owns the widget that `target` points to, so the sample has to live as long as the target is
  // used.
  std::unique_ptr<QWidget> window;
  // Stays null when a findChild lookup misses or the kind is unknown; keysPressTheArea checks it
  // before anything else.
  QWidget* target = nullptr;
  // Evaluated on demand, so the test can read it before and after the key.
  std::function<int()> presses;
};

}  // namespace

class TstPressKeys : public QObject {
  Q_OBJECT

  std::unique_ptr<ChromeEnv> _env;
  // Shared by the breadcrumb samples and cleared in init(), since the test object lives on from
  // row to row.
  int _taps = 0;
  QList<QVariant> _chosen;

  // Each branch fills the window, the target and the press counter. Navigation targets are counted
  // from the recorded calls, the others through members or the widget's own state.
  Sample build(const QString& kind) {
    Sample sample;
    RecordingNavigation* nav = &_env->navigation;
    if (kind == "set-up banner") {
      _env->signIn("admin", {"products"}, false);
      auto* banner = new StoreProductsSetupBanner();
      // Set directly, because no page here follows the session on the banner's behalf.
      banner->setSetupPending(true);
      sample.window = windowWith(banner, desktopSize);
      sample.target = banner->row();
      sample.presses = [nav] { return int(nav->calls.count("push /store-products-setup")); };
    } else if (kind == "breadcrumb") {
      auto* crumb = new AppBreadcrumb({{"Customers", [this] { ++_taps; }}, {"Ana", {}}});
      sample.window = windowWith(crumb, desktopSize);
      // The first crumb is the one that leads somewhere; the last stands for the current page and
      // is inert.
      sample.target = crumb->segments().first();
      sample.presses = [this] { return _taps; };
    } else if (kind == "sidebar header") {
      SidebarSession session;
      session.role = "admin";
      session.accessibleStoreCount = 3;
      auto* drawer = new AppSidebarDrawer(session, AppSidebarMode::pos, true, false, [] {});
      drawer->setFixedSize(280, 600);
      sample.window = windowWith(drawer, desktopSize);
      sample.target = drawer->findChild<QWidget*>("sidebar_header");
      sample.presses = [nav] { return int(nav->calls.count("go /store-selection")); };
    } else if (kind == "rail group") {
      SidebarSession session;
      session.role = "admin";
      session.modules = {"customer_returns"};
      auto* drawer = new AppSidebarDrawer(session, AppSidebarMode::pos, true, true, [] {});
      drawer->setFixedSize(72, 600);
      sample.window = windowWith(drawer, desktopSize);
      auto* anchor = drawer->findChild<CollapsedNavGroup*>("sidebar_group:Returns");
      sample.target = anchor;
      // This area makes no recorded call, so its open state stands in for a count: 0 before the
      // press and 1 after.
      sample.presses = [anchor] { return anchor->isOpen() ? 1 : 0; };
    } else if (kind == "segment") {
      auto* control = new AppSegmentedControl({{1, "Day"}, {2, "Week"}}, 1,
                                              [this](const QVariant& value) { _chosen << value; });
      sample.window = windowWith(control, desktopSize);
      // Index 1 is "Week", whose value is 2. "Day" is already selected, so the press has to land
      // on the other segment to be a change.
      sample.target = control->segment(1);
      sample.presses = [this] { return int(_chosen.count(QVariant(2))); };
    } else if (kind == "hub card") {
      _env->signIn("cashier", {"pos"});
      auto* hub = new PosHubScreen();
      sample.window = windowWith(hub, desktopSize);
      sample.target = hub->findChild<QWidget*>("pos_hub_open_counter");
      sample.presses = [nav] { return int(nav->calls.count("push /counter")); };
    }
    return sample;
  }

 private slots:
  void init() {
    _env = std::make_unique<ChromeEnv>();
    _taps = 0;
    _chosen.clear();
    // The gate is reached through a static function, so the new ChromeEnv does not reset it; this
    // keeps a deferral from an earlier test out of the next.
    StoreProductsSetupGate::deferUntilNextEntry(std::nullopt);
  }
  void cleanup() { _env.reset(); }

  void keysPressTheArea_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    // Six areas with three keys each give 18 rows. The names must match those in build(), or the
    // target stays null.
    for (const char* kind : {"set-up banner", "breadcrumb", "sidebar header", "rail group", "segment", "hub card"}) {
      QTest::addRow("%s, Space", kind) << kind << int(Qt::Key_Space);
      QTest::addRow("%s, Enter", kind) << kind << int(Qt::Key_Enter);
      QTest::addRow("%s, Return", kind) << kind << int(Qt::Key_Return);
    }
  }
  void keysPressTheArea() {
    QFETCH(QString, kind);
    QFETCH(int, key);
    Sample sample = build(kind);
    QVERIFY(sample.target);
    // Checks what assistive tools are told: a button role and a name that is not empty.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(sample.target);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
    QVERIFY(sample.target->focusPolicy() & Qt::TabFocus);
    sample.target->setFocus();
    QTRY_VERIFY(sample.target->hasFocus());
    // Taking focus alone must not count as a press.
    QCOMPARE(sample.presses(), 0);
    // Qt reports Key_Enter from the keypad, so it is sent with that modifier. keyClick sends a
    // press and a release, and a result of exactly 1 means that only one of them acted.
    QTest::keyClick(sample.target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(sample.presses(), 1);
  }

  // A crumb that leads nowhere (the current page) takes neither focus nor keys.
  void inertCrumbTakesNoKeys() {
    // Both crumbs have a callback, so a press that wrongly reached the last one would show up in
    // _taps.
    auto* crumb = new AppBreadcrumb({{"Customers", [this] { ++_taps; }}, {"Ana", [this] { ++_taps; }}});
    auto window = windowWith(crumb, desktopSize);
    QWidget* last = crumb->segments().last();
    QCOMPARE(last->focusPolicy(), Qt::NoFocus);
    // The key events are sent straight to the widget, so they arrive even though it refuses focus;
    // ignoring them is up to the crumb itself.
    QTest::keyClick(last, Qt::Key_Return);
    QTest::keyClick(last, Qt::Key_Space);
    QTest::mouseClick(last, Qt::LeftButton);
    QCOMPARE(_taps, 0);
  }
};

TAVORO_TEST_MAIN(TstPressKeys)
#include "tst_press_keys.moc"
