// The add-customer form driven with QTest against the fake server: the fields checked only on
// save (required name and e-mail, the e-mail's shape), one request however often save is pressed,
// the create body recorded, the dialog closing with the created customer (or, for a reply without
// one, as saved without it), a refused create keeping the form and what was typed, "Cancel"
// sending nothing, and the page's save control and result by layout.
#include "screens/admin/customers/add_customer/add_customer_form.h"

#include "app/helpers/detached_task.h"
#include "app/services/app_navigation.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/toaster.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Both the canned replies and creates() use this constant, so the address that is answered and the
// address that is counted cannot drift apart.
const QByteArray kAddCustomerPath = "/admin/customers";

// The reply envelope: the message beside the data. The data is a parameter because one test has to
// send a success without the "customer" key.
Json addCustomerReply(const Json& data) { return Json{{"message", "Customer created"}, {"data", data}}; }
const Json kAddCustomerCreated{{"customer", Json{{"id", "cu-9"}, {"name", "Ana Cruz"}}}};

// A signed-in admin, every message collected, a window of the given size.
struct AddCustomerEnv {
  // Members are destroyed in reverse order, so the server outlives the window and the auth
  // environment, and a request still open when a test ends has a live server behind it.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  // Built before the constructor body runs and destroyed after the window, so overlays open and
  // close under the same timings.
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  std::unique_ptr<OverlayTestWindow> window;
  QStringList messages;

  // The base URL is set before the auth environment is built and the admin signed in. The sink
  // keeps a raw `this`, so the environment has to stay where it was built until the destructor
  // disconnects it.
  explicit AddCustomerEnv(QSize size = {1366, 768}) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    // The toast history is static and outlives a single test. It is cleared here and again in the
    // destructor, so toasts() sees just this test's messages.
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    window = std::make_unique<OverlayTestWindow>(size);
  }
  // The window goes first, while the sink and the server still exist. The sink is disconnected
  // next because it writes into `messages`, which dies with this object.
  ~AddCustomerEnv() {
    window.reset();
    UserMessages::connectSink({});
    Toaster::clearHistory();
  }
  // Lists the toaster's history first and the sink's texts after it, so the order is by source and
  // not by time. A text that reached both places would appear twice and fail a comparison with a
  // one-entry list.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
  // Filters by verb and path, so other traffic does not disturb the count of creates. The cancel
  // test reads the server's whole request list instead, which is stricter.
  QList<RecordedRequest> creates() const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
      if (request.method == "POST" && request.path == kAddCustomerPath) found << request;
    return found;
  }
};

using AddCustomerAnswer = std::shared_ptr<std::optional<std::optional<CustomerCreateResult>>>;

// The answer has three states: outer optional empty while the dialog is open, inner one empty when
// it closed with nothing, both set when it closed with a result. The shared pointer is taken by
// value and so lives in the coroutine's frame; a dialog that closes after a failed test has
// returned still writes into valid memory.
QCoro::Task<void> addCustomerAwait(QCoro::Task<std::optional<CustomerCreateResult>> shown, AddCustomerAnswer answer) {
  *answer = co_await std::move(shown);
}

// Opening suspends until the dialog closes, so it runs detached while the test polls for the
// widget. The result is null when no dialog was found before the wait ran out, which callers turn
// into a failure with QVERIFY(dialog).
AddCustomerDialog* addCustomerOpen(AddCustomerEnv& env, const AddCustomerAnswer& answer) {
  runDetached(addCustomerAwait(AddCustomerDialog::show(env.window->window.get()), answer), QStringLiteral("test form"));
  AddCustomerDialog* dialog = nullptr;
  (void)QTest::qWaitFor([&] {
    // The assignment inside the condition hands the found dialog out of the lambda, and the null
    // check has to come before isVisible().
    return (dialog = env.window->window->findChild<AddCustomerDialog*>()) != nullptr && dialog->isVisible();
  });
  return dialog;
}

// Keys go to the inner editor, the multi-line one where the field has it. Key events are used
// instead of setting the text, so the field reacts as it would to a user.
void addCustomerType(FormInput* field, const QString& text) {
  if (field->textEdit()) {
    QTest::keyClicks(field->textEdit(), text);
  } else {
    QTest::keyClicks(field->lineEdit(), text);
  }
}

void addCustomerFill(AddCustomerFields* fields, const QStringList& texts) {
  const QList<FormInput*> inputs{fields->nameField(), fields->emailField(), fields->phoneField(),
                                 fields->addressField(), fields->noteField()};
  for (int i = 0; i < texts.size(); ++i) addCustomerType(inputs.at(i), texts.at(i));
}

