// The phone checkout and the checkout entry, driven by QTest over a real counter and checkout
// controller and the fake server: the page's texts and figures, its discount and payment sheets,
// the sale with the receipt sheet and the pop, the "/pos/checkout" page on the router, and the
// entry's choice between the page and the right sidebar.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include "overlay_test_window.h"
#include "app/router/app_router.h"
#include "await_task.h"
#include "checkout_test_env.h"
#include "screens/counter/checkout/checkout_screen.h"
#include "screens/counter/checkout/checkout_screen_desktop.h"
#include "screens/counter/checkout/checkout_screen_phone.h"
#include "screens/counter/checkout/checkout_sidebar.h"
#include "screens/counter/checkout/widgets/checkout_phone_sheets.h"
#include "screens/counter/checkout/widgets/checkout_receipt_row.h"
#include "screens/counter/checkout/checkout_phone_rules.h"
#include "screens/counter/checkout/widgets/pos_receipt_sheet.h"
#include "test_registry.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/shared/bootstrap_alert.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "app/services/theme_service.h"

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

// QFETCH and the data table carry values through QVariant, so std::optional<Customer> has to be a
// declared metatype before customerRowTexts_data can use it as a column. The macro must stay at
// global scope: it specializes a Qt template and does not work inside the anonymous namespace
// below.
Q_DECLARE_METATYPE(std::optional<Customer>)

namespace {

// Cart saving is off for all tests here, which leaves posDisabled as the one setting a test
// varies. Only the test of that name passes true.
CounterSettings phoneCheckoutSettings(bool posDisabled = false) {
  CounterSettings settings;
  settings.saveCarts = false;
  settings.posDisabled = posDisabled;
  return settings;
}

// Returns plain data: the values take effect when a test hands them to a TimingsOverride. The
// tests that open sheets, routes or the sidebar do so; posDisabled and planNeedsCustomer run on
// the normal timings.
Timings phoneCheckoutTimings() {
  Timings t = instantOverlays();
  t.paymentSheetExpand = Milliseconds(0);
  return t;
}

// A cart of one line per price, each once.
void phoneCheckoutCart(CounterController& counter, const QList<double>& prices, qint64 firstId = 31) {
  // Ids count up from firstId, so prices {30, 50} give variant 31 "Item 31" at 30 and variant 32
  // "Item 32" at 50. A second call on the same counter needs a firstId clear of the ids already
  // used, or it would not describe new lines.
  qint64 id = firstId;
  for (double price : prices) {
    Product product = checkoutProduct();
    product.name = QStringLiteral("Item %1").arg(id);
    // The increment sits in the last use of id in the loop body, after the name has been built
    // from it, so the name and the variant carry the same number.
    counter.addToCart(checkoutVariant(id++, price), product);
  }
}

// Replaces the field's text by real key events rather than by setText, so the page reacts as it
// does to a cashier. The text arrives one key at a time: "100" passes through "1" and "10", and
// listeners see those values too. An empty text just leaves the field cleared.
void phoneType(FormInput* field, const QString& text) {
  field->lineEdit()->selectAll();
  field->lineEdit()->del();
  if (!text.isEmpty()) QTest::keyClicks(field->lineEdit(), text);
}

QString rowValue(CheckoutReceiptRow* row) { return row->valueLabel()->text(); }
// A missing label and a hidden one both read as an empty string, so one comparison covers both.
// isHidden() looks at the label's own flag and does not depend on whether its parents are on
// screen.
QString rowSubtitle(CheckoutReceiptRow* row) {
  ElidedLabel* subtitle = row->subtitleLabel();
  return subtitle && !subtitle->isHidden() ? subtitle->text() : QString();
}

// A null from totalsValue means the row is not shown. The marker "<hidden>" keeps that apart from
// a shown row with a zero figure, such as the change of "₱0.00" after an exact payment.
QString totalsText(CheckoutScreenPhone* page, const QString& row) {
  QLabel* value = page->totalsValue(row);
  return value ? value->text() : QStringLiteral("<hidden>");
}

// The total of 80.0 agrees with the cart of 30 and 50 that saleOnThePage sells.
Json phoneOrderReply() {
  return Json{{"data", Json{{"order", Json{{"id", 501}, {"reference", "ORD-501"}, {"total", 80.0},
                                           {"status", "Completed"}}}}}};
}

// The phone page in a phone-sized window.
struct PhonePage {
  // The window owns the page through Qt parenting, so the raw pointer below is valid just as long
  // as this struct. Tests declare the CheckoutTestEnv first, so the window and the page are
  // destroyed before the controller they were built on.
  OverlayTestWindow window{QSize(390, 844)};
  CheckoutScreenPhone* page = nullptr;
  explicit PhonePage(CheckoutController* cc) {
    // The cast that follows relies on the test window having a QVBoxLayout. Index 1 puts the page
    // after the layout's first item, and the stretch of 100 gives it the spare height.
    page = new CheckoutScreenPhone(cc, window.window.get());
    // The page takes the window's height (the window's own field stays above it).
    static_cast<QVBoxLayout*>(window.window->layout())->insertWidget(1, page, 100);
    settle();
  }
};

// Does nothing when TAVORO_SHOTS_DIR is empty. The directory has to exist already, since saving a
// pixmap creates no folders.
void phoneCheckoutShot(QWidget* window, const QString& name) {
  const QString dir = qEnvironmentVariable("TAVORO_SHOTS_DIR");
  if (!dir.isEmpty()) window->grab().save(dir + QStringLiteral("/checkout_phone_") + name + QStringLiteral(".png"));
}

}  // namespace

