// The add-service dialog and page against the fake server, signed in as a store admin: what
// each field check lets through, the body the typed values make, one create while one runs, a
// failed create keeping the form, Cancel giving nothing, and where the page puts its save.
#include "screens/admin/services/add_service/add_service_dialog.h"
#include "screens/admin/services/add_service/add_service_fields.h"
#include "screens/admin/services/add_service/add_service_form_controller.h"
#include "screens/admin/services/add_service/add_service_screen.h"

#include "app/helpers/detached_task.h"
#include "app/services/app_navigation.h"
#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/screenshots.h"
#include "accessible_names.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The canned replies and creates() both match on this one path, so a create sent to any other
// store would get no reply here and would not be counted.
const QByteArray kAddServicePath = "/admin/5/services";
const QSize kAddServiceDesktop{1366, 768};
const QSize kAddServicePhone{390, 844};

// Id 88 exists only in this reply and nowhere in the typed values, so a test that reads "88" back
// knows the dialog or page handed on the server's service and not one built from the form.
Json addServiceCreatedReply() {
  return Json{{"message", "Service created"},
              {"data", Json{{"product", Json{{"id", 88}, {"name", "Haircut"}, {"variant_id", 301}}}}}};
}

// A store admin signed in and a shown window of `size`.
struct AddServiceEnv {
  // Declared first and so destroyed last: the sign-in, the timings and the window all go before
  // the server they may still talk to.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  // A default member initializer runs before the constructor body, so the overlay timings are
  // already overridden when the window is built.
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  std::unique_ptr<OverlayTestWindow> window;
  QStringList messages;

  // The order matters: the API base points at the fake server before the auth environment is built
  // and signed in, and the toast history is emptied before the window can add to it.
  explicit AddServiceEnv(QSize size = kAddServiceDesktop) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*auth);
    Toaster::clearHistory();
    // The sink captures this, so it must be replaced before the message list dies; the destructor
    // does that.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    window = std::make_unique<OverlayTestWindow>(size);
  }
  ~AddServiceEnv() {
    // The window goes first, while the sink, the sign-in and the server still stand, so whatever
    // its widgets do on the way out still finds them.
    window.reset();
    UserMessages::connectSink({});
    Toaster::clearHistory();
  }
  // Filters the server's record by method and path and keeps the order of arrival, so at(0) is the
  // first create and at(1) the retry.
  QList<RecordedRequest> creates() const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
      if (request.method == "POST" && request.path == kAddServicePath) found << request;
    return found;
  }
  // Joins the two ways a text can reach the user, toaster history first and then the sink, so a
  // test need not know which one was taken. The order across the two is not the order in time.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

using AddServiceAnswer = std::shared_ptr<std::optional<std::optional<Product>>>;

// The answer has two layers. An empty outer optional means the dialog is still open, a set outer
// with an empty inner means it closed with nothing, and both set means a service was created. The
// shared pointer is copied into the coroutine, so the slot outlives a test that returns early
// while the dialog is still awaited.
QCoro::Task<void> addServiceAwait(QWidget* context, AddServiceAnswer answer) {
  *answer = co_await AddServiceDialog::show(context);
}

// show() finishes only when the dialog closes, so it runs detached and its result lands in
// `answer` later. Returns null when no visible form turns up in time; callers check that before
// using the pointer.
AddServiceDialogForm* addServiceOpen(AddServiceEnv& env, const AddServiceAnswer& answer) {
  runDetached(addServiceAwait(env.window->window.get(), answer), QStringLiteral("test add service"));
  AddServiceDialogForm* dialog = nullptr;
  // Each poll looks the form up again. It may exist before it is visible, and a form that never
  // becomes visible counts as not opened.
  if (!QTest::qWaitFor([&] {
        return (dialog = env.window->window->findChild<AddServiceDialogForm*>()) != nullptr && dialog->isVisible();
      }))
    return nullptr;
  // A short further run of the event loop lets events posted by the opening be handled before the
  // test starts to type.
  QTest::qWait(20);
  return dialog;
}

// Keys go to the editor inside the field: the multi-line one if the field has it, else the
// single-line one. Typing adds to what is there, and an empty text sends no key at all, which
// leaves the field untouched.
void addServiceType(FormInput* field, const QString& text) {
  if (field->textEdit()) QTest::keyClicks(field->textEdit(), text);
  else QTest::keyClicks(field->lineEdit(), text);
}

