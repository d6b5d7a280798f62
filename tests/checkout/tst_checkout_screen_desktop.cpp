// The desktop checkout, driven by QTest by objectName over the fake server and a desktop-sized
// window: amount, credit and the exact amount; the discount caps; the customer picker's refusal
// and hints; the sidebar's confirmation and one order for a double click; a sale recorded without
// its order closing with no receipt; the keyboard order and
// the first focus; the "New Customer" panel; the post-sale chain (warranty screen or receipt
// dialog beside the automatic print to a fake printer); and screenshots for review.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QtTest>

#include "overlay_test_window.h"
#include "app/services/theme_service.h"
#include "checkout_test_env.h"
#include "fake_escpos_printer.h"
#include "screens/counter/checkout/checkout_screen_desktop.h"
#include "screens/counter/checkout/create_customer/create_customer_screen.h"
#include "screens/counter/checkout/widgets/order_receipt_dialog.h"
#include "screens/counter/counter_api.h"
#include "screens/counter/order_warranty/order_warranty_screen.h"
#include "screens/counter/checkout/checkout_desktop_rules.h"
#include "test_registry.h"
#include "widgets/desktop/form_search_select.h"
#include "widgets/shared/bootstrap_alert.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/sidebar/app_right_sidebar_header.h"
#include "widgets/shared/toast_overlay.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

// Base settings for the checkout envs here. amountCreditAndTotals and screenshots start from a
// copy and turn on single flags, so a change made here reaches those tests too.
CounterSettings deskSettings() {
  CounterSettings settings;
  settings.saveCarts = false;
  return settings;
}

// init() installs these timings around each test. Both checkout delays are zeroed on top of the
// instant overlays. A test that needs another value copies this set, changes one field and puts
// its own override on top, as errorToastKeepsClearOfTheFooter and keyboardOrderAndFirstFocus do.
Timings deskTimings() {
  Timings t = instantOverlays();
  t.checkoutInitialFocus = Milliseconds(0);
  t.discountToggleFill = Milliseconds(0);
  return t;
}

// Two lines, 80.00 in all: 2 × 30 and 1 × 20.
void deskFillCart(CounterController& counter) {
  // The same variant added twice becomes one line of quantity 2, so the cart has two rows, not
  // three. Its wholesale price of 25 is what later turns the subtotal from 80.00 into 2 × 25 + 20
  // = 70.00; variant 32 is given no wholesale price here and stays at 20.
  Variant a = checkoutVariant(31, 30);
  a.sku = QStringLiteral("RICE-5");
  a.wholesalePrice = 25;
  counter.addToCart(a, checkoutProduct());
  counter.addToCart(a, checkoutProduct());
  counter.addToCart(checkoutVariant(32, 20), checkoutProduct());
}

// Replaces the field's text with real key presses, so the edit handlers run as they would for a
// cashier; QLineEdit::setText would not emit textEdited. Selecting everything first makes the
// first key overwrite the old text. An empty text has no keys to send, so Backspace deletes the
// selection instead.
void deskType(FormInput* field, const QString& text) {
  field->lineEdit()->selectAll();
  if (text.isEmpty()) QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
  else QTest::keyClicks(field->lineEdit(), text);
}

QString deskText(QWidget* root, const char* name) {
  auto* label = root->findChild<QLabel*>(QString::fromLatin1(name));
  return label ? label->text() : QStringLiteral("<none>");
}

// Visibility relative to root: it depends on hides between the widget and root, not on the window
// being on screen. A name that matches nothing also gives false, so a negated check holds for an
// absent widget as well as for a hidden one.
bool deskShown(QWidget* root, const char* name) {
  auto* widget = root->findChild<QWidget*>(QString::fromLatin1(name));
  return widget && widget->isVisibleTo(root);
}

// The confirmation dialogs open over the window (on its overlay routes).
int deskWarnings(const OverlayTestWindow& window) {
  // Sums over all routes, since two dialogs could sit on separate routes;
  // sidebarConfirmsAndSendsOnce relies on this to prove that a double press opened just one.
  int count = 0;
  for (OverlayRoute* route : window.routes()) count += int(route->findChildren<WarningDialog*>().size());
  return count;
}
// Takes the first dialog in route order. Null means none is open yet, which lets callers poll it
// both for the dialog opening and for it being gone.
WarningDialog* deskWarning(const OverlayTestWindow& window) {
  for (OverlayRoute* route : window.routes()) {
    if (auto* dialog = route->findChild<WarningDialog*>()) return dialog;
  }
  return nullptr;
}

// The total of 80.0 matches the cart from deskFillCart, and the items are left empty.
Json deskOrderReply() {
  return Json{{"data", Json{{"order", Json{{"id", 501}, {"reference", "ORD-501"}, {"status", "Completed"},
                                           {"total", 80.0}, {"items", Json::array()}}}}}};
}

// Only GCash carries requires_reference. Cash omits the key, so switching between the two is what
// shows and hides the reference field.
Json deskMethods() {
  return Json{{"data", Json{{"payment_methods",
                             Json::array({Json{{"code", "Cash"}, {"label", "Cash"}},
                                          Json{{"code", "GCash"}, {"label", "GCash"}, {"requires_reference", true}}})}}}};
}