// Qt Test runs each private slot as a test and feeds customerRowTexts from the rows of
// customerRowTexts_data. The page tests build a fresh CheckoutTestEnv, fill its counter, and then
// either put a page on env.checkout through PhonePage or let AppRouter open a page that brings its
// own controller. Input goes in as key and mouse events; results are read back from the widgets,
// the controller and the fake server's list of requests.
class TestCheckoutPhone : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls init() before each test function and before each data row. The toast history
  // belongs to Toaster and not to an env, so a new env alone would not empty it.
  void init() { Toaster::clearHistory(); }

  // ---- texts ----

  void customerRowTexts_data() {
    // The column types must match the QFETCH types in customerRowTexts exactly. The bare string
    // literals in the rows are fine, because QTestData turns a const char* into a QString.
    QTest::addColumn<bool>("plans");
    QTest::addColumn<std::optional<Customer>>("customer");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("subtitle");
    Customer ana;
    // The spaces are deliberate: the rows below expect "Ana", so the row's value is the trimmed
    // name.
    ana.name = QStringLiteral(" Ana ");
    ana.email = QStringLiteral("ana@shop.ph");
    Customer noEmail;
    noEmail.name = QStringLiteral("Ben");
    Customer nameless;
    nameless.name = QStringLiteral("  ");
    nameless.email = QStringLiteral("x@shop.ph");
    // A typed empty optional is needed here. Streaming std::nullopt would store another type than
    // the column declares, and for the same reason the filled rows wrap their customer in
    // std::optional.
    const std::optional<Customer> none;
    QTest::newRow("walk-in") << false << none << "Customer" << "Walk-in" << "";
    QTest::newRow("customer") << false << std::optional(ana) << "Customer" << "Ana" << "";
    // A missing e-mail gives no hint as long as the cart holds no plans; the same customer two
    // rows further down, with plans, gets one.
    QTest::newRow("no e-mail, no plans") << false << std::optional(noEmail) << "Customer" << "Ben" << "";
    QTest::newRow("plans, none") << true << none << "Customer *" << "Select customer"
                                 << "Required for membership plans";
    QTest::newRow("plans, no e-mail") << true << std::optional(noEmail) << "Customer *" << "Ben"
                                      << "No email on file — QR can be sent later";
    QTest::newRow("plans, customer") << true << std::optional(ana) << "Customer *" << "Ana" << "";
    // A nameless customer shows as none, yet counts as chosen for the hint.
    QTest::newRow("plans, nameless") << true << std::optional(nameless) << "Customer *" << "Select customer" << "";
  }
  void customerRowTexts() {
    QFETCH(bool, plans);
    QFETCH(std::optional<Customer>, customer);
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(QString, subtitle);
    // customerRow takes the e-mail as a separate argument. It is trimmed here and dropped when
    // blank, so the function sees either a usable address or nothing.
    std::optional<QString> email;
    if (customer && customer->email && !customer->email->trimmed().isEmpty()) email = customer->email->trimmed();
    const checkout_phone::RowTexts row = checkout_phone::customerRow(plans, customer, email);
    QCOMPARE(row.label, label);
    QCOMPARE(row.value, value);
    // An absent subtitle and an empty one compare alike here, so a "" in the table stands for
    // either.
    QCOMPARE(row.subtitle.value_or(QString()), subtitle);
  }

  void discountAndChangeTexts() {
    using namespace checkout_phone;
    QCOMPARE(money(1250.5), QStringLiteral("₱1250.50"));
    // The rate is shown as a whole number, with halves going up: 12.4 reads "12%" and 12.5 reads
    // "13%". The amount is passed in separately and keeps two decimals, so the rounded rate never
    // changes the figure in brackets.
    QCOMPARE(discountRowValue(QStringLiteral("Percentage"), 12.4, 24.8), QStringLiteral("12% off (₱24.80)"));
    QCOMPARE(discountRowValue(QStringLiteral("Percentage"), 12.5, 25), QStringLiteral("13% off (₱25.00)"));
    QCOMPARE(discountRowValue(QStringLiteral("Fixed"), 50, 50), QStringLiteral("-₱50.00"));
    // Zero and negative values both read "None", whichever kind is chosen.
    QCOMPARE(discountRowValue(QStringLiteral("Fixed"), 0, 0), QStringLiteral("None"));
    QCOMPARE(discountRowValue(QStringLiteral("Percentage"), -3, 0), QStringLiteral("None"));
    // With the first flag false, change shows once the paid amount reaches the total: 100 and 80
    // against 80 do, 50 does not. Nothing paid on a total of zero shows none even though 0 reaches
    // 0, and a true flag hides the change whatever was paid.
    QVERIFY(showsChange(false, 100, 80));
    QVERIFY(showsChange(false, 80, 80));
    QVERIFY(!showsChange(false, 50, 80));
    QVERIFY(!showsChange(false, 0, 0));
    QVERIFY(!showsChange(true, 100, 80));
    QVERIFY(closesPaymentSheet(QStringLiteral("Cash")) && closesPaymentSheet(QStringLiteral("Other")));
    // The code is compared with its case: "Cash" closes the sheet, "cash" does not.
    QVERIFY(!closesPaymentSheet(QStringLiteral("GCash")) && !closesPaymentSheet(QStringLiteral("cash")));
  }

  // ---- the page ----

  // Amount 100 for a total of 80 shows the change ₱20.00; 50 shows none and still allows the sale;
  // credit disables the amount and the exact button, notes the unpaid order, shows
  // "Unpaid (Credit)" and allows the sale with nothing paid.
  void amountChangeAndCredit() {
    // Declared first, so it is destroyed last: the shortened timings hold while the page and the
    // env are torn down as well.
    TimingsOverride timing(phoneCheckoutTimings());
    CheckoutTestEnv env(phoneCheckoutSettings());
    phoneCheckoutCart(*env.counter, {30, 50});
    PhonePage phone(env.checkout.get());
    CheckoutScreenPhone* page = phone.page;
    // The button's label carries the total, 30 + 50, and not a fixed word.
    QCOMPARE(page->exactAmountButton()->label(), QStringLiteral("₱80.00"));
    QCOMPARE(totalsText(page, QStringLiteral("Subtotal")), QStringLiteral("₱80.00"));
    QCOMPARE(totalsText(page, QStringLiteral("Discount")), QStringLiteral("<hidden>"));
    QVERIFY(page->creditNote()->isHidden());
    QVERIFY(page->posDisabledAlert()->isHidden());
    // With nothing paid and credit off there is no sale to place. The button becomes enabled
    // further down through a partial payment and again through credit.
    QVERIFY(!page->placeOrderButton()->isEnabled());
    QCOMPARE(page->orderLines()->lines().size(), 2);
    QCOMPARE(page->orderLines()->lines().at(1).amount, QStringLiteral("₱50.00"));
    QCOMPARE(page->orderLines()->lines().at(1).quantity, QStringLiteral("x1"));

    phoneType(page->amountField(), QStringLiteral("100"));
    // Read straight after typing, without waiting, so the field has to pass its value on with each
    // key.
    QCOMPARE(env.checkout->amountPaid(), 100.0);
    QCOMPARE(totalsText(page, QStringLiteral("Change")), QStringLiteral("₱20.00"));
    phoneType(page->amountField(), QStringLiteral("50"));
    QCOMPARE(totalsText(page, QStringLiteral("Change")), QStringLiteral("<hidden>"));
    QVERIFY(page->placeOrderButton()->isEnabled());
    // The exact button writes the total into the field with two decimals. Paid 80 against 80
    // leaves a change of zero, which is shown as "₱0.00" and not hidden.
    QTest::mouseClick(page->exactAmountButton(), Qt::LeftButton);
    QCOMPARE(page->amountField()->text(), QStringLiteral("80.00"));
    QCOMPARE(totalsText(page, QStringLiteral("Change")), QStringLiteral("₱0.00"));

    // Credit is switched on with 80.00 still in the field, which shows that the switch itself
    // resets the amount to "0.00".
    QTest::mouseClick(page->creditSwitch(), Qt::LeftButton);
    QVERIFY(env.checkout->isCredit());
    QVERIFY(page->creditSwitch()->value());
    QVERIFY(!page->creditNote()->isHidden());
    QCOMPARE(page->amountField()->text(), QStringLiteral("0.00"));
    QVERIFY(!page->amountField()->isEnabled());
    QVERIFY(!page->exactAmountButton()->isEnabled());
    QCOMPARE(totalsText(page, QStringLiteral("Payment")), QStringLiteral("Unpaid (Credit)"));
    QCOMPARE(totalsText(page, QStringLiteral("Change")), QStringLiteral("<hidden>"));
    QVERIFY(page->placeOrderButton()->isEnabled());

    // The list and the totals follow a cart change at once.
    phoneCheckoutCart(*env.counter, {20}, 40);
    // The call above starts at id 40, clear of 31 and 32, so it adds a third line and the total
    // goes from 80 to 100.
    QCOMPARE(page->orderLines()->lines().size(), 3);
    QCOMPARE(totalsText(page, QStringLiteral("Total")), QStringLiteral("₱100.00"));
  }

  // "pos_disabled": the alert and a disabled "POS Disabled" button whatever the amount; the
  // other controls stay usable.
  void posDisabled() {
    CheckoutTestEnv env(phoneCheckoutSettings(true));
    phoneCheckoutCart(*env.counter, {80});
    PhonePage phone(env.checkout.get());
    CheckoutScreenPhone* page = phone.page;
    // An amount of 100 covers the total of 80, so the payment cannot be the reason for the
    // disabled button.
    phoneType(page->amountField(), QStringLiteral("100"));
    QVERIFY(!page->posDisabledAlert()->isHidden());
    QCOMPARE(page->posDisabledAlert()->message(),
             QStringLiteral("POS transactions are disabled for this branch. Contact your administrator."));
    QCOMPARE(page->placeOrderButton()->label(), QStringLiteral("POS Disabled"));
    QVERIFY(!page->placeOrderButton()->isEnabled());
    QVERIFY(page->amountField()->isEnabled());
    QTest::mouseClick(page->placeOrderButton(), Qt::LeftButton);
    // Gives a request that the click might have started the time to reach the server, so that the
    // empty list below means something. The list covers all paths, so loading this page must send
    // nothing either.
    settle();
    QVERIFY(env.server.requests().isEmpty());
  }

  // A plan line and no customer: the row asks for one; with an amount the button is enabled, and
  // placing gives the plan message and sends nothing.
  void planNeedsCustomer() {
    CheckoutTestEnv env(phoneCheckoutSettings());
    env.counter->addPlanToCart(MembershipPlan::fromJson(Json{{"id", 2}, {"name", "Gold"}, {"price", 500.0}}));
    PhonePage phone(env.checkout.get());
    CheckoutScreenPhone* page = phone.page;
    QCOMPARE(page->customerRow()->options().label, QStringLiteral("Customer *"));
    QCOMPARE(rowValue(page->customerRow()), QStringLiteral("Select customer"));
    QCOMPARE(rowSubtitle(page->customerRow()), QStringLiteral("Required for membership plans"));
    phoneType(page->amountField(), QStringLiteral("500"));
    // The missing customer does not disable the button. The check comes when the order is placed,
    // which lets the message say what is missing.
    QVERIFY(page->placeOrderButton()->isEnabled());
    QTest::mouseClick(page->placeOrderButton(), Qt::LeftButton);
    // The whole list is compared, so a second error toast would fail the test as well.
    QTRY_COMPARE(env.errorToasts(),
                 QStringList{QStringLiteral("Please select or add a customer to purchase a membership plan.")});
    QVERIFY(env.requestsTo("POST", "/orders").isEmpty());

    // Ben has no e-mail, so choosing him swaps the "required" hint for the one about sending the
    // QR later. The customer is set on the controller directly, and the row has to follow by
    // itself.
    Customer ben;
    ben.id = Id::ofInteger(3);
    ben.name = QStringLiteral("Ben");
    env.checkout->selectCustomer(ben);
    QCOMPARE(rowValue(page->customerRow()), QStringLiteral("Ben"));
    QCOMPARE(rowSubtitle(page->customerRow()), QStringLiteral("No email on file — QR can be sent later"));
  }

  // The discount sheet: the kind chips, the value taking effect while typing (12.4 % of 200 reads
  // "12% off (₱24.80)" and "-₱24.80"), "Apply" capping 150 % to "100" and closing; a close
  // without "Apply" keeps the value uncapped.
  void discountSheet() {
    TimingsOverride timing(phoneCheckoutTimings());
    CheckoutTestEnv env(phoneCheckoutSettings());
    phoneCheckoutCart(*env.counter, {120, 80});
    PhonePage phone(env.checkout.get());
    CheckoutScreenPhone* page = phone.page;
    QCOMPARE(rowValue(page->discountRow()), QStringLiteral("None"));
    QTest::mouseClick(page->discountRow(), Qt::LeftButton);
    CheckoutDiscountSheet* sheet = nullptr;
    // The sheet opens after the click, so the lookup is repeated until it is found. The extra
    // parentheses mark the assignment inside the condition as intended.
    QTRY_VERIFY((sheet = phone.window.window->findChild<CheckoutDiscountSheet*>()));
    // Climbs three parents from the content to the draggable frame. Another wrapper widget between
    // them would make the cast return null, which the next line catches.
    auto* draggable = qobject_cast<AppDraggableSheet*>(sheet->parentWidget()->parentWidget()->parentWidget());
    QVERIFY(draggable);
    QCOMPARE(draggable->sheetSize(), 1.0);
    QCOMPARE(draggable->minSize(), 0.28);
    QTRY_VERIFY(sheet->valueField()->lineEdit()->hasFocus());
    QTest::mouseClick(sheet->percentageChip(), Qt::LeftButton);
    QCOMPARE(env.checkout->discountKind(), QStringLiteral("Percentage"));
    QCOMPARE(sheet->valueField()->effectiveHint(), QStringLiteral("e.g. 10"));
    // The field already has the focus and is empty, so the keys are sent without clearing it
    // first.
    QTest::keyClicks(sheet->valueField()->lineEdit(), QStringLiteral("12.4"));
    QCOMPARE(rowValue(page->discountRow()), QStringLiteral("12% off (₱24.80)"));
    QCOMPARE(totalsText(page, QStringLiteral("Discount")), QStringLiteral("-₱24.80"));
    phoneType(sheet->valueField(), QStringLiteral("150"));
    // Taken before the click, since closing removes the route from the top. The QPointer turns
    // null if the route is deleted, so isClosed is not given a dangling pointer.
    QPointer<OverlayRoute> route = phone.window.topRoute();
    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
    QTRY_VERIFY(isClosed(route));
    // "Apply" rewrites the stored text from "150" to "100", and 100 % of 200 gives the ₱200.00 in
    // the row.
    QCOMPARE(env.checkout->discountText(), QStringLiteral("100"));
    QCOMPARE(rowValue(page->discountRow()), QStringLiteral("100% off (₱200.00)"));

    QPointer<CheckoutDiscountSheet> first = sheet;
    // The first sheet must be gone before the next lookup; otherwise findChild could return the
    // old one while it is still being deleted.
    QTRY_VERIFY(!first);
    QTest::mouseClick(page->discountRow(), Qt::LeftButton);
    QTRY_VERIFY((sheet = phone.window.window->findChild<CheckoutDiscountSheet*>()));
    QTest::mouseClick(sheet->fixedChip(), Qt::LeftButton);
    QCOMPARE(env.checkout->discountText(), QStringLiteral("100"));  // a chip sets the kind only
    phoneType(sheet->valueField(), QStringLiteral("500"));
    route = phone.window.topRoute();
    escape();
    QTRY_VERIFY(isClosed(route));
    QCOMPARE(env.checkout->discountText(), QStringLiteral("500"));
    // The text keeps the typed 500, but the discount itself stops at the subtotal of 120 + 80, so
    // the row reads 200.
    QCOMPARE(rowValue(page->discountRow()), QStringLiteral("-₱200.00"));
  }

  // The payment sheet over the store's methods: a method that is neither "Cash" nor "Other" keeps
  // it open and grows it to the full height, with the reference field and "Confirm" storing the
  // trimmed reference; "Cash" closes it at once and clears the reference.
  void paymentSheet() {
    TimingsOverride timing(phoneCheckoutTimings());
    CheckoutTestEnv env(phoneCheckoutSettings());
    // The entries are used by position further down: 0 is cash, 1 the method with a reference. The
    // ids are out of order, so they cannot be mistaken for positions. The second method's label
    // differs from its code, which shows that the payment row prints the code.
    const Json methods = Json::array({Json{{"id", 3}, {"code", "Cash"}, {"label", "Cash"}},
                                      Json{{"id", 1}, {"code", "GCash"}, {"label", "G-Cash"}, {"requires_reference", true}},
                                      Json{{"id", 2}, {"code", "Other"}, {"label", "Other"}}});
    // The reply has to be in place before loadPaymentMethods runs, and the load has to finish
    // before the page and its sheet are used.
    env.server.on("GET", kCheckoutBase + "/settings").reply(200, Json{{"data", Json{{"payment_methods", methods}}}});
    (void)awaitTask(env.checkout->loadPaymentMethods(&env.view));
    phoneCheckoutCart(*env.counter, {80});
    PhonePage phone(env.checkout.get());
    CheckoutScreenPhone* page = phone.page;
    QCOMPARE(rowValue(page->paymentRow()), QStringLiteral("Cash"));

    QTest::mouseClick(page->paymentRow(), Qt::LeftButton);
    CheckoutPaymentSheet* sheet = nullptr;
    QTRY_VERIFY((sheet = phone.window.window->findChild<CheckoutPaymentSheet*>()));
    auto* draggable = qobject_cast<AppDraggableSheet*>(sheet->parentWidget()->parentWidget()->parentWidget());
    QVERIFY(draggable);
    // Opened on cash the sheet takes half the height; the reference field is not needed yet.
    QCOMPARE(draggable->sheetSize(), 0.5);
    QCOMPARE(sheet->methodEntries().size(), 3);
    QVERIFY(sheet->referenceField()->isHidden() || !sheet->referenceField()->isVisible());
    QPointer<OverlayRoute> route = phone.window.topRoute();
    QTest::mouseClick(sheet->methodEntries().at(1), Qt::LeftButton);
    QCOMPARE(env.checkout->paymentMethod(), QStringLiteral("GCash"));
    settle();
    QVERIFY(!isClosed(route));
    QVERIFY(sheet->referenceField()->isVisible());
    QVERIFY(sheet->referenceRequiredLabel()->isVisible());
    QCOMPARE(draggable->sheetSize(), 0.5);  // the growth waits its pause
    QTRY_COMPARE(draggable->sheetSize(), 1.0);
    // The spaces are typed on purpose: "Confirm" has to store "R-77".
    QTest::keyClicks(sheet->referenceField()->lineEdit(), QStringLiteral(" R-77 "));
    QCOMPARE(env.checkout->paymentRef(), QString());  // only "Confirm" stores it
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    QTRY_VERIFY(isClosed(route));
    QCOMPARE(env.checkout->paymentRef(), QStringLiteral("R-77"));
    QCOMPARE(rowValue(page->paymentRow()), QStringLiteral("GCash"));
    QCOMPARE(rowSubtitle(page->paymentRow()), QStringLiteral("R-77"));

    // Reopened on a method that takes a reference: full height at once; "Cash" closes it.
    QPointer<CheckoutPaymentSheet> first = sheet;
    QTRY_VERIFY(!first);
    QTest::mouseClick(page->paymentRow(), Qt::LeftButton);
    QTRY_VERIFY((sheet = phone.window.window->findChild<CheckoutPaymentSheet*>()));
    draggable = qobject_cast<AppDraggableSheet*>(sheet->parentWidget()->parentWidget()->parentWidget());
    QCOMPARE(draggable->sheetSize(), 1.0);
    QCOMPARE(sheet->referenceField()->text(), QStringLiteral("R-77"));
    route = phone.window.topRoute();
    QTest::mouseClick(sheet->methodEntries().at(0), Qt::LeftButton);
    // Checked without waiting, so a close that has begun is accepted too. The order matters: route
    // is dereferenced only when isClosed says no.
    QVERIFY(isClosed(route) || route->isClosing());
    QCOMPARE(env.checkout->paymentMethod(), QStringLiteral("Cash"));
    // Going back to cash has to drop the stored "R-77", or the sale would carry the reference of
    // another method.
    QCOMPARE(env.checkout->paymentRef(), QString());
    QCOMPARE(rowSubtitle(page->paymentRow()), QString());
  }

  // For review (TAVORO_SHOTS_DIR): the page with credit off and a discount, and both sheets,
  // in the light and the dark theme.
  void screenshots() {
    // Without the variable the test is reported as skipped, so a normal run writes no pictures.
    if (qEnvironmentVariableIsEmpty("TAVORO_SHOTS_DIR")) QSKIP("TAVORO_SHOTS_DIR not set");
    TimingsOverride timing(phoneCheckoutTimings());
    for (const bool dark : {false, true}) {
      CheckoutTestEnv env(phoneCheckoutSettings());
      ThemeService theme;
      // toggleTheme flips whatever is set, so it is called only when the current mode differs from
      // the wanted one.
      if (theme.isDarkMode() != dark) theme.toggleTheme();
      const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
      const Json methods = Json::array({Json{{"id", 3}, {"code", "Cash"}, {"label", "Cash"}},
                                        Json{{"id", 1}, {"code", "GCash"}, {"label", "GCash"}, {"requires_reference", true}}});
      env.server.on("GET", kCheckoutBase + "/settings").reply(200, Json{{"data", Json{{"payment_methods", methods}}}});
      (void)awaitTask(env.checkout->loadPaymentMethods(&env.view));
      Product product = checkoutProduct();
      product.name = QStringLiteral("Jasmine Rice Premium Long Grain 25 kg sack, imported from Thailand");
      // Two sacks at 1250.50 and one item at 80 make 2581.00. The 10 % discount takes 258.10 and
      // leaves 2322.90, so the 3000 typed below gives a change of 677.10. The long name shows how
      // the line is cut.
      Variant variant = checkoutVariant(31, 1250.5);
      variant.sku = QStringLiteral("RICE-25");
      env.counter->addToCart(variant, product);
      // "v:31" is the cart line's key: the variant's id behind a "v:" prefix.
      env.counter->incrementQuantity(QStringLiteral("v:31"));
      phoneCheckoutCart(*env.counter, {80}, 40);
      env.checkout->setDiscountKind(QStringLiteral("Percentage"));
      env.checkout->setDiscountText(QStringLiteral("10"));
      PhonePage phone(env.checkout.get());
      // Hides the test window's own field so that it does not appear in the pictures.
      phone.window.pageField->hide();
      phoneType(phone.page->amountField(), QStringLiteral("3000"));
      settle();
      phoneCheckoutShot(phone.window.window.get(), QStringLiteral("page_") + mode);
      QTest::mouseClick(phone.page->creditSwitch(), Qt::LeftButton);
      settle();
      phoneCheckoutShot(phone.window.window.get(), QStringLiteral("page_credit_") + mode);
      QTest::mouseClick(phone.page->creditSwitch(), Qt::LeftButton);

      QTest::mouseClick(phone.page->discountRow(), Qt::LeftButton);
      QTRY_VERIFY(phone.window.window->findChild<CheckoutDiscountSheet*>());
      settle(6);
      phoneCheckoutShot(phone.window.window.get(), QStringLiteral("discount_sheet_") + mode);
      QPointer<OverlayRoute> route = phone.window.topRoute();
      escape();
      QTRY_VERIFY(isClosed(route));

      QTest::mouseClick(phone.page->paymentRow(), Qt::LeftButton);
      CheckoutPaymentSheet* sheet = nullptr;
      QTRY_VERIFY((sheet = phone.window.window->findChild<CheckoutPaymentSheet*>()));
      settle(6);
      phoneCheckoutShot(phone.window.window.get(), QStringLiteral("payment_sheet_") + mode);
      QTest::mouseClick(sheet->methodEntries().at(1), Qt::LeftButton);
      // Leaves the sheet time to grow after the method is chosen, so the picture shows the
      // reference field at its final place.
      QTest::qWait(150);
      settle(6);
      phoneCheckoutShot(phone.window.window.get(), QStringLiteral("payment_sheet_reference_") + mode);
      route = phone.window.topRoute();
      escape();
      QTRY_VERIFY(isClosed(route));
      // Each pass ends on the light theme, whichever one it drew.
      if (theme.isDarkMode()) theme.toggleTheme();
    }
  }

  // ---- the page on the router, the sale and the entry ----

  // "/pos/checkout" owns its controller (registered while the page lives) and loads the methods
  // after the first frame. A sale posts once however fast the button is pressed, shows the
  // receipt sheet with "Print" (no automatic print), and without "warranties" the page closes
  // when the sheet does; the controller goes with it.
  void saleOnThePage() {
    TimingsOverride timing(phoneCheckoutTimings());
    CheckoutTestEnv env(phoneCheckoutSettings());
    // The routed page gets no controller from the test, so the counter with the cart must be in
    // the Locator before the push.
    Locator::instance().registerExternal(*env.counter);
    env.server.on("GET", kCheckoutBase + "/settings").reply(200, Json{{"data", Json{{"payment_methods", Json::array()}}}});
    // The delay keeps the first POST open while the second click and the Space key arrive. An
    // instant reply could end the sale before them, and the count of one would prove less.
    env.server.on("POST", kCheckoutBase + "/orders").reply(201, phoneOrderReply()).delay(150ms);
    env.server.on("GET", "/admin/settings/receipt-setting")
        .reply(200, Json{{"data", Json{{"receipt_setting", Json{{"auto_print_on_sale", false}}}}}});
    phoneCheckoutCart(*env.counter, {30, 50});
    AppRouter router(Locator::instance().get<AuthState>());
    QWidget* root = router.rootNavigator();
    root->resize(390, 844);
    root->show();
    QVERIFY(QTest::qWaitForWindowExposed(root));
    const QString start = router.currentLocation();
    router.push(QStringLiteral("/pos/checkout"));
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/checkout"));
    CheckoutScreen* screen = nullptr;
    QTRY_VERIFY((screen = root->findChild<CheckoutScreen*>()));
    // A QPointer, so the test can see at the end that the controller was really deleted and not
    // merely taken out of the Locator.
    QPointer<CheckoutController> cc = screen->controller();
    QVERIFY(cc);
    QCOMPARE(Locator::instance().find<CheckoutController>(), cc.data());
    QTRY_COMPARE(env.requestsTo("GET", "/settings").size(), 1);
    auto* page = qobject_cast<CheckoutScreenPhone*>(screen->host()->currentWidget());
    QVERIFY(page);

    phoneType(page->amountField(), QStringLiteral("100"));
    QTest::mouseClick(page->placeOrderButton(), Qt::LeftButton);
    QTest::mouseClick(page->placeOrderButton(), Qt::LeftButton);
    QTest::keyClick(page->placeOrderButton(), Qt::Key_Space);
    PosReceiptSheet* sheet = nullptr;
    QTRY_VERIFY((sheet = root->window()->findChild<PosReceiptSheet*>()));
    // Three presses, one request. The receipt sheet is already open here, so the sale has gone
    // through.
    QCOMPARE(env.requestsTo("POST", "/orders").size(), 1);
    QVERIFY(env.counter->cartItems().isEmpty());
    QTRY_VERIFY(sheet->showsPrintButton());
    QCOMPARE(router.currentLocation(), QStringLiteral("/pos/checkout"));  // open under the sheet
    QTest::mouseClick(sheet->closeActionButton(), Qt::LeftButton);
    QTRY_COMPARE(router.currentLocation(), start);
    QTRY_VERIFY(!cc);
    QVERIFY(!Locator::instance().find<CheckoutController>());
  }

  // Leaving the page keeps the cart; widening the window while the page is open shows the
  // desktop checkout over the same controller, with the entries kept.
  void pageWidensAndLeaves() {
    TimingsOverride timing(phoneCheckoutTimings());
    CheckoutTestEnv env(phoneCheckoutSettings());
    Locator::instance().registerExternal(*env.counter);
    phoneCheckoutCart(*env.counter, {30, 50});
    AppRouter router(Locator::instance().get<AuthState>());
    QWidget* root = router.rootNavigator();
    root->resize(390, 844);
    root->show();
    QVERIFY(QTest::qWaitForWindowExposed(root));
    const QString start = router.currentLocation();
    router.push(QStringLiteral("/pos/checkout"));
    CheckoutScreen* screen = nullptr;
    QTRY_VERIFY((screen = root->findChild<CheckoutScreen*>()));
    // At a width of 390 the host shows the phone page; the resize to 1366 below is what switches
    // it.
    QVERIFY(!screen->host()->isDesktop());
    auto* phonePage = qobject_cast<CheckoutScreenPhone*>(screen->host()->currentWidget());
    QVERIFY(phonePage);
    phoneType(phonePage->amountField(), QStringLiteral("75"));
    env.checkout.reset();  // the env's own checkout is not the page's

    root->resize(1366, 768);
    QTRY_VERIFY(screen->host()->isDesktop());
    auto* desktop = qobject_cast<CheckoutScreenDesktop*>(screen->host()->currentWidget());
    QVERIFY(desktop);
    QCOMPARE(desktop->presentation(), CheckoutPresentation::screen);
    // The controller belongs to the CheckoutScreen around both layouts. If the desktop page owned
    // it, switching back would take the typed 75 away with it.
    QVERIFY(!desktop->ownsController());
    QCOMPARE(desktop->controller(), screen->controller());
    QCOMPARE(screen->controller()->amountPaidText(), QStringLiteral("75"));
    root->resize(390, 844);
    QTRY_VERIFY(!screen->host()->isDesktop());
    // Uses the pointer from before the widening, so the host has to keep the phone page alive
    // while the desktop one is shown.
    QCOMPARE(phonePage->amountField()->text(), QStringLiteral("75"));

    // The back button is found by its object name; renaming it makes findChild return null here.
    QTest::mouseClick(phonePage->findChild<QAbstractButton*>(QStringLiteral("app_back_button")), Qt::LeftButton);
    QTRY_COMPARE(router.currentLocation(), start);
    QCOMPARE(env.counter->cartItems().size(), 2);
    QTRY_VERIFY(!Locator::instance().find<CheckoutController>());
  }

  // The entry: a phone window pushes "/pos/checkout" and completes when it is popped; a desktop
  // window opens the right sidebar 520 wide holding the desktop checkout that owns its
  // controller, and completes when the sidebar closes.
  void entryByLayout() {
    TimingsOverride timing(phoneCheckoutTimings());
    // The sidebar's width has a preferences key, so the test works on temporary preferences and
    // the 520 below does not depend on a width stored earlier.
    TempPreferences prefs;
    CheckoutTestEnv env(phoneCheckoutSettings());
    Locator::instance().registerExternal(*env.counter);
    env.checkout.reset();
    phoneCheckoutCart(*env.counter, {30});
    AppRouter router(Locator::instance().get<AuthState>());
    QWidget* root = router.rootNavigator();
    root->resize(390, 844);
    root->show();
    QVERIFY(QTest::qWaitForWindowExposed(root));
    const QString start = router.currentLocation();
    // Declared before the running task that writes to it through the pointer, so it outlives that
    // task.
    TaskOutcome<void> phone;
    auto phoneRun = captureTask(CheckoutSidebar::show(root), &phone);
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/checkout"));
    // The page is open and the task still runs: the caller of show() gets control back only after
    // the pop.
    QVERIFY(!phone.finished);
    router.pop();
    QTRY_VERIFY(phone.finished);
    QCOMPARE(router.currentLocation(), start);

    // A second window beside the router's. The layout follows the widget given to show(), so this
    // call takes the sidebar although the router's window is still phone-sized.
    OverlayTestWindow desk(QSize(1366, 768));
    TaskOutcome<void> sidebar;
    auto sidebarRun = captureTask(CheckoutSidebar::show(desk.window.get()), &sidebar);
    AppRightSidebarPanel* panel = nullptr;
    QTRY_VERIFY((panel = desk.window->findChild<AppRightSidebarPanel*>()));
    settle();
    QCOMPARE(panel->panelWidth(), 520.0);
    QCOMPARE(panel->options().minWidth, 320.0);
    QCOMPARE(panel->options().widthPrefsKey, std::optional<QString>(QStringLiteral("counter_checkout_sidebar_width_full")));
    QVERIFY(!panel->options().includeHeader);
    QVERIFY(panel->options().nestedRoutes);
    auto* content = panel->findChild<CheckoutScreenDesktop*>();
    QVERIFY(content);
    QCOMPARE(content->presentation(), CheckoutPresentation::sidebar);
    // Here no CheckoutScreen surrounds the content, so it has to own its controller, unlike the
    // desktop layout in pageWidensAndLeaves.
    QVERIFY(content->ownsController());
    QVERIFY(!sidebar.finished);
    panel->dismiss();
    QTRY_VERIFY(sidebar.finished);
    QCOMPARE(router.currentLocation(), start);  // no page was pushed
  }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output is included below, after the class
// is complete.
TAVORO_TEST_MAIN(TestCheckoutPhone)
#include "tst_checkout_phone.moc"