QAbstractButton* addServiceSave(AddServiceDialogForm* dialog) { return dialog->dialogFooter()->primaryButton(); }

// Takes the place of the app's navigation for the object's lifetime and keeps the result of each
// pop; go and push do nothing. Must be installed before the page saves.
struct AddServicePops : AppNavigation {
  QList<QVariant> pops;
  AddServicePops() { AppNavigation::install(this); }
  ~AddServicePops() override { AppNavigation::install(nullptr); }
  QString currentPath() const override { return QStringLiteral("/pos/services/add"); }
  void go(const QString&, const QVariant&) override {}
  void push(const QString&, const QVariant&) override {}
  // True, so code that asks before leaving goes on to pop() with its result.
  bool canPop() const override { return true; }
  void pop(const QVariant& result) override { pops << result; }
};

// The page filling the test window.
AddServiceScreen* addServiceOpenPage(AddServiceEnv& env) {
  // The test window comes with its own margins, a field and spacers; all of these are cleared away
  // so that the page gets the full window size and its layout choice depends on that size alone.
  QLayout* layout = env.window->window->layout();
  layout->setContentsMargins(0, 0, 0, 0);
  // Hidden and not deleted, since the window object still holds the pointer; a hidden widget takes
  // no room in the layout.
  env.window->pageField->hide();
  // Walks backwards because takeAt() shifts the later items down. Going forwards over two spacers
  // at 1 and 2, taking 1 would move the other to 1 and the loop would step past it. takeAt() also
  // hands over ownership, hence the delete.
  for (int i = layout->count() - 1; i >= 0; --i)
    if (layout->itemAt(i)->spacerItem()) delete layout->takeAt(i);
  // The window owns the page, so the returned pointer is valid only until the environment is
  // destroyed.
  auto* page = new AddServiceScreen(env.window->window.get());
  layout->addWidget(page);
  page->show();
  return page;
}

}  // namespace