QAbstractButton* addCustomerSubmit(AddCustomerDialog* dialog) { return dialog->dialogFooter()->primaryButton(); }

}  // namespace

// There is no shared setup: each test builds its own AddCustomerEnv on the stack, so the cleanup
// in its destructor also runs when a failed check returns early.
class TstCustomersAddCustomer : public QObject {
  Q_OBJECT

 private slots:
  // Typing shows no message; save shows each field's message and sends nothing while any holds.
  void addCustomerChecksOnlyOnSave_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    // An empty expected error means the field must show no message after save.
    QTest::addColumn<QString>("nameError");
    QTest::addColumn<QString>("emailError");
    const QString invalid = QStringLiteral("Enter a valid email address");
    QTest::newRow("both missing") << "" << "" << "Name is required" << "Email is required";
    // Three spaces count as missing, so the e-mail gets the "required" text and not the one about
    // its shape.
    QTest::newRow("blank name, blank e-mail") << "   " << "   " << "Name is required" << "Email is required";
    // From here on the name is valid and its expected error empty, which shows that each field is
    // judged by itself.
    QTest::newRow("no dot after the @") << "Ana" << "ana@example" << "" << invalid;
    QTest::newRow("two @") << "Ana" << "ana@@example.com" << "" << invalid;
    QTest::newRow("inner blank") << "Ana" << "ana cruz@example.com" << "" << invalid;
    QTest::newRow("no @") << "Ana" << "ana.example.com" << "" << invalid;
  }
  void addCustomerChecksOnlyOnSave() {
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, nameError);
    QFETCH(QString, emailError);
    AddCustomerEnv env;
    const AddCustomerAnswer answer = std::make_shared<std::optional<std::optional<CustomerCreateResult>>>();
    AddCustomerDialog* dialog = addCustomerOpen(env, answer);
    QVERIFY(dialog);
    AddCustomerFields* fields = dialog->fields();
    addCustomerFill(fields, {name, email});
    QVERIFY(!fields->nameField()->hasError() && !fields->emailField()->hasError());
    QTest::mouseClick(addCustomerSubmit(dialog), Qt::LeftButton);
    // Each row expects some e-mail error, so this poll waits for a real change. The name is then
    // compared without polling, because one save has to set both messages.
    QTRY_COMPARE(fields->emailField()->errorText(), emailError);
    QCOMPARE(fields->nameField()->errorText(), nameError);
    // Leaves a wrongly sent request 50 ms to arrive; checked at once, the empty list would prove
    // little.
    QTest::qWait(50);
    QVERIFY(env.creates().isEmpty());
    // The outer optional is still empty, so the dialog has not closed.
    QVERIFY(!answer->has_value());
    QVERIFY(!dialog->isSaving());
  }

  // The dialog's frame and labels: the required mark on name and e-mail, the e-mail beside the
  // phone, the name focused first.
  void addCustomerDialogShowsTheForm() {
    AddCustomerEnv env;
    const AddCustomerAnswer answer = std::make_shared<std::optional<std::optional<CustomerCreateResult>>>();
    AddCustomerDialog* dialog = addCustomerOpen(env, answer);
    QVERIFY(dialog);
    AddCustomerFields* fields = dialog->fields();
    // The helper returns the base button type, which has no label(), hence the cast.
    QCOMPARE(static_cast<PrimaryButton*>(addCustomerSubmit(dialog))->label(), QStringLiteral("Save"));
    QCOMPARE(fields->nameField()->label(), QStringLiteral("Name"));
    QVERIFY(fields->nameField()->isRequired() && fields->emailField()->isRequired());
    QVERIFY(!fields->phoneField()->isRequired() && !fields->noteField()->isRequired());
    QCOMPARE(fields->nameField()->effectiveHint(), QStringLiteral("Full name"));
    QCOMPARE(fields->noteField()->effectiveHint(), QStringLiteral("Optional note"));
    QTRY_VERIFY(fields->contactRow()->isSideBySide());
    // Asks the window for its focus widget instead of asking the editor whether it has focus,
    // because the window need not be the active one for this to hold. The editor is the inner
    // widget that receives the keys.
    QTRY_COMPARE(dialog->window()->focusWidget(), fields->nameField()->editor());
  }

  // Saving twice while the create runs sends one request with the texts (trimmed by the API, the
  // blank note left out); the form is busy meanwhile and closes with the created customer.
  void addCustomerCreatesOnceAndCloses() {
    AddCustomerEnv env;
    // The 300 ms delay keeps the first create running long enough for the second click to land; an
    // immediate reply could close the dialog before it.
    env.server.on("POST", kAddCustomerPath).reply(201, addCustomerReply(kAddCustomerCreated)).delay(std::chrono::milliseconds(300));
    const AddCustomerAnswer answer = std::make_shared<std::optional<std::optional<CustomerCreateResult>>>();
    AddCustomerDialog* dialog = addCustomerOpen(env, answer);
    QVERIFY(dialog);
    addCustomerFill(dialog->fields(), {" Ana Cruz ", " ana@example.com ", "0917 555", "Cebu City", "  "});
    QTest::mouseClick(addCustomerSubmit(dialog), Qt::LeftButton);
    // Waiting for the saving state before clicking again makes sure the second click meets a
    // running request.
    QTRY_VERIFY(dialog->isSaving());
    QVERIFY(dialog->isBusy());
    QTest::mouseClick(addCustomerSubmit(dialog), Qt::LeftButton);
    QTRY_VERIFY(answer->has_value());
    QVERIFY(answer->value().has_value());
    const CustomerCreateResult result = *answer->value();
    QVERIFY(result.saved && result.customer);
    QCOMPARE(result.customer->id.toText(), QStringLiteral("cu-9"));
    // Counted after the dialog has answered, so a second request sent during the delay would show
    // up here.
    QCOMPARE(env.creates().size(), 1);
    // Raw bytes are compared, so key order matters as well: " Ana Cruz " arrives as "Ana Cruz",
    // and the note of two blanks leaves no "note" key.
    QCOMPARE(env.creates().first().body,
             QByteArray(R"({"name":"Ana Cruz","email":"ana@example.com","phone":"0917 555","address":"Cebu City"})"));
  }

  // A refused create keeps the form open with everything typed and not busy; saving again sends
  // the same texts again.
  void addCustomerFailureKeepsTheForm() {
    AddCustomerEnv env;
    env.server.on("POST", kAddCustomerPath).reply(422, Json{{"message", "The email has already been taken."}});
    const AddCustomerAnswer answer = std::make_shared<std::optional<std::optional<CustomerCreateResult>>>();
    AddCustomerDialog* dialog = addCustomerOpen(env, answer);
    QVERIFY(dialog);
    addCustomerFill(dialog->fields(), {"Ana", "ana@example.com", "", "", "Likes tea"});
    QTest::mouseClick(addCustomerSubmit(dialog), Qt::LeftButton);
    // The request must be seen first. Otherwise the next wait for "not saving" could succeed
    // before saving had even begun.
    QTRY_COMPARE(env.creates().size(), 1);
    QTRY_VERIFY(!dialog->isSaving());
    QVERIFY(!dialog->isBusy());
    // Gives a dialog that wrongly closes after the failure time to do so before the checks below.
    QTest::qWait(50);
    QVERIFY(!answer->has_value());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->fields()->nameField()->text(), QStringLiteral("Ana"));
    QCOMPARE(dialog->fields()->emailField()->text(), QStringLiteral("ana@example.com"));
    QCOMPARE(dialog->fields()->noteField()->text(), QStringLiteral("Likes tea"));
    QCOMPARE(env.toasts(), QStringList{"The email has already been taken."});

    // Replaces the refusal for the same verb and path, so the second save succeeds without
    // anything being typed again.
    env.server.on("POST", kAddCustomerPath).reply(201, addCustomerReply(kAddCustomerCreated));
    QTest::mouseClick(addCustomerSubmit(dialog), Qt::LeftButton);
    QTRY_VERIFY(answer->has_value());
    QCOMPARE(env.creates().size(), 2);
    QCOMPARE(env.creates().at(1).body, env.creates().at(0).body);
  }

  // A reply without the customer record: the customer was created, so the form closes as saved
  // without one (the opener reloads) instead of offering to create it again.
  void addCustomerReplyWithoutRecordCloses() {
    AddCustomerEnv env;
    // The data holds an id but no "customer" key, so there is no record to read although the
    // status is a success.
    env.server.on("POST", kAddCustomerPath).reply(201, addCustomerReply(Json{{"id", "cu-9"}}));
    const AddCustomerAnswer answer = std::make_shared<std::optional<std::optional<CustomerCreateResult>>>();
    AddCustomerDialog* dialog = addCustomerOpen(env, answer);
    QVERIFY(dialog);
    addCustomerFill(dialog->fields(), {"Ana", "ana@example.com"});
    QTest::mouseClick(addCustomerSubmit(dialog), Qt::LeftButton);
    QTRY_VERIFY(answer->has_value());
    QVERIFY(answer->value().has_value());
    // `saved` is what tells this ending from a cancelled one, where the inner optional is empty.
    QVERIFY(answer->value()->saved);
    QVERIFY(!answer->value()->customer);
    QCOMPARE(env.creates().size(), 1);
  }

  // "Cancel" closes with nothing and sends nothing.
  void addCustomerCancelSendsNothing() {
    AddCustomerEnv env;
    const AddCustomerAnswer answer = std::make_shared<std::optional<std::optional<CustomerCreateResult>>>();
    AddCustomerDialog* dialog = addCustomerOpen(env, answer);
    QVERIFY(dialog);
    addCustomerFill(dialog->fields(), {"Ana", "ana@example.com"});
    QTest::mouseClick(dialog->dialogFooter()->secondaryButton(), Qt::LeftButton);
    QTRY_VERIFY(answer->has_value());
    QVERIFY(!answer->value().has_value());
    // Covers every request and not just creates, so opening the form must not call the server
    // either.
    QVERIFY(env.server.requests().isEmpty());
  }

  // The page: "Submit" in the app bar and e-mail beside phone off the mobile view; the bottom
  // "Save" and stacked fields on it; labels carry " *". Saving pops the page with the result.
  void addCustomerPageByLayout_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("mobile");
    QTest::newRow("desktop") << QSize(1366, 768) << false;
    QTest::newRow("phone") << QSize(390, 800) << true;
  }
  void addCustomerPageByLayout() {
    QFETCH(QSize, size);
    QFETCH(bool, mobile);
    AddCustomerEnv env(size);
    // Installs itself for the length of the test and removes itself on destruction. Being declared
    // after `env`, it is uninstalled before the window and the page are destroyed.
    struct PopsNavigation : AppNavigation {
      QList<QVariant> pops;
      PopsNavigation() { AppNavigation::install(this); }
      ~PopsNavigation() override { AppNavigation::install(nullptr); }
      QString currentPath() const override { return QStringLiteral("/pos/customers/add"); }
      void go(const QString&, const QVariant&) override {}
      void push(const QString&, const QVariant&) override {}
      bool canPop() const override { return true; }
      // The pop is recorded but not carried out, so the page stays alive and its fields can still
      // be read after saving.
      void pop(const QVariant& result) override { pops << result; }
    } navigation;
    env.server.on("POST", kAddCustomerPath).reply(201, addCustomerReply(kAddCustomerCreated));
    // The window is the parent and owns the page, so nothing here deletes it.
    auto* page = new AddCustomerScreen(env.window->window.get());
    env.window->window->layout()->addWidget(page);
    page->show();
    settle();
    AddCustomerFields* fields = page->fields();
    QCOMPARE(fields->nameField()->label(), QStringLiteral("Name *"));
    QCOMPARE(fields->emailField()->label(), QStringLiteral("Email *"));
    QCOMPARE(fields->phoneField()->label(), QStringLiteral("Phone"));
    // The page writes the mark into the label text and leaves the field's own required flag off.
    // The empty name is still refused below, so that check does not depend on the flag.
    QVERIFY(!fields->nameField()->isRequired());
    // Both save controls exist in either layout; the size decides which one is visible.
    QCOMPARE(page->appBarSubmit()->isVisible(), !mobile);
    QCOMPARE(page->bottomBar()->isVisible(), mobile);
    QTRY_COMPARE(fields->contactRow()->isSideBySide(), !mobile);
    QCOMPARE(page->appBarSubmit()->label(), QStringLiteral("Submit"));
    QCOMPARE(page->bottomSave()->label(), QStringLiteral("Save"));

    // The cast gives both arms of the conditional one common pointer type.
    QAbstractButton* save = mobile ? static_cast<QAbstractButton*>(page->bottomSave()) : page->appBarSubmit();
    // The first save runs on an empty form and must be refused. The same page is then filled in
    // and saved, which shows that an earlier error does not block a later save.
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(fields->nameField()->errorText(), QStringLiteral("Name is required"));
    QVERIFY(env.creates().isEmpty());
    addCustomerFill(fields, {"Ana Cruz", "ana@example.com"});
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(navigation.pops.size(), 1);
    const auto result = navigation.pops.first().value<CustomerCreateResult>();
    QVERIFY(result.saved && result.customer);
    QCOMPARE(result.customer->id.toText(), QStringLiteral("cu-9"));
    QCOMPARE(env.creates().size(), 1);
    // Phone, address and note were not typed, and their keys are absent from the body.
    QCOMPARE(env.creates().first().body, QByteArray(R"({"name":"Ana Cruz","email":"ana@example.com"})"));
  }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
TAVORO_TEST_MAIN(TstCustomersAddCustomer)
#include "tst_customers_add_customer.moc"
