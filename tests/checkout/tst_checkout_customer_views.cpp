// The customer creation form and the customer picker, driven by QTest over the checkout
// controller and the fake server.
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include "overlay_test_window.h"
#include "await_task.h"
#include "checkout_test_env.h"
#include "screens/counter/checkout/create_customer/create_customer_screen.h"
#include "screens/counter/checkout/customer_picker/customer_picker_page.h"
#include "test_registry.h"
#include "widgets/shared/bootstrap_alert.h"
#include "widgets/shared/forms/form_input.h"

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

CounterSettings checkoutViewsSettings() {
  CounterSettings settings;
  settings.saveCarts = false;
  return settings;
}

void checkoutViewsType(FormInput* field, const QString& text) {
  field->lineEdit()->clear();
  QTest::keyClicks(field->lineEdit(), text);
}

// What the painted customer rows show, read through the list's model roles; none while the list
// is hidden.
struct CheckoutViewsCard {
  QString avatar, title, code, subtitle, automationId, spoken;
};

QList<CheckoutViewsCard> checkoutViewsCards(const CustomerPickerPage& page) {
  QList<CheckoutViewsCard> cards;
  CheckoutCustomerList* list = page.customerList();
  if (!list->isVisibleTo(&page)) return cards;
  for (int row = 0; row < list->model()->rowCount(); ++row) {
    const QModelIndex index = list->model()->index(row, 0);
    cards << CheckoutViewsCard{index.data(CheckoutCustomerModel::avatarRole).toString(),
                               index.data(CheckoutCustomerModel::titleRole).toString(),
                               index.data(CheckoutCustomerModel::codeRole).toString(),
                               index.data(CheckoutCustomerModel::subtitleRole).toString(),
                               index.data(ListRoles::automationId).toString(),
                               index.data(Qt::AccessibleTextRole).toString()};
  }
  return cards;
}

}  // namespace

class TestCheckoutCustomerViews : public QObject {
  Q_OBJECT

 private slots:
  // Checks run on save only and show every failing message; a valid form sends once, however
  // fast the submit key is pressed, with trimmed values and blank ones left out.
  void formChecksAndSavesOnce() {
    CheckoutTestEnv env(checkoutViewsSettings());
    env.server.on("POST", kCheckoutBase + "/customers")
        .reply(201, Json{{"data", Json{{"customer", checkoutCustomerJson(9, QStringLiteral("Ana"))}}}})
        .delay(150ms);
    QList<Customer> created;
    CheckoutCreateCustomerForm form(env.checkout.get(),
                                    {.onCreated = [&](const Customer& c) { created << c; }, .requireEmail = true});
    form.show();
    checkoutViewsType(form.nameField(), QStringLiteral("   "));
    checkoutViewsType(form.emailField(), QStringLiteral("ana@shop"));
    QVERIFY(!form.nameField()->hasError());  // nothing checked while typing
    QTest::mouseClick(form.saveButton(), Qt::LeftButton);
    QCOMPARE(form.nameField()->errorText(), QStringLiteral("Name is required"));
    QCOMPARE(form.emailField()->errorText(), QStringLiteral("Invalid email address"));
    checkoutViewsType(form.emailField(), QString());
    QTest::mouseClick(form.saveButton(), Qt::LeftButton);
    QCOMPARE(form.emailField()->errorText(), QStringLiteral("Email is required for membership plans"));
    QTest::qWait(50);
    QCOMPARE(env.requestsTo("POST", "/customers").size(), 0);

    checkoutViewsType(form.nameField(), QStringLiteral("  Ana "));
    checkoutViewsType(form.emailField(), QStringLiteral(" ana@mail.shop.ph "));
    QTest::keyClick(form.nameField()->lineEdit(), Qt::Key_Return);
    QTest::keyClick(form.emailField()->lineEdit(), Qt::Key_Return);
    QVERIFY(form.isSaving());
    QTRY_COMPARE(created.size(), 1);
    QVERIFY(!form.isSaving());
    QTest::qWait(200);
    QCOMPARE(created.size(), 1);
    const auto posts = env.requestsTo("POST", "/customers");
    QCOMPARE(posts.size(), 1);
    QCOMPARE(QString::fromStdString(posts.first().json().dump()),
             QStringLiteral(R"({"name":"Ana","email":"ana@mail.shop.ph"})"));
    QCOMPARE(form.nameField()->text(), QStringLiteral("  Ana "));  // the fields keep their values
  }

