// The counter page for keyboard and screen-reader users, against the fake server: every control
// is named by its human name (never its identifier), the names that follow a state follow it, and
// the caret waits in the search box when the page opens, where a scanner's code and Enter add
// the product.
#include "counter_screen_test_env.h"

#include "accessible_names.h"
#include "screens/counter/counter_screen_desktop.h"
#include "screens/counter/widgets/counter_cart_line_list.h"
#include "screens/counter/widgets/counter_search_box.h"
#include "screens/counter/widgets/counter_search_suggestions_panel.h"
#include "test_registry.h"
#include "widgets/shared/buttons/view_toggle_button.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QSize kDesktop{1366, 768};
const QSize kPhone{390, 844};

Json scannedProductReply() {
  return Json{{"data", Json{{"product", Json{{"id", 900}, {"name", "Mineral Water"},
                                             {"product_variants", Json::array({Json{{"id", 901}, {"name", "500 ml"},
                                                                                    {"price", 25}}})}}},
                            {"variant_id", 901}}}};
}

}  // namespace

class CounterKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  // Control → the name a screen reader says, on both pages.
  void controlsHaveTheirHumanNames_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("desktop search field") << kDesktop << "counter_search_input" << "Search products";
    QTest::newRow("desktop theme toggle") << kDesktop << "counter_theme_toggle" << "Toggle dark mode";
    QTest::newRow("desktop theme colour") << kDesktop << "counter_theme_color" << "Theme color";
    QTest::newRow("desktop saved carts") << kDesktop << "counter_saved_carts_button" << "Saved carts";
    QTest::newRow("desktop grid toggle") << kDesktop << "counter_grid_toggle" << "Switch to grid view";
    QTest::newRow("desktop list toggle") << kDesktop << "counter_list_toggle" << "List view, shown";
    QTest::newRow("desktop cart lines") << kDesktop << "cart_line_list" << "Cart";
    QTest::newRow("phone search field") << kPhone << "counter_search_field" << "Search products";
    QTest::newRow("phone saved carts") << kPhone << "counter_saved_carts_button" << "Saved carts";
    QTest::newRow("phone cart") << kPhone << "counter_cart_button" << "Cart";
  }
  void controlsHaveTheirHumanNames() {
    QFETCH(QSize, size);
    QFETCH(QString, control);
    QFETCH(QString, name);
    CounterScreenEnv env;
    Preferences::setFlag(QStringLiteral("counter_is_grid_view"), false);
    env.open(size);
    QVERIFY(env.waitOpened());
    env.counter()->addToCart(env.counter()->products().first().variants.front(), env.counter()->products().first());
    QTest::qWait(50);
    QWidget* widget = visibleNamed(env.page, qPrintable(control));
    QVERIFY2(widget, qPrintable(control));
    QCOMPARE(spokenName(widget), name);
  }

  // No control shown on either page is silent or named by its identifier.
  void noControlIsNamedByItsIdentifier_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("desktop") << kDesktop;
    QTest::newRow("phone") << kPhone;
  }
  void noControlIsNamedByItsIdentifier() {
    QFETCH(QSize, size);
    CounterScreenEnv env;
    env.open(size);
    QVERIFY(env.waitOpened());
    // With a line in the cart the cart's own controls show too.
    env.counter()->addToCart(env.counter()->products().first().variants.front(), env.counter()->products().first());
    QTest::qWait(50);
    const QStringList bad = unnamedControls(env.page);
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QStringLiteral("\n"))));
  }

  // The list / grid toggles say what a press does, and which view is shown.
  void viewTogglesFollowTheView() {
    CounterScreenEnv env;
    Preferences::setFlag(QStringLiteral("counter_is_grid_view"), false);
    env.open(kDesktop);
    QVERIFY(env.waitOpened());
    auto* grid = qobject_cast<ViewToggleButton*>(visibleNamed(env.page, "counter_grid_toggle"));
    auto* list = qobject_cast<ViewToggleButton*>(visibleNamed(env.page, "counter_list_toggle"));
    QVERIFY(grid && list);
    QTest::mouseClick(grid, Qt::LeftButton);
    QCOMPARE(spokenName(grid), QStringLiteral("Grid view, shown"));
    QCOMPARE(spokenName(list), QStringLiteral("Switch to list view"));
    QTest::mouseClick(list, Qt::LeftButton);
    QCOMPARE(spokenName(grid), QStringLiteral("Switch to grid view"));
  }

  // Opening the desktop counter puts the caret in the search box, without the suggestions a
  // cashier's focus brings; with the scanner on, a typed code and Enter add the product there.
  void desktopOpensWithTheCaretInTheSearchBox() {
    CounterScreenEnv env(Json{{"item_scanner", true}});
    env.server.on("POST", screenPath("products/scan"), Json{{"code", "4800016644290"}}).reply(200, scannedProductReply());
    env.open(kDesktop);
    QVERIFY(env.waitOpened());
    auto* box = env.page->findChild<CounterSearchBox*>(QStringLiteral("counter_search_box"));
    QVERIFY(box && box->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box->field()));
    QVERIFY(!box->suggestionsShown());
    QVERIFY(box->isScanning());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4800016644290"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(env.counter()->cartItems().size(), 1);
    QCOMPARE(env.counter()->cartItems().first().fullDisplayName().contains(QStringLiteral("Mineral Water")), true);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box->field()));
  }

  // Without the scanner the opening focus still shows no suggestions; the cashier's own focus
  // (a click, Ctrl+F) does as before.
  void openingFocusIsQuiet() {
    CounterScreenEnv env(Json{{"item_scanner", false}});
    env.open(kDesktop);
    env.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(env.window.get()));
    QVERIFY(env.waitOpened());
    auto* box = env.page->findChild<CounterSearchBox*>(QStringLiteral("counter_search_box"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box->field()));
    QVERIFY(!box->isScanning());
    QTest::qWait(30);
    QVERIFY(!box->suggestionsShown());
    box->field()->clearFocus();
    box->field()->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(box->suggestionsShown());
  }

  // The phone page starts the keyboard on its search field.
  void phoneOpensOnTheSearchField() {
    CounterScreenEnv env;
    env.open(kPhone);
    QVERIFY(env.waitOpened());
    QWidget* field = visibleNamed(env.page, "counter_search_field");
    QVERIFY(field);
    QTRY_COMPARE(QApplication::focusWidget(), field);
  }
};

TAVORO_TEST_MAIN(CounterKeyboardTest)
#include "tst_counter_keyboard.moc"