class TstAddService : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this after each test function and each data row, failed ones too, so no toast
  // carries over into the next case.
  void cleanup() { Toaster::clearHistory(); }

  // What Save makes of a typed name and price: the messages under both fields, and the price
  // sent when both pass (none: nothing sent).
  void fieldChecks_data() {
    // An empty sentPrice does double duty: it says that nothing may be sent, and it picks the
    // branch fieldChecks() takes.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("nameError");
    QTest::addColumn<QString>("priceError");
    QTest::addColumn<QByteArray>("sentPrice");
    QTest::newRow("all empty") << "" << "" << "Name is required" << "Price is required" << QByteArray();
    // Blanks count as missing, though the field holds three characters.
    QTest::newRow("name of blanks") << "   " << "10" << "Name is required" << "" << QByteArray();
    QTest::newRow("price of blanks") << "Cut" << "   " << "" << "Price is required" << QByteArray();
    QTest::newRow("price of letters") << "Cut" << "ten" << "" << "Enter a valid price" << QByteArray();
    // "-1" reads as a number and fails only on its range, so its message differs from the one for
    // letters.
    QTest::newRow("negative price") << "Cut" << "-1" << "" << "Price must be zero or greater" << QByteArray();
    // Zero is allowed. The expected "0.0" also pins the type: a price sent as an integer would be
    // dumped as "0".
    QTest::newRow("zero") << "Cut" << "0" << "" << "" << QByteArray("0.0");
    QTest::newRow("blanks around the price") << "Cut" << "  12.5 " << "" << "" << QByteArray("12.5");
    // The price is not rounded to cents: 9.999 must not arrive as 10.0.
    QTest::newRow("more than cents, as typed") << "Cut" << "9.999" << "" << "" << QByteArray("9.999");
  }
  void fieldChecks() {
    QFETCH(QString, name);
    QFETCH(QString, price);
    QFETCH(QString, nameError);
    QFETCH(QString, priceError);
    QFETCH(QByteArray, sentPrice);
    AddServiceEnv env;
    // The reply is set for the refused rows as well, so a create that slips through is answered
    // and recorded like a good one and the count shows it.
    env.server.on("POST", kAddServicePath).reply(201, addServiceCreatedReply());
    const AddServiceAnswer answer = std::make_shared<std::optional<std::optional<Product>>>();
    AddServiceDialogForm* dialog = addServiceOpen(env, answer);
    QVERIFY(dialog);
    AddServiceFields* fields = dialog->fields();
    addServiceType(fields->nameField(), name);
    addServiceType(fields->priceField(), price);
    QTest::mouseClick(addServiceSave(dialog), Qt::LeftButton);
    if (sentPrice.isEmpty()) {
      // Only the name check retries. In a row such as "price of letters" the expected name error
      // is empty and matches at once, so the price message has to be there by the time the click
      // returns.
      QTRY_COMPARE(fields->nameField()->errorText(), nameError);
      QCOMPARE(fields->priceField()->errorText(), priceError);
      // An absence cannot be waited for, so this gives a stray request time to reach the server
      // before the count is read.
      QTest::qWait(50);
      QVERIFY(env.creates().isEmpty());
      QVERIFY(!answer->has_value());
      return;
    }
    QTRY_COMPARE(env.creates().size(), 1);
    // Compares the dumped JSON text and not a number, so "12.5" sent as a string would fail: it
    // would dump with quotes.
    QCOMPARE(QByteArray::fromStdString(env.creates().first().json()["price"].dump()), sentPrice);
    QTRY_VERIFY(answer->has_value());
  }

  // Filled through the keyboard: the body holds the typed texts trimmed, in order, and leaves
  // out a blank variant and description; the dialog closes with the created service and the
  // server's message is shown. Name has the focus on open; the labels and the variant note.
  void createBody_data() {
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QByteArray>("body");
    // The body is compared byte for byte, so this also pins the key order, which is not the order
    // of typing: description comes before variant_name.
    QTest::newRow("all four") << " 30 min " << " Wash and cut "
                              << QByteArray(R"({"name":"Haircut","price":150.0,"description":"Wash and cut","variant_name":"30 min"})");
    // A text that trims to nothing has its key left out and is not sent as an empty string.
    QTest::newRow("optional ones blank") << "   " << "  " << QByteArray(R"({"name":"Haircut","price":150.0})");
  }
  void createBody() {
    QFETCH(QString, variant);
    QFETCH(QString, description);
    QFETCH(QByteArray, body);
    AddServiceEnv env;
    env.server.on("POST", kAddServicePath).reply(201, addServiceCreatedReply());
    const AddServiceAnswer answer = std::make_shared<std::optional<std::optional<Product>>>();
    AddServiceDialogForm* dialog = addServiceOpen(env, answer);
    QVERIFY(dialog);
    QCOMPARE(dialog->dialogHeader() != nullptr, true);
    AddServiceFields* fields = dialog->fields();
    // The focus may arrive after the dialog is shown, so it is waited for; the name below is typed
    // into whatever holds it.
    QTRY_COMPARE(dialog->window()->focusWidget(), fields->nameField()->editor());
    QVERIFY(fields->nameField()->isRequired() && fields->priceField()->isRequired());
    QVERIFY(!fields->variantField()->isRequired());
    QCOMPARE(fields->variantNote()->text(), QStringLiteral("Optional. Defaults to \"Standard\" if left blank."));
    QCOMPARE(fields->priceField()->objectName(), QStringLiteral("service_price_field"));
    QCOMPARE(addServiceSave(dialog)->text(), QStringLiteral("Save"));
    // Typed into the focus widget and not into the name field, which shows that a user can start
    // typing at once. The outer blanks must be gone from the body.
    QTest::keyClicks(dialog->window()->focusWidget(), QStringLiteral(" Haircut "));
    // These three are found by object name instead of through the accessors, so the names
    // themselves are checked too.
    addServiceType(dialog->findChild<FormInput*>(QStringLiteral("service_variant_field")), variant);
    addServiceType(dialog->findChild<FormInput*>(QStringLiteral("service_price_field")), QStringLiteral("150"));
    addServiceType(dialog->findChild<FormInput*>(QStringLiteral("service_description_field")), description);
    QTest::mouseClick(addServiceSave(dialog), Qt::LeftButton);
    QTRY_VERIFY(answer->has_value());
    QVERIFY(answer->value().has_value());
    QCOMPARE(answer->value()->id.toText(), QStringLiteral("88"));
    QCOMPARE(env.creates().size(), 1);
    QCOMPARE(env.creates().first().body, body);
    // Retried because the message may show only after the dialog has given its answer.
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Service created")));
  }

  // While a create runs Save is busy and a second one (a click, or the save road itself) sends
  // nothing more.
  void secondSaveWhileSavingSendsNothing() {
    AddServiceEnv env;
    // The delay keeps the first create open long enough for both further attempts to fall inside
    // it.
    env.server.on("POST", kAddServicePath).reply(201, addServiceCreatedReply()).delay(std::chrono::milliseconds(300));
    const AddServiceAnswer answer = std::make_shared<std::optional<std::optional<Product>>>();
    AddServiceDialogForm* dialog = addServiceOpen(env, answer);
    QVERIFY(dialog);
    addServiceType(dialog->fields()->nameField(), QStringLiteral("Haircut"));
    addServiceType(dialog->fields()->priceField(), QStringLiteral("150"));
    QTest::mouseClick(addServiceSave(dialog), Qt::LeftButton);
    // Without this wait the second click could come before the first save had begun, and the test
    // would not be about overlapping saves.
    QTRY_VERIFY(dialog->isBusy());
    QTest::mouseClick(addServiceSave(dialog), Qt::LeftButton);
    // Calls the save directly, past the button, so a disabled button alone is not enough to pass:
    // the save itself has to refuse a second run.
    runDetached(dialog->_save(), QStringLiteral("test second save"));
    QTRY_VERIFY(answer->has_value());
    QCOMPARE(env.creates().size(), 1);
  }

  // A refused create keeps the dialog open, not busy, with every value; saving again sends the
  // same body again.
  void failedCreateKeepsTheForm() {
    AddServiceEnv env;
    env.server.on("POST", kAddServicePath).reply(422, Json{{"message", "The name has already been taken."}});
    const AddServiceAnswer answer = std::make_shared<std::optional<std::optional<Product>>>();
    AddServiceDialogForm* dialog = addServiceOpen(env, answer);
    QVERIFY(dialog);
    AddServiceFields* fields = dialog->fields();
    addServiceType(fields->nameField(), QStringLiteral("Haircut"));
    addServiceType(fields->variantField(), QStringLiteral("Long"));
    addServiceType(fields->priceField(), QStringLiteral("99.5"));
    addServiceType(fields->descriptionField(), QStringLiteral("Evenings"));
    QTest::mouseClick(addServiceSave(dialog), Qt::LeftButton);
    // The request is awaited before the end of saving. In the other order, isSaving() could still
    // be false because the save had not started, and the checks below would run too early.
    QTRY_COMPARE(env.creates().size(), 1);
    QTRY_VERIFY(!dialog->controller()->isSaving());
    // Time for a dialog that wrongly closes on failure to do so before its state is read.
    QTest::qWait(50);
    QVERIFY(!answer->has_value());
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isBusy());
    QCOMPARE(fields->nameField()->text(), QStringLiteral("Haircut"));
    QCOMPARE(fields->variantField()->text(), QStringLiteral("Long"));
    QCOMPARE(fields->priceField()->text(), QStringLiteral("99.5"));
    QCOMPARE(fields->descriptionField()->text(), QStringLiteral("Evenings"));
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("The name has already been taken.")));
    // Nothing is typed between the two saves, so equal bodies show that the failure changed no
    // value, and a second request shows that Save works again.
    QTest::mouseClick(addServiceSave(dialog), Qt::LeftButton);
    QTRY_COMPARE(env.creates().size(), 2);
    QCOMPARE(env.creates().at(1).body, env.creates().at(0).body);
  }

  // Cancel closes the dialog with nothing and sends nothing.
  void cancelGivesNothing() {
    AddServiceEnv env;
    const AddServiceAnswer answer = std::make_shared<std::optional<std::optional<Product>>>();
    AddServiceDialogForm* dialog = addServiceOpen(env, answer);
    QVERIFY(dialog);
    // A name is typed first so that Cancel has something to discard; it must close without sending
    // it.
    addServiceType(dialog->fields()->nameField(), QStringLiteral("Haircut"));
    QTest::mouseClick(dialog->dialogFooter()->secondaryButton(), Qt::LeftButton);
    QTRY_VERIFY(answer->has_value());
    QVERIFY(!answer->value().has_value());
    // Checks the whole record and not only the creates, so a request of any other kind fails it as
    // well.
    QVERIFY(env.server.requests().isEmpty());
  }

  // The page's save by layout: "Submit" in the app bar and Variant | Price in a row away from the
  // mobile view, the bottom "Save" and stacked fields on it; either pops the service.
  void pageSaveByLayout_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("mobile");
    QTest::newRow("desktop") << kAddServiceDesktop << false;
    QTest::newRow("phone") << kAddServicePhone << true;
  }
  void pageSaveByLayout() {
    QFETCH(QSize, size);
    QFETCH(bool, mobile);
    AddServiceEnv env(size);
    // Declared after the environment and so destroyed before it: the navigation is taken out
    // before the window and its page go.
    AddServicePops navigation;
    env.server.on("POST", kAddServicePath).reply(201, addServiceCreatedReply());
    AddServiceScreen* page = addServiceOpenPage(env);
    QTRY_VERIFY(page->fields()->isVisible());
    QCOMPARE(page->appBarSubmit()->isVisible(), !mobile);
    QCOMPARE(page->bottomBar()->isVisible(), mobile);
    QCOMPARE(page->bottomSave()->objectName(), QStringLiteral("form_submit"));
    QCOMPARE(page->fields()->variantPriceRow()->isSideBySide(), !mobile);
    // The captions come from the page's own labels, so a label inside the field must be missing or
    // hidden, or the caption would show twice.
    QVERIFY(!page->fields()->nameField()->fieldLabel() || !page->fields()->nameField()->fieldLabel()->isVisible());
    QStringList captions;
    for (const FormFieldLabel* caption : page->findChildren<FormFieldLabel*>()) captions << caption->text();
    // Sorted because findChildren() follows the widget tree, which the test does not want to
    // depend on. The star marks the required fields.
    captions.sort();
    QCOMPARE(captions, (QStringList{"Description", "Name *", "Price *", "Variant"}));
    // A screen reader hears each field by its caption, not its hint ("0.00", "e.g. Standard, …").
    AddServiceFields* fields = page->fields();
    // The spoken name leaves out the star that the visible caption carries.
    QCOMPARE(spokenName(fields->nameField()->editor()), QStringLiteral("Name"));
    QCOMPARE(spokenName(fields->variantField()->editor()), QStringLiteral("Variant"));
    QCOMPARE(spokenName(fields->priceField()->editor()), QStringLiteral("Price"));
    QCOMPARE(spokenName(fields->descriptionField()->editor()), QStringLiteral("Description"));
    QVERIFY2(unnamedControls(page).isEmpty(), qPrintable(unnamedControls(page).join(QStringLiteral("; "))));
    QTRY_COMPARE(page->window()->focusWidget(), page->fields()->nameField()->editor());
    QTest::keyClicks(page->fields()->nameField()->editor(), QStringLiteral("Haircut"));
    QTest::keyClicks(page->fields()->priceField()->editor(), QStringLiteral("150"));
    // Clicks the save that this layout shows; the checks above made sure that just one of the two
    // is visible.
    QTest::mouseClick(mobile ? page->bottomSave() : page->appBarSubmit(), Qt::LeftButton);
    QTRY_COMPARE(navigation.pops.size(), 1);
    // A QVariant holding another type would give a default Product here, so the id also checks
    // what type was popped.
    QCOMPARE(navigation.pops.first().value<Product>().id.toText(), QStringLiteral("88"));
    QCOMPARE(env.creates().size(), 1);
    QCOMPARE(env.creates().first().body, QByteArray(R"({"name":"Haircut","price":150.0})"));
  }

  // The page at both sizes and the dialog, light and dark, with the messages of an empty save.
  void pictures() {
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    const Screenshots shots{QStringLiteral("add-service")};
    for (const bool dark : {false, true}) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      for (const QSize size : {kAddServicePhone, kAddServiceDesktop}) {
        // A new window for each size, so the page is laid out at that size from the start and not
        // resized into it.
        AddServiceEnv env(size);
        addServiceOpenPage(env);
        settle();
        shots.grab(env.window->window.get(), QStringLiteral("page"), size, dark);
      }
      {
        // The block ends the environment, and its window with it, before the theme made for this
        // pass is destroyed.
        AddServiceEnv env;
        const AddServiceAnswer answer = std::make_shared<std::optional<std::optional<Product>>>();
        AddServiceDialogForm* dialog = addServiceOpen(env, answer);
        QVERIFY(dialog);
        // Saving the empty form brings up the required messages for the picture; no reply is set,
        // as nothing gets sent.
        QTest::mouseClick(addServiceSave(dialog), Qt::LeftButton);
        settle();
        shots.grab(env.window->window.get(), QStringLiteral("dialog"), kAddServiceDesktop, dark);
      }
    }
  }
};

// The class is declared in this source file, so the moc output is included below; without it the
// Q_OBJECT class would not link.
TAVORO_TEST_MAIN(TstAddService)
#include "tst_add_service.moc"