  // A refusal shows the server's text in the alert (no "Exception: "), keeps the values and lets
  // the cashier save again; the next valid save hides the alert.
  void formShowsRefusal() {
    CheckoutTestEnv env(checkoutViewsSettings());
    env.server.on("POST", kCheckoutBase + "/customers")
        .reply(422, Json{{"message", "The email has already been taken."}});
    int created = 0;
    CheckoutCreateCustomerForm form(env.checkout.get(),
                                    {.onCreated = [&](const Customer&) { ++created; }, .dialogFooter = false});
    form.show();
    checkoutViewsType(form.nameField(), QStringLiteral("Ana"));
    checkoutViewsType(form.emailField(), QStringLiteral("ana@shop.ph"));
    QTest::mouseClick(form.saveButton(), Qt::LeftButton);
    QTRY_VERIFY(form.errorAlert()->isVisible());
    QCOMPARE(form.errorAlert()->message(), QStringLiteral("The email has already been taken."));
    QVERIFY(!form.isSaving());
    QVERIFY(form.saveButton()->isEnabled());
    QCOMPARE(form.emailField()->text(), QStringLiteral("ana@shop.ph"));
    QCOMPARE(created, 0);
    QCOMPARE(env.errorToasts(), QStringList{});

    env.server.on("POST", kCheckoutBase + "/customers")
        .reply(201, Json{{"data", checkoutCustomerJson(9, QStringLiteral("Ana"))}}).delay(200ms);
    QTest::mouseClick(form.saveButton(), Qt::LeftButton);
    QVERIFY(!form.errorAlert()->isVisible());
    QTRY_COMPARE(created, 1);
  }