// The open menu's row with this label, picked with the keyboard.
bool deskPickInMenu(FormSearchSelectBase* select, const QString& label) {
  // Space on the focused box opens the menu. The rows may come from a server search, so the wait
  // covers three things: the menu is open, the search is over and at least one row is listed.
  // Reading rows earlier could miss the label.
  select->box()->setFocus();
  QTest::keyClick(select->box(), Qt::Key_Space);
  if (!QTest::qWaitFor([&] { return select->isMenuOpen() && !select->isSearching() && select->shownCount() > 0; })) {
    qWarning("menu: open %d searching %d shown %d", select->isMenuOpen(), select->isSearching(), select->shownCount());
    return false;
  }
  // Stays -1 when no label matches. If two rows share a label, the last one wins, because the loop
  // doesn't stop at the first match.
  int row = -1;
  for (int i = 0; i < select->shownCount(); ++i) {
    if (select->shownLabel(i) == label) row = i;
  }
  if (row < 0) {
    qWarning("no row %s", qPrintable(label));
    return false;
  }
  // The open menu reads the keys at whichever widget has the focus.
  const auto keys = [&] { return QApplication::focusWidget() ? QApplication::focusWidget() : select->box(); };
  // Sends row + 1 presses, one for row 0 and two for row 1, so the count depends on the first Down
  // landing on row 0. keys() is asked again for each press because opening the menu can move the
  // focus.
  for (int i = 0; i <= row; ++i) QTest::keyClick(keys(), Qt::Key_Down);
  QTest::keyClick(keys(), Qt::Key_Return);
  // True means only that the menu closed, not that the choice was accepted: customerPicker gets
  // true for Ben even though the checkout refuses him. Callers check the resulting selection
  // themselves.
  const bool closed = QTest::qWaitFor([&] { return !select->isMenuOpen(); });
  if (!closed) qWarning("menu stays open, highlight %d", select->highlight());
  return closed;
}

}  // namespace

