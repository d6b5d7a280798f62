// The checkout for screen-reader users: each control is named by what a person reads beside it
// (the field's label, not its placeholder or its identifier), names follow the state they speak
// of, and no control shown on the desktop or phone checkout is silent or named by an identifier.
#include <QtTest>

#include "accessible_names.h"
#include "checkout_test_env.h"
#include "overlay_test_window.h"
#include "screens/counter/checkout/checkout_screen_desktop.h"
#include "screens/counter/checkout/checkout_screen_phone.h"
#include "shared/helpers/checkout_rules.h"
#include "test_registry.h"
#include "widgets/shared/forms/form_input.h"

#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::test;

namespace {

CounterSettings namesSettings() {
  CounterSettings settings;
  settings.saveCarts = false;
  return settings;
}

// Two lines, 80.00 in all.
void namesCart(CounterController& counter) {
  // Variant 31 is added twice on purpose: the repeat raises the quantity of its line instead of
  // opening a new one, giving 30 + 30 + 20 = 80. The "exact amount" rows of both data tables spell
  // out this total, so a change to the cart must be carried over to them.
  counter.addToCart(checkoutVariant(31, 30), checkoutProduct());
  counter.addToCart(checkoutVariant(31, 30), checkoutProduct());
  counter.addToCart(checkoutVariant(32, 20), checkoutProduct());
}

// What a screen reader says for the control named `objectName`: a field's editor speaks for it.
QString spokenFor(QWidget* root, const QString& objectName) {
  // Hidden widgets with the same object name are passed over. If several visible ones match, the
  // last one found is used.
  QWidget* widget = nullptr;
  for (QWidget* candidate : root->findChildren<QWidget*>(objectName)) {
    if (candidate->isVisibleTo(root)) widget = candidate;
  }
  // A missing control yields text such as "<no amount_paid_field>", so the caller's comparison
  // fails with the name of what was not found instead of dereferencing null.
  if (!widget) return QStringLiteral("<no %1>").arg(objectName);
  if (auto* field = qobject_cast<FormInput*>(widget)) return spokenName(field->editor());
  return spokenName(widget);
}

// Puts the page in the window's column and hands its ownership to the window, which is why callers
// pass a bare `new`. The cast is unchecked, so the window's layout must be a QVBoxLayout. Whatever
// stood at index 1 moves to index 2 and loses its stretch there, leaving the spare height to the
// page.
void placePage(OverlayTestWindow& window, QWidget* page) {
  auto* column = static_cast<QVBoxLayout*>(window.window->layout());
  column->insertWidget(1, page, 1);
  column->setStretch(2, 0);
  settle();
}

}  // namespace

class TestCheckoutNames : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

 private slots:
  // QtTest calls this before every data row and cleanup() after it, even when a failed check
  // returned early. The override therefore outlives the window and environment, which are locals
  // of the test.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  void desktopControlsAreNamed_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("amount paid") << "amount_paid_field" << "Amount paid";
    QTest::newRow("exact amount") << "exact_amount_button" << "Pay the exact amount, PHP 80.00";
    QTest::newRow("credit") << "checkout_credit_switch" << "Credit";
    QTest::newRow("customer") << "checkout_customer_picker" << "Customer";
    QTest::newRow("add customer") << "checkout_add_customer_button" << "Add customer";
    QTest::newRow("payment") << "checkout_payment_picker" << "Payment method";
    QTest::newRow("discount") << "discount_value_field" << "Discount";
    QTest::newRow("discount type") << "discount_type_toggle" << "Discount type";
    QTest::newRow("place order") << "place_order_button" << "Place Order";
  }
  void desktopControlsAreNamed() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    // The environment is declared before the window so that it is destroyed after it: the page
    // holds a plain pointer to env.checkout.
    CheckoutTestEnv env(namesSettings());
    namesCart(*env.counter);
    OverlayTestWindow window;
    placePage(window, new CheckoutScreenDesktop(CheckoutPresentation::screen, false, env.checkout.get()));
    QCOMPARE(spokenFor(window.window.get(), control), name);
  }

  // The discount's hint changes with its type; its name stays its label. The type toggle says
  // which type is on.
  void desktopNamesFollowTheDiscountType() {
    CheckoutTestEnv env(namesSettings());
    namesCart(*env.counter);
    OverlayTestWindow window;
    auto* screen = new CheckoutScreenDesktop(CheckoutPresentation::screen, false, env.checkout.get());
    placePage(window, screen);
    QCOMPARE(screen->discountToggle()->accessibleDescription(), QStringLiteral("Fixed"));
    // The type is changed through the controller, not by clicking the toggle, so this also checks
    // that the screen follows the controller's state.
    env.checkout->setDiscountKind(checkout_rules::kPercentage);
    settle();
    // The changed placeholder proves the field has switched to percent. Without this check, the
    // unchanged name below would also pass if the screen had not reacted at all.
    QCOMPARE(screen->discountField()->lineEdit()->placeholderText(), QStringLiteral("e.g. 10"));
    QCOMPARE(spokenFor(window.window.get(), QStringLiteral("discount_value_field")), QStringLiteral("Discount"));
    QCOMPARE(screen->discountToggle()->accessibleDescription(), QStringLiteral("Percent"));
  }

  void phoneControlsAreNamed_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("amount paid") << "amount_paid_field" << "Amount paid";
    // The phone expects the peso sign where the desktop row expects "PHP", so the two tables can't
    // share this text.
    QTest::newRow("exact amount") << "exact_amount_button" << QStringLiteral("Pay the exact amount, ₱80.00");
    QTest::newRow("credit") << "checkout_credit_switch" << "Credit";
    QTest::newRow("payment row") << "checkout_payment_row" << "Payment";
    QTest::newRow("discount row") << "checkout_discount_row" << "Discount";
  }
  void phoneControlsAreNamed() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    CheckoutTestEnv env(namesSettings());
    namesCart(*env.counter);
    OverlayTestWindow window{QSize(390, 844)};
    placePage(window, new CheckoutScreenPhone(env.checkout.get(), window.window.get()));
    QCOMPARE(spokenFor(window.window.get(), control), name);
  }

  // Every control either checkout shows speaks a human name.
  void noControlIsNamedByItsIdentifier_data() {
    QTest::addColumn<bool>("phone");
    QTest::newRow("desktop") << false;
    QTest::newRow("phone") << true;
  }
  // Covers the controls that the name tables don't list. Only the page is searched, so the
  // window's other widgets don't count.
  void noControlIsNamedByItsIdentifier() {
    QFETCH(bool, phone);
    CheckoutTestEnv env(namesSettings());
    namesCart(*env.counter);
    OverlayTestWindow window{phone ? QSize(390, 844) : QSize(1366, 768)};
    // The two screens are different pointer types, so one branch is cast to QWidget* to give the
    // conditional a common type.
    QWidget* page = phone ? static_cast<QWidget*>(new CheckoutScreenPhone(env.checkout.get(), window.window.get()))
                          : new CheckoutScreenDesktop(CheckoutPresentation::screen, false, env.checkout.get());
    placePage(window, page);
    const QStringList bad = unnamedControls(page);
    // The failure message lists every offending control, one per line, so a single run shows them
    // all.
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QStringLiteral("\n"))));
  }
};

TAVORO_TEST_MAIN(TestCheckoutNames)
#include "tst_checkout_names.moc"