  // Cards follow the controller: placeholders first, then one card per customer ("?" without a
  // name, no code or subtitle line when blank); the walk-in card, or the membership note with
  // plan lines; the empty states with and without a search text.
  void pickerStates() {
    CheckoutTestEnv env(checkoutViewsSettings());
    Json nameless{{"id", 2}, {"code", "  "}};
    Json ana{{"id", 1}, {"name", "ana"}, {"code", " C-01 "}, {"phone", "0917"}, {"email", "a@b.co"}};
    env.server.on("POST", kCheckoutBase + "/customers/search")
        .reply(200, checkoutCustomerPage(Json::array({ana, nameless}))).delay(100ms);
    CustomerPickerPage page(env.checkout.get(), false);
    page.resize(390, 844);
    page.show();
    QCOMPARE(page.resultRows().size(), 6);  // placeholders at once
    QVERIFY(page.findChild<QWidget*>(QStringLiteral("customer_picker_walk_in")));
    QVERIFY(!page.findChild<QWidget*>(QStringLiteral("customer_picker_membership_note")));
    QTRY_COMPARE(checkoutViewsCards(page).size(), 2);
    const auto cards = checkoutViewsCards(page);
    QVERIFY(page.resultRows().isEmpty());  // the placeholders are gone
    QCOMPARE(cards[0].avatar, QStringLiteral("A"));
    QCOMPARE(cards[0].code, QStringLiteral("C-01"));
    QCOMPARE(cards[0].subtitle, QStringLiteral("0917 · a@b.co"));
    QCOMPARE(cards[0].automationId, QStringLiteral("customer_card_1"));
    // A screen reader hears the card's lines, never the identifier; a card with no name still
    // says something.
    QCOMPARE(cards[0].spoken, cards[0].title + QStringLiteral(", C-01, 0917 · a@b.co"));
    QVERIFY(!cards[1].spoken.isEmpty() && !cards[1].spoken.contains(QStringLiteral("customer_card")));
    QCOMPARE(cards[1].avatar, QStringLiteral("?"));
    QCOMPARE(cards[1].title, QString());
    QCOMPARE(cards[1].code, QString());
    QCOMPARE(cards[1].subtitle, QString());
    // The nameless card is shorter: no code or subtitle line.
    CheckoutCustomerList* list = page.customerList();
    QVERIFY(list->visualRect(list->model()->index(1, 0)).height() <
            list->visualRect(list->model()->index(0, 0)).height());
    QCOMPARE(QString::fromStdString(env.requestsTo("POST", "/customers/search").first().json().dump()),
             QStringLiteral(R"({"page":1,"limit":20})"));

    env.server.on("POST", kCheckoutBase + "/customers/search").reply(200, checkoutCustomerPage(Json::array()));
    (void)awaitTask(env.checkout->searchCustomers(&env.view, QStringLiteral("zed")));
    QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("customer_picker_empty")));
    QVERIFY(checkoutViewsCards(page).isEmpty());
    QVERIFY(!page.findChild<QToolButton*>(QStringLiteral("customer_picker_create")));  // no search text
    env.checkout->setCustomerSearchText(QStringLiteral("zed"));
    QTRY_VERIFY(page.findChild<QToolButton*>(QStringLiteral("customer_picker_create")));

    CustomerPickerPage plans(env.checkout.get(), true);
    QVERIFY(!plans.findChild<QWidget*>(QStringLiteral("customer_picker_walk_in")));
    QVERIFY(plans.findChild<QWidget*>(QStringLiteral("customer_picker_membership_note")));
  }

  // On a phone, "New Customer" opens the sheet; a saved customer goes to the head of the list,
  // becomes the selection and closes the page with it in one step.
  void pickerCreatesAndSelects() {
    TimingsOverride instant(instantOverlays());
    CheckoutTestEnv env(checkoutViewsSettings());
    env.server.on("POST", kCheckoutBase + "/customers/search")
        .reply(200, checkoutCustomerPage(Json::array({checkoutCustomerJson(1, QStringLiteral("Old"))})));
    env.server.on("POST", kCheckoutBase + "/customers")
        .reply(201, Json{{"data", Json{{"customer", checkoutCustomerJson(9, QStringLiteral("Ana"))}}}});
    OverlayTestWindow w(QSize(390, 844));
    TaskOutcome<std::optional<CustomerSelection>> outcome;
    auto running = captureTask(CustomerPickerPage::open(w.window.get(), env.checkout.get(), false), &outcome);
    CustomerPickerPage* page = nullptr;
    QTRY_VERIFY((page = w.window->findChild<CustomerPickerPage*>()));
    QTRY_COMPARE(checkoutViewsCards(*page).size(), 1);
    auto* fab = page->findChild<QWidget*>(QStringLiteral("customer_picker_new_customer"));
    QVERIFY(fab);
    QTest::mouseClick(fab, Qt::LeftButton);
    CheckoutCreateCustomerForm* form = nullptr;
    QTRY_VERIFY((form = w.window->findChild<CheckoutCreateCustomerForm*>()));
    QVERIFY(!w.window->findChild<QWidget*>(QStringLiteral("create_customer_dialog")));  // a sheet here
    checkoutViewsType(form->nameField(), QStringLiteral("Ana"));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    QVERIFY(outcome.value && *outcome.value && (*outcome.value)->customer);
    QCOMPARE((*outcome.value)->customer->id, Id::ofInteger(9));
    QCOMPARE(env.checkout->selectedCustomer()->id, Id::ofInteger(9));
    QCOMPARE(env.checkout->customers().first().id, Id::ofInteger(9));
    QCOMPARE(env.checkout->customers().size(), 2);
  }

  // A click on a painted row closes the page with that customer; Return on the current row does
  // the same.
  void pickerRowChoosesCustomer() {
    TimingsOverride instant(instantOverlays());
    CheckoutTestEnv env(checkoutViewsSettings());
    env.server.on("POST", kCheckoutBase + "/customers/search")
        .reply(200, checkoutCustomerPage(Json::array({checkoutCustomerJson(1, QStringLiteral("Ana")),
                                                      checkoutCustomerJson(2, QStringLiteral("Ben"))})));
    OverlayTestWindow w(QSize(390, 844));
    for (const bool byKey : {false, true}) {
      TaskOutcome<std::optional<CustomerSelection>> outcome;
      auto running = captureTask(CustomerPickerPage::open(w.window.get(), env.checkout.get(), false), &outcome);
      CustomerPickerPage* page = nullptr;
      QTRY_VERIFY((page = w.window->findChild<CustomerPickerPage*>()));
      QTRY_COMPARE(checkoutViewsCards(*page).size(), 2);
      CheckoutCustomerList* list = page->customerList();
      const QModelIndex ben = list->model()->index(1, 0);
      if (byKey) {
        list->setFocus();
        list->setCurrentIndex(ben);
        QTest::keyClick(list, Qt::Key_Return);
      } else {
        QTRY_VERIFY(list->visualRect(ben).isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(ben).center());
      }
      QTRY_VERIFY(outcome.finished);
      QVERIFY(outcome.value && *outcome.value && (*outcome.value)->customer);
      QCOMPARE((*outcome.value)->customer->id, Id::ofInteger(2));
      QTRY_VERIFY(!w.window->findChild<CustomerPickerPage*>());
    }
  }

  // With desktop chrome the form is a dialog of min(W − 80, 520) × min(H − 80, 660); "Cancel"
  // completes with nothing and keeps the selection.
  void desktopDialogCancel() {
    TimingsOverride instant(instantOverlays());
    CheckoutTestEnv env(checkoutViewsSettings());
    OverlayTestWindow w(QSize(1366, 768));
    TaskOutcome<std::optional<Customer>> outcome;
    auto running = captureTask(showCreateCustomerSheet(w.window.get(), env.checkout.get(), true), &outcome);
    QWidget* dialog = nullptr;
    QTRY_VERIFY((dialog = w.window->findChild<QWidget*>(QStringLiteral("create_customer_dialog"))));
    QTRY_COMPARE(dialog->size(), QSize(520, 660));
    auto* form = dialog->findChild<CheckoutCreateCustomerForm*>();
    QVERIFY(form && form->emailField()->isRequired());
    QAbstractButton* cancel = form->cancelButton();
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    QVERIFY(outcome.value && !*outcome.value);
    QCOMPARE(env.requestsTo("POST", "/customers").size(), 0);
  }
};

TAVORO_TEST_MAIN(TestCheckoutCustomerViews)
#include "tst_checkout_customer_views.moc"