// Tests that show the screen build their own env, cart and window, in that order. Locals are
// destroyed in reverse, so the window and the screen inside it go first, while the env's
// controllers they use are still alive. Keep the env declared before the window.
class TestCheckoutScreenDesktop : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

  // The page presentation over the env's controller, filling the test window.
  CheckoutScreenDesktop* deskPage(OverlayTestWindow& window, CheckoutTestEnv& env) {
    // The screen works on env.checkout here, so page tests can read and change the checkout state
    // through the env. In the sidebar presentation the state lives in screen->controller()
    // instead.
    auto* screen = new CheckoutScreenDesktop(CheckoutPresentation::screen, false, env.checkout.get());
    // The cast needs the test window's layout to be a QVBoxLayout. Inserting at index 1 pushes the
    // trailing stretch to index 2, so its factor can only be cleared after the insertion; before
    // it, index 2 would not be that item.
    auto* column = static_cast<QVBoxLayout*>(window.window->layout());
    column->insertWidget(1, screen, 1);
    column->setStretch(2, 0);  // the window's own trailing stretch gives the screen its room
    settle();
    return screen;
  }

  // The sidebar presentation in a real right sidebar, owning its controller.
  CheckoutScreenDesktop* deskSidebar(OverlayTestWindow& window, CheckoutTestEnv& env) {
    // No controller is passed to this screen, so the env's counter is put in the Locator before
    // the screen is built. A test that opens the sidebar again over the same env removes this
    // registration first.
    Locator::instance().registerExternal<CounterController>(*env.counter);
    auto* screen = new CheckoutScreenDesktop(CheckoutPresentation::sidebar, true);
    AppRightSidebarOptions options;
    // The screen brings its own headers, one for each of its panels, as newCustomerPanel checks,
    // so the sidebar must not add another.
    options.includeHeader = false;
    options.initialWidth = 520;
    options.minWidth = 320;
    AppRightSidebar::open(window.window.get(), screen, options);
    settle();
    return screen;
  }

 private slots:
  // QTest calls init() and cleanup() around each test function and each of its data rows.
  // Overrides made inside a test are locals, so they are gone before cleanup() drops this one.
  void init() {
    _timings = std::make_unique<TimingsOverride>(deskTimings());
  }
  void cleanup() { _timings.reset(); }

  void rules_data() {
    QTest::addColumn<bool>("credit");
    QTest::addColumn<double>("paid");
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("row");
    using R = checkout_desktop::TotalsPaymentRow;
    // Paid 500 against 80 would give change if credit were off, so this row proves that credit is
    // looked at first.
    QTest::newRow("credit wins") << true << 500.0 << 80.0 << int(R::unpaidCredit);
    QTest::newRow("exact") << false << 80.0 << 80.0 << int(R::change);
    QTest::newRow("short") << false << 50.0 << 80.0 << int(R::none);
    // Here paid equals total, as in the "exact" row, yet no change row is expected: an amount of
    // zero counts as nothing paid, even when nothing is due.
    QTest::newRow("nothing paid, free sale") << false << 0.0 << 0.0 << int(R::none);
  }
  // The totals bar's last row, the money texts and the customer texts.
  void rules() {
    QFETCH(bool, credit);
    QFETCH(double, paid);
    QFETCH(double, total);
    QFETCH(int, row);
    // Only this comparison uses the data row; the checks below have fixed inputs and simply repeat
    // for each row.
    QCOMPARE(int(checkout_desktop::totalsPaymentRow(credit, paid, total)), row);
    QCOMPARE(checkout_desktop::money(1250.5), QStringLiteral("PHP 1250.50"));
    // Rounds to two decimals, 123456.789 to 123456.79, and puts no thousands separator in.
    QCOMPARE(checkout_desktop::money(123456.789), QStringLiteral("PHP 123456.79"));
    QCOMPARE(checkout_desktop::discountMoney(24.8), QStringLiteral("- PHP 24.80"));
    Customer c;
    // A name of only spaces counts as no name, so the label falls back to the trimmed e-mail, and
    // to "Customer" once the e-mail is gone too.
    c.name = QStringLiteral("  ");
    c.email = QStringLiteral(" ana@shop.ph ");
    QCOMPARE(checkout_desktop::customerLabel(c), QStringLiteral("ana@shop.ph"));
    c.email.reset();
    QCOMPARE(checkout_desktop::customerLabel(c), QStringLiteral("Customer"));
    // By now the customer has no e-mail. A pick is refused only when there are plan lines and a
    // customer without an e-mail; having no customer at all is not a refusal, but it does get the
    // "required" hint below.
    QVERIFY(checkout_desktop::refusesCustomerPick(true, c));
    QVERIFY(!checkout_desktop::refusesCustomerPick(false, c));
    QVERIFY(!checkout_desktop::refusesCustomerPick(true, std::nullopt));
    QCOMPARE(checkout_desktop::customerHint(true, std::nullopt), checkout_desktop::kRequiredForPlans);
    QCOMPARE(checkout_desktop::customerHint(true, c), checkout_desktop::kNoEmailOnFile);
    QCOMPARE(checkout_desktop::customerHint(false, c), std::nullopt);
  }

  // Change, short amounts, the exact amount, credit on and off, and "POS Disabled".
  void amountCreditAndTotals() {
    CheckoutTestEnv env(deskSettings());
    env.server.on("GET", kCheckoutBase + "/settings").reply(200, deskMethods());
    deskFillCart(*env.counter);
    OverlayTestWindow window;
    CheckoutScreenDesktop* screen = deskPage(window, env);
    PrimaryButton* place = screen->findChild<PrimaryButton*>(QStringLiteral("place_order_button"));
    auto* amount = screen->findChild<FormInput*>(QStringLiteral("amount_paid_field"));
    auto* exact = screen->findChild<PrimaryButton*>(QStringLiteral("exact_amount_button"));
    auto* credit = screen->findChild<AppSwitch*>(QStringLiteral("checkout_credit_switch"));
    // Stops the test here if an objectName has changed, before any of the pointers is used.
    QVERIFY(place && amount && exact && credit);
    QCOMPARE(exact->label(), QStringLiteral("PHP 80.00"));
    QCOMPARE(deskText(screen, "checkout_subtotal_value"), QStringLiteral("PHP 80.00"));
    QVERIFY(!place->isEnabled());
    QCOMPARE(screen->orderLines()->model()->rowCount(), 2);

    deskType(amount, QStringLiteral("100"));
    QVERIFY(deskShown(screen, "checkout_change_row"));
    QCOMPARE(deskText(screen, "checkout_change_value"), QStringLiteral("PHP 20.00"));
    QVERIFY(place->isEnabled());
    // 50 against 80 is a short payment: no change row appears, but the order can still be placed.
    // Only a missing payment without credit keeps the button off in this test.
    deskType(amount, QStringLiteral("50"));
    QVERIFY(!deskShown(screen, "checkout_change_row"));
    QVERIFY(place->isEnabled());

    // The button writes the total into the field as if it had been typed. 80 − 80 leaves 0.00, and
    // the change row is still shown for an exact payment.
    QTest::mouseClick(exact, Qt::LeftButton);
    QCOMPARE(amount->text(), QStringLiteral("80.00"));
    QVERIFY(deskShown(screen, "checkout_change_row"));
    QCOMPARE(deskText(screen, "checkout_change_value"), QStringLiteral("PHP 0.00"));

    // Credit replaces the payment: the amount drops to 0.00 and is locked, the unpaid row takes
    // the place of the change row, and the order can be placed with nothing paid.
    QTest::mouseClick(credit, Qt::LeftButton);
    QVERIFY(env.checkout->isCredit());
    QCOMPARE(amount->text(), QStringLiteral("0.00"));
    QVERIFY(!amount->isEnabled());
    QVERIFY(!exact->isEnabled());
    QVERIFY(deskShown(screen, "checkout_unpaid_note"));
    QVERIFY(deskShown(screen, "checkout_credit_row"));
    QVERIFY(!deskShown(screen, "checkout_change_row"));
    QVERIFY(place->isEnabled());
    // Turning credit off unlocks the field but does not bring the earlier 80.00 back.
    QTest::mouseClick(credit, Qt::LeftButton);
    QVERIFY(amount->isEnabled());
    QVERIFY(!place->isEnabled());  // nothing paid until typed again

    // Wholesale reprices the lines and the totals at once and shows the tag and the pricing row.
    env.counter->setSettings([] {
      CounterSettings s = deskSettings();
      s.showWholesalePrice = true;
      return s;
    }());
    env.counter->setUseWholesale(true);
    // 2 × 25 + 20 = 70.00. The first line alone is 2 × 25 = 50.00, and the item of 5 added next
    // makes the total 75.00, so the rows and totals follow the cart without the screen being
    // rebuilt.
    QCOMPARE(deskText(screen, "checkout_subtotal_value"), QStringLiteral("PHP 70.00"));
    QVERIFY(deskShown(screen, "checkout_wholesale_tag"));
    QVERIFY(deskShown(screen, "checkout_pricing_row"));
    QCOMPARE(screen->orderLines()->lineDelegate()->amountText(*screen->orderLines()->lineModel()->lineAt(0)),
             QStringLiteral("PHP 50.00"));
    env.counter->addToCart(checkoutVariant(33, 5), checkoutProduct());
    QCOMPARE(screen->orderLines()->model()->rowCount(), 3);
    QCOMPARE(deskText(screen, "checkout_total_value"), QStringLiteral("PHP 75.00"));

    CounterSettings disabled = deskSettings();
    disabled.posDisabled = true;
    env.counter->setSettings(disabled);
    // 500 more than covers the cart, so the payment can't be what keeps the button off; the
    // disabled POS is.
    deskType(amount, QStringLiteral("500"));
    QVERIFY(deskShown(screen, "checkout_pos_disabled_alert"));
    QCOMPARE(place->label(), QStringLiteral("POS Disabled"));
    QVERIFY(!place->isEnabled());
  }

  // Enter in the discount field and a toggle change cap the value; the totals follow.
  void discountCaps() {
    CheckoutTestEnv env(deskSettings());
    env.server.on("GET", kCheckoutBase + "/settings").reply(200, deskMethods());
    deskFillCart(*env.counter);
    OverlayTestWindow window;
    CheckoutScreenDesktop* screen = deskPage(window, env);
    FormInput* discount = screen->discountField();
    CheckoutDiscountTypeToggle* toggle = screen->discountToggle();
    QVERIFY(!deskShown(screen, "checkout_discount_row"));
    // While typing, the limit applies only to the computed discount: 150 against a subtotal of 80
    // counts as 80.00 and the typed text is left alone. Return is what rewrites the field to the
    // capped value.
    deskType(discount, QStringLiteral("150"));
    QCOMPARE(deskText(screen, "checkout_discount_value"), QStringLiteral("- PHP 80.00"));  // capped, not rewritten
    QCOMPARE(discount->text(), QStringLiteral("150"));
    QTest::keyClick(discount->lineEdit(), Qt::Key_Return);
    QCOMPARE(discount->text(), QStringLiteral("80.00"));
    // Typed again because Return had already cut it to 80.00, which would fit under the percentage
    // cap and prove nothing. The click on segment 1 changes the type and caps at 100 percent, so
    // the discount takes the whole 80.00 and the total is 0.00.
    deskType(discount, QStringLiteral("150"));
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->segmentRect(1).center());
    QCOMPARE(env.checkout->discountKind(), QStringLiteral("Percentage"));
    QCOMPARE(discount->text(), QStringLiteral("100"));
    QCOMPARE(deskText(screen, "checkout_total_value"), QStringLiteral("PHP 0.00"));
    // 10 percent of 80 is 8.00. Going back to a money discount keeps the number 10, now worth
    // 10.00, so the total is 80 − 10 = 70.00.
    deskType(discount, QStringLiteral("10"));
    QCOMPARE(deskText(screen, "checkout_discount_value"), QStringLiteral("- PHP 8.00"));
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->segmentRect(0).center());
    QCOMPARE(discount->text(), QStringLiteral("10"));  // 10 money is under the subtotal
    QCOMPARE(deskText(screen, "checkout_total_value"), QStringLiteral("PHP 70.00"));
    // Text that holds no number counts as no discount, and the row disappears instead of showing
    // an error or the last value.
    deskType(discount, QStringLiteral("abc"));
    QVERIFY(!deskShown(screen, "checkout_discount_row"));
  }

  // A method that takes a reference shows the field; typing stores it trimmed; another method
  // clears it.
  void paymentReference() {
    CheckoutTestEnv env(deskSettings());
    env.server.on("GET", kCheckoutBase + "/settings").reply(200, deskMethods());
    deskFillCart(*env.counter);
    OverlayTestWindow window;
    CheckoutScreenDesktop* screen = deskPage(window, env);
    // The methods arrive with the settings reply, so the test waits for both before opening the
    // picker. Building the page must ask for the settings just once.
    QTRY_COMPARE(env.checkout->storePaymentMethods().size(), 2);
    QCOMPARE(env.requestsTo("GET", "/settings").size(), 1);
    FormInput* reference = screen->findChild<FormInput*>(QStringLiteral("payment_reference_field"));
    QVERIFY(reference && !reference->isVisibleTo(screen));
    FormSearchSelectBase* payment = screen->paymentPicker()->desktopSelect();
    QVERIFY(payment);
    QVERIFY(deskPickInMenu(payment, QStringLiteral("GCash")));
    QCOMPARE(env.checkout->paymentMethod(), QStringLiteral("GCash"));
    QVERIFY(reference->isVisibleTo(screen));
    deskType(reference, QStringLiteral("  AP-77  "));
    QCOMPARE(env.checkout->paymentRef(), QStringLiteral("AP-77"));
    // Cash takes no reference, so the stored value is cleared with the switch. Going back to GCash
    // then shows an empty field, which proves the displayed text was cleared too and an old
    // reference can't slip into the next payment.
    QVERIFY(deskPickInMenu(payment, QStringLiteral("Cash")));
    QCOMPARE(env.checkout->paymentRef(), QString());
    QVERIFY(!reference->isVisibleTo(screen));
    QVERIFY(deskPickInMenu(payment, QStringLiteral("GCash")));
    QCOMPARE(reference->text(), QString());
  }

  // With plan lines: the hints, and a customer without e-mail refused at the pick; without plan
  // lines that customer is taken, and stays selected (with the note) once a plan is added.
  void customerPicker() {
    CheckoutTestEnv env(deskSettings());
    env.server.on("GET", kCheckoutBase + "/settings").reply(200, deskMethods());
    // Ben has no e-mail key at all, unlike Ana. Both tests of the e-mail rule below depend on that
    // difference.
    Json noEmail{{"id", 8}, {"name", "Ben"}};
    env.server.on("POST", kCheckoutBase + "/customers/search")
        .reply(200, checkoutCustomerPage(Json::array({checkoutCustomerJson(7, QStringLiteral("Ana")), noEmail})));
    env.counter->addPlanToCart(MembershipPlan::fromJson(Json{{"id", 2}, {"name", "Gold"}, {"price", 500.0}}));
    OverlayTestWindow window;
    CheckoutScreenDesktop* screen = deskPage(window, env);
    FormSearchSelectBase* customer = screen->customerPicker()->desktopSelect();
    QVERIFY(customer);
    QCOMPARE(customer->hint(), QStringLiteral("Select customer"));
    QVERIFY(customer->isRequired());
    QVERIFY(!customer->isClearable());
    QCOMPARE(deskText(screen, "checkout_customer_hint"), checkout_desktop::kRequiredForPlans);

    // The menu closes as for any pick, but the checkout keeps no customer. Comparing the whole
    // toast list also proves that just one error was raised.
    QVERIFY(deskPickInMenu(customer, QStringLiteral("Ben")));
    QCOMPARE(env.errorToasts(), QStringList{checkout_desktop::kEmailRequiredForPlans});
    QVERIFY(!env.checkout->selectedCustomer());
    QVERIFY(deskPickInMenu(customer, QStringLiteral("Ana")));
    QCOMPARE(env.checkout->selectedCustomer()->name, QStringLiteral("Ana"));
    QVERIFY(!deskShown(screen, "checkout_customer_hint"));
    QCOMPARE(customer->valueText(), QStringLiteral("Ana"));

    // Without the plan line a customer is optional again: the hint returns to "Walk-in", the
    // choice can be cleared, and Ben, refused a moment ago, is accepted.
    env.counter->clearCart(false);
    QCOMPARE(customer->hint(), QStringLiteral("Walk-in"));
    QVERIFY(customer->isClearable());
    QVERIFY(deskPickInMenu(customer, QStringLiteral("Ben")));
    QCOMPARE(env.checkout->selectedCustomer()->name, QStringLiteral("Ben"));
    // The e-mail rule is applied at the moment of the pick. Adding a plan later does not drop the
    // customer already chosen; the hint tells the cashier about the missing e-mail instead.
    env.counter->addPlanToCart(MembershipPlan::fromJson(Json{{"id", 2}, {"name", "Gold"}, {"price", 500.0}}));
    QCOMPARE(env.checkout->selectedCustomer()->name, QStringLiteral("Ben"));
    QCOMPARE(deskText(screen, "checkout_customer_hint"), checkout_desktop::kNoEmailOnFile);
  }

  // The sidebar asks first; Cancel changes nothing; two fast presses on "Place Order" and on
  // "Proceed" sends one order, closes the sidebar, and opens the receipt dialog.
  void sidebarConfirmsAndSendsOnce() {
    CheckoutTestEnv env(deskSettings());
    env.server.on("GET", kCheckoutBase + "/settings").reply(200, deskMethods());
    // The delay keeps the first request in flight while the second press on "Proceed" arrives.
    // With an instant answer the double press would not be put to the test.
    env.server.on("POST", kCheckoutBase + "/orders").reply(201, deskOrderReply()).delay(200ms);
    env.server.on("GET", "/admin/settings/receipt-setting")
        .reply(200, Json{{"data", Json{{"enable_receipt_printing", false}}}});
    deskFillCart(*env.counter);
    OverlayTestWindow window;
    // Closing the sidebar deletes the screen. The QPointer turns null then, which is how the test
    // sees the close; a plain pointer would dangle.
    QPointer<CheckoutScreenDesktop> screen = deskSidebar(window, env);
    // The sidebar screen makes its own controller and registers it in the Locator, so its state
    // must be read from the screen, not from env.checkout.
    QVERIFY(screen->controller() && screen->controller() != env.checkout.get());
    QCOMPARE(Locator::instance().find<CheckoutController>(), screen->controller());
    deskType(screen->amountField(), QStringLiteral("100"));
    PrimaryButton* place = screen->placeOrderButton();
    QVERIFY(place->isClickable());
    QCOMPARE(place->width(), screen->width() - 32);  // full width

    QTest::mouseClick(place, Qt::LeftButton);

    WarningDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = deskWarning(window)));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("warning_dialog_message"))->text(),
             CheckoutScreenDesktop::kConfirmMessage);
    QTest::mouseClick(place, Qt::LeftButton);  // blocked while the question is open
    QTest::mouseClick(dialog->footer()->secondaryButton(), Qt::LeftButton);
    QTRY_VERIFY(!deskWarning(window));
    // The button comes back only after the question has closed. Pressing before that would be
    // ignored, and the double press below would not start from a ready button.
    QTRY_VERIFY(place->isEnabled());
    QCOMPARE(env.requestsTo("POST", "/orders").size(), 0);
    QCOMPARE(screen->amountField()->text(), QStringLiteral("100"));

    QTest::mouseClick(place, Qt::LeftButton);
    QTest::mouseClick(place, Qt::LeftButton);  // the second press of a fast double press
    QTRY_VERIFY((dialog = deskWarning(window)));
    // Gives a second dialog time to open before counting; without the pause, a count of 1 could
    // just mean that the other one was still on its way.
    settle();
    QCOMPARE(deskWarnings(window), 1);
    QAbstractButton* proceed = dialog->footer()->primaryButton();
    QTest::mouseClick(proceed, Qt::LeftButton);
    if (proceed) QTest::mouseClick(proceed, Qt::LeftButton);
    QTRY_COMPARE(env.requestsTo("POST", "/orders").size(), 1);
    QTRY_VERIFY(!screen);  // the sidebar closed and took the screen with it
    QTRY_VERIFY(window.window->findChild<OrderReceiptDialog*>());
    // Longer than the 200 ms reply delay, so a second order sent late would show up in the count
    // that follows.
    QTest::qWait(250);
    QCOMPARE(env.requestsTo("POST", "/orders").size(), 1);
    const Json body = env.requestsTo("POST", "/orders").first().json();
    // The order carries the amount handed over, 100, not the 80.00 total.
    QCOMPARE(body["amount_paid"].get<double>(), 100.0);
    QVERIFY(env.counter->cartItems().isEmpty());
    // The controller belongs to the screen, so its registration must go with it and leave nothing
    // for the next checkout to find.
    QVERIFY(!Locator::instance().find<CheckoutController>());
  }

  // A sale the server accepted without an order in its answer is done: the sidebar closes as
  // after any sale, with the cart emptied and the message, and no receipt opens.
  void saleRecordedWithoutItsOrderClosesWithoutAReceipt() {
    CheckoutTestEnv env(deskSettings());
    env.server.on("GET", kCheckoutBase + "/settings").reply(200, deskMethods());
    // A success status with no order inside. The checkout must treat the sale as made, because a
    // retry would record it twice.
    env.server.on("POST", kCheckoutBase + "/orders").reply(201, Json{{"message", "ok"}});
    env.server.on("GET", "/admin/settings/receipt-setting")
        .reply(200, Json{{"data", Json{{"enable_receipt_printing", false}}}});
    deskFillCart(*env.counter);
    OverlayTestWindow window;
    QPointer<CheckoutScreenDesktop> screen = deskSidebar(window, env);
    deskType(screen->amountField(), QStringLiteral("100"));
    QTest::mouseClick(screen->placeOrderButton(), Qt::LeftButton);
    WarningDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = deskWarning(window)));
    QTest::mouseClick(dialog->footer()->primaryButton(), Qt::LeftButton);
    QTRY_COMPARE(env.requestsTo("POST", "/orders").size(), 1);
    QTRY_VERIFY(!screen);
    QVERIFY(env.counter->cartItems().isEmpty());
    QTRY_VERIFY(env.errorToasts().contains(CounterApi::kSaleRecordedUnread));
    // A check that something does not happen needs time to fail: a receipt dialog opened a little
    // after the close would be missed without this wait.
    QTest::qWait(250);
    QVERIFY(!window.window->findChild<OrderReceiptDialog*>());
    QCOMPARE(env.requestsTo("POST", "/orders").size(), 1);
  }

  void errorToastKeepsClearOfTheFooter_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1366 x 768") << QSize(1366, 768);
    QTest::newRow("default window") << QSize(1280, 720);
  }
  // A 503 on "Place Order": the error toast's card (and its whole column) lies above the
  // sidebar's footer, so a press through the window where the card would have lain, on the
  // button, reaches it and the retry goes out.
  void errorToastKeepsClearOfTheFooter() {
    QFETCH(QSize, size);
    // With no entry slide the card is at its final place as soon as it exists, so its geometry can
    // be measured at once. This override sits on top of the one from init() and ends with the
    // test.
    Timings t = deskTimings();
    t.toastEntry = Milliseconds(0);
    TimingsOverride noSlide(t);
    CheckoutTestEnv env(deskSettings());
    env.server.on("GET", kCheckoutBase + "/settings").reply(200, deskMethods());
    env.server.on("POST", kCheckoutBase + "/orders").reply(503, Json{{"success", false}, {"message", "Service Unavailable"}});
    deskFillCart(*env.counter);
    OverlayTestWindow window(size);
    Toaster::receiveUserMessages();
    Toaster::attachWindow(window.window.get());
    // The toaster's window is static state. The guard is declared after the window, so it runs
    // first and detaches the toaster before the window is destroyed, even when a check returns
    // early.
    const auto detach = qScopeGuard([] { Toaster::attachWindow(nullptr); });
    QPointer<CheckoutScreenDesktop> screen = deskSidebar(window, env);
    deskType(screen->amountField(), QStringLiteral("100"));
    PrimaryButton* place = screen->placeOrderButton();
    // Clicks on the native window at a point, so Qt finds the topmost widget there. Clicking the
    // button directly would reach it even under a toast and hide the overlap this test looks for.
    // Returns false when no confirmation opens, meaning the press didn't get to the button.
    const auto placeOrder = [&](QPoint at) {
      QTest::mouseClick(window.window->windowHandle(), Qt::LeftButton, {}, at);
      WarningDialog* dialog = nullptr;
      if (!QTest::qWaitFor([&] { return (dialog = deskWarning(window)); })) return false;
      QTest::mouseClick(dialog->footer()->primaryButton(), Qt::LeftButton);
      return true;
    };
    // The card and the footer have different parents, so their rectangles can only be compared
    // once both are in window coordinates.
    const auto inWindow = [&window](QWidget* w) { return QRect(w->mapTo(window.window.get(), QPoint(0, 0)), w->size()); };
    QVERIFY(placeOrder(inWindow(place).center()));
    QTRY_COMPARE(env.requestsTo("POST", "/orders").size(), 1);

    ToastOverlay* toasts = ToastOverlay::of(window.host());
    QTRY_COMPARE(toasts->cards(Qt::AlignBottom | Qt::AlignRight).size(), 1);
    QWidget* card = toasts->cards(Qt::AlignBottom | Qt::AlignRight).first();
    // After the failed order the button must be ready again, or the retry below would be ignored
    // for a reason other than the toast.
    QTRY_VERIFY(place->isClickable());
    auto* footer = screen->findChild<QWidget*>(QStringLiteral("checkout_totals_bar"));
    QVERIFY(footer);
    const QRect footerPlace = inWindow(footer);
    QVERIFY2(!inWindow(ToastOverlay::slotOf(card)).intersects(footerPlace),
             qPrintable(QStringLiteral("card at y %1, footer from y %2").arg(inWindow(card).y()).arg(footerPlace.y())));
    // QRect::bottom() is the last row inside the rectangle: a slot at y 600 and 50 high gives 649,
    // so the + 1 yields the real edge at 650. The space from there to the footer must be exactly
    // edgeGap.
    QCOMPARE(inWindow(ToastOverlay::slotOf(card)).bottom() + 1, footerPlace.top() - ToastOverlay::edgeGap);

    // Where the card lay before, on the button: the press reaches it.
    QVERIFY(placeOrder(QPoint(inWindow(card).center().x(), inWindow(place).center().y())));
    QTRY_COMPARE(env.requestsTo("POST", "/orders").size(), 2);
    // A failed order keeps what was typed, so the retry needs no new entry.
    QCOMPARE(screen->amountField()->text(), QStringLiteral("100"));
  }

  void postSaleChain_data() {
    QTest::addColumn<bool>("warranties");
    QTest::newRow("warranties module: the registration") << true;
    QTest::newRow("no module: the receipt dialog") << false;
  }
  // The page places at once and pops; after a frame the automatic print reaches the printer while
  // the post-sale screen (handed the same flag) shows "Printing…", and the flag drops after it.
  void postSaleChain() {
    QFETCH(bool, warranties);
    CheckoutTestEnv env(deskSettings());
    // The module list gains "warranties", and store 4 is selected because its id is part of the
    // policies path stubbed below. Change both together.
    if (warranties) {
      AuthState& auth = Locator::instance().get<AuthState>();
      auth.login("t", false, {"products", "warranties"}, {}, *auth.user());
      auth.setSelectedStore(Store::fromJson(Json{{"id", 4}}), false);
    }
    FakeEscPosPrinter printer;
    env.server.on("GET", kCheckoutBase + "/settings").reply(200, deskMethods());
    env.server.on("POST", kCheckoutBase + "/orders").reply(201, deskOrderReply());
    env.server.on("POST", "/admin/4/counter/warranties/policies/search")
        .reply(200, Json{{"data", Json{{"data", Json::array()}, {"total", 0}}}});
    // Three copies are asked for and each uses its own connection, so three closed connections
    // mean that the whole print is done. The port comes from the fake printer, which is therefore
    // created before this stub.
    env.server.on("GET", "/admin/settings/receipt-setting")
        .reply(200, Json{{"data", Json{{"auto_print_on_sale", true}, {"connection_type", "Network"},
                                       {"printer_ip", "127.0.0.1"}, {"printer_port", printer.port()}, {"print_copies", 3},
                                       {"show_logo", false}}}});
    deskFillCart(*env.counter);
    OverlayTestWindow window;
    QPointer<CheckoutScreenDesktop> screen = deskPage(window, env);
    // Attached before the clicks, since the page places the order without a question and the
    // signal must not be missed.
    QSignalSpy placed(screen.data(), &CheckoutScreenDesktop::orderPlaced);
    QTest::mouseClick(screen->exactAmountButton(), Qt::LeftButton);
    QTest::mouseClick(screen->placeOrderButton(), Qt::LeftButton);
    QVERIFY(!deskWarning(window));  // no question on the page
    QTRY_COMPARE(placed.size(), 1);
    // The post-sale screen opens while the receipt settings load; "Printing…" shows while the
    // print runs and goes once the printer has the receipt.
    // Watched every event-loop turn: the screen opens first, the print starts once the settings
    // are read.
    QWidget* postSale = nullptr;
    // The two post-sale screens show the print in different ways, so this asks whichever one was
    // found. The static_cast holds because the search below stores only an OrderWarrantyScreen or
    // an OrderReceiptDialog in postSale.
    const auto printingShown = [&] {
      if (!postSale) return false;
      if (auto* registration = qobject_cast<OrderWarrantyScreen*>(postSale)) return registration->isPrinting();
      auto* dialog = static_cast<OrderReceiptDialog*>(postSale);
      return dialog->printingBanner()->isVisibleTo(dialog);
    };
    bool seenPrinting = false;
    QElapsedTimer clock;
    clock.start();
    // Runs until the screen is open, all three connections are closed and the printing sign is
    // gone; the 5 s limit keeps a lost print from hanging the test. Single processEvents() turns
    // are used because a longer wait could step over a short-lived "Printing…".
    while (clock.elapsed() < 5000 && (!postSale || printer.closedConnections() < 3 || printingShown())) {
      if (!postSale) {
        postSale = warranties ? static_cast<QWidget*>(window.window->findChild<OrderWarrantyScreen*>())
                              : window.window->findChild<OrderReceiptDialog*>();
      }
      // Once seen it stays true, as the sign is expected to be gone again when the loop ends.
      seenPrinting = seenPrinting || printingShown();
      QCoreApplication::processEvents();
    }
    QVERIFY(postSale);
    // The warranty screen shows every turn of the print; the dialog's banner can come and go
    // between two turns on a fast loopback print, and its following of the flag is the receipt
    // views' own test, so here it only has to be gone once the print is done.
    if (warranties) QVERIFY(seenPrinting);
    QCOMPARE(printer.closedConnections(), 3);  // one per copy
    QTRY_VERIFY(!printingShown());
    // Just one of the two screens may open, so both are checked in both data rows.
    QCOMPARE(bool(window.window->findChild<OrderWarrantyScreen*>()), warranties);
    QCOMPARE(bool(window.window->findChild<OrderReceiptDialog*>()), !warranties);
    QCOMPARE(env.requestsTo("POST", "/orders").size(), 1);
  }

  // Tab walks amount → customer → payment → (reference) → discount → "Place Order"; the exact
  // amount, "Add customer" and the toggle take no focus. The sidebar focuses the amount after
  // its real 220 ms wait, or the customer when credit is on by then.
  void keyboardOrderAndFirstFocus() {
    Timings real = deskTimings();
    // A default Timings holds the real delay, which deskTimings() sets to zero. Only this field is
    // restored; the other waits stay instant.
    real.checkoutInitialFocus = Timings{}.checkoutInitialFocus;
    TimingsOverride focusAtRealValue(real);
    CheckoutTestEnv env(deskSettings());
    env.server.on("GET", kCheckoutBase + "/settings").reply(200, deskMethods());
    deskFillCart(*env.counter);
    {
      OverlayTestWindow window;
      CheckoutScreenDesktop* screen = deskSidebar(window, env);
      QElapsedTimer clock;
      clock.start();
      QTRY_COMPARE(QApplication::focusWidget(), screen->amountField()->editor());
      // The clock starts after deskSidebar() has already let some time pass, so the limit is a
      // little under the real delay. A focus that came at once would still fail.
      QVERIFY(clock.elapsed() >= 200);
      deskType(screen->amountField(), QStringLiteral("100"));
      QCOMPARE(screen->exactAmountButton()->focusPolicy(), Qt::NoFocus);
      QCOMPARE(screen->discountToggle()->focusPolicy(), Qt::NoFocus);
      QCOMPARE(screen->findChild<QWidget*>(QStringLiteral("checkout_add_customer_button"))->focusPolicy(), Qt::NoFocus);
      const QList<QWidget*> expected{screen->amountField()->editor(), screen->customerPicker()->desktopSelect()->box(),
                                     screen->paymentPicker()->desktopSelect()->box(), screen->discountField()->editor(),
                                     screen->placeOrderButton()};
      // Starts on the amount and presses Tab five times. The index wraps at the end: on the fifth
      // press 5 % 5 = 0, so Tab from "Place Order" must return to the amount.
      for (int i = 1; i <= expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected[i % expected.size()]);
      }
      QVERIFY(!screen->customerPicker()->desktopSelect()->isMenuOpen());
      // The focus is back on the amount, and GCash brings the reference field into the order after
      // the payment. Three Tabs then pass customer and payment and land on it, and Backtab must
      // lead back the same way.
      screen->controller()->setPaymentMethod(QStringLiteral("GCash"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), screen->referenceField()->editor());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
      QCOMPARE(QApplication::focusWidget(), screen->paymentPicker()->desktopSelect()->box());
    }
    // The first window is gone by the end of its block, so nothing uses the counter's registration
    // any more; it is removed because the next deskSidebar() registers it again.
    Locator::instance().remove<CounterController>({}, true);
    {
      OverlayTestWindow window;
      CheckoutScreenDesktop* screen = deskSidebar(window, env);
      // Set after the sidebar opens but before the focus wait is over. The target is therefore
      // chosen when the wait ends, and the amount, locked under credit, is passed over for the
      // customer.
      screen->controller()->setCredit(true);
      QTRY_COMPARE(QApplication::focusWidget(), screen->customerPicker()->desktopSelect()->box());
    }
  }

  // "Add customer" opens the "New Customer" panel; its back arrow returns; a saved customer is
  // listed first, selected, and brings the checkout panel back.
  void newCustomerPanel() {
    CheckoutTestEnv env(deskSettings());
    env.server.on("GET", kCheckoutBase + "/settings").reply(200, deskMethods());
    env.server.on("POST", kCheckoutBase + "/customers")
        .reply(201, Json{{"data", Json{{"customer", checkoutCustomerJson(9, QStringLiteral("Cora"))}}}});
    // The plan line is what makes the e-mail compulsory in the form; without it the first save
    // below would not be stopped.
    env.counter->addPlanToCart(MembershipPlan::fromJson(Json{{"id", 2}, {"name", "Gold"}, {"price", 500.0}}));
    OverlayTestWindow window;
    CheckoutScreenDesktop* screen = deskSidebar(window, env);
    auto* add = screen->findChild<QAbstractButton*>(QStringLiteral("checkout_add_customer_button"));
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(screen->sidebarPanel(), CheckoutScreenDesktop::SidebarPanel::createCustomer);
    const auto headers = screen->findChildren<AppRightSidebarHeader*>();
    QCOMPARE(headers.size(), 2);
    QCOMPARE(headers[1]->titleLabel()->text(), QStringLiteral("New Customer"));
    // This panel can only be left by the back arrow or a save; it offers no close button of its
    // own.
    QVERIFY(!headers[1]->closeButton());
    QTest::mouseClick(screen->findChild<QAbstractButton*>(QStringLiteral("checkout_back_to_checkout")), Qt::LeftButton);
    QCOMPARE(screen->sidebarPanel(), CheckoutScreenDesktop::SidebarPanel::checkout);

    QTest::mouseClick(add, Qt::LeftButton);
    CheckoutCreateCustomerForm* form = screen->createCustomerForm();
    QVERIFY(form);
    deskType(form->nameField(), QStringLiteral("Cora"));
    // The first save has a name but no e-mail and must stop at the field. The single request
    // counted at the end proves that this attempt sent nothing.
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    QCOMPARE(form->emailField()->errorText(), QStringLiteral("Email is required for membership plans"));
    deskType(form->emailField(), QStringLiteral("c@shop.ph"));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(screen->sidebarPanel(), CheckoutScreenDesktop::SidebarPanel::checkout);
    QCOMPARE(env.requestsTo("POST", "/customers").size(), 1);
    QCOMPARE(screen->controller()->selectedCustomer()->name, QStringLiteral("Cora"));
    QCOMPARE(screen->controller()->customers().first().name, QStringLiteral("Cora"));
    QCOMPARE(screen->customerPicker()->desktopSelect()->valueText(), QStringLiteral("Cora"));
  }

  // Written to $TAVORO_SCREENSHOT_DIR, else to screenshots/ in the working directory.
  void screenshots() {
    // Wholesale pricing and serialized inventory are turned on so the pictures show the extra rows
    // and tags they bring.
    CheckoutTestEnv env([] {
      CounterSettings s = deskSettings();
      s.showWholesalePrice = true;
      s.serializedInventory = true;
      return s;
    }());
    env.server.on("GET", kCheckoutBase + "/settings").reply(200, deskMethods());
    deskFillCart(*env.counter);
    // A very long product name and a price with cents show how a line copes with text that doesn't
    // fit.
    Variant long_ = checkoutVariant(40, 1299.75);
    Product named = checkoutProduct();
    named.name = QStringLiteral("Stainless steel rice cooker with steamer basket and a very long name");
    env.counter->addToCart(long_, named);
    env.counter->addPlanToCart(MembershipPlan::fromJson(Json{{"id", 2}, {"name", "Gold"}, {"price", 500.0}}));
    env.counter->setUseWholesale(true);
    ThemeService themeService;
    ThemeService* theme = &themeService;
    theme->ensureLoaded();
    theme->attachToApplication();
    const QString dir = qEnvironmentVariableIsSet("TAVORO_SCREENSHOT_DIR")
                            ? qEnvironmentVariable("TAVORO_SCREENSHOT_DIR")
                            : QDir::current().filePath(QStringLiteral("screenshots"));
    QVERIFY(QDir().mkpath(dir));
    for (const bool dark : {false, true}) {
      // Toggles only when the current mode differs, so the loop works from whichever theme was
      // loaded. The line after the loop leaves the application light.
      if (theme->isDarkMode() != dark) theme->toggleTheme();
      {
        OverlayTestWindow window;
        CheckoutScreenDesktop* screen = deskSidebar(window, env);
        deskType(screen->amountField(), QStringLiteral("5000"));
        deskType(screen->discountField(), QStringLiteral("10"));
        QTest::qWait(150);
        QVERIFY(window.window->grab().toImage().save(
            QDir(dir).filePath(QStringLiteral("checkout-desktop-sidebar-%1.png").arg(dark ? "dark" : "light"))));
      }
      // The page gets env.checkout directly, and the dark pass calls deskSidebar() again, which
      // registers the counter anew.
      Locator::instance().remove<CounterController>({}, true);
      {
        OverlayTestWindow window;
        CheckoutScreenDesktop* screen = deskPage(window, env);
        window.pageField->hide();
        env.checkout->setPaymentMethod(QStringLiteral("GCash"));
        env.checkout->setCredit(true);
        QTest::qWait(100);
        QScrollBar* bar = screen->findChild<QScrollArea*>(QStringLiteral("checkout_scroll"))->verticalScrollBar();
        // The maximum is right only after the layout has run, hence the wait before this line; the
        // one after it lets the scrolled view paint before the grab.
        bar->setValue(bar->maximum());  // down to the order lines
        QTest::qWait(100);
        QVERIFY(screen->grab().toImage().save(
            QDir(dir).filePath(QStringLiteral("checkout-desktop-page-%1.png").arg(dark ? "dark" : "light"))));
        // env.checkout lives through both passes, so credit is switched off again and doesn't
        // carry over into the dark one.
        env.checkout->setCredit(false);
      }
    }
    if (theme->isDarkMode()) theme->toggleTheme();
  }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it, as
// below; without that the meta-object code would be missing at link time.
TAVORO_TEST_MAIN(TestCheckoutScreenDesktop)
#include "tst_checkout_screen_desktop.moc"
