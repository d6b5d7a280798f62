// The add-supplier form against the fake server: the dialog's e-mail pattern and the name check,
// the trimmed body with the blank optional keys left out, one POST for a double submit, closing
// with the record, staying open (saving over) on a 401 or a failure; the page checking only the
// name, its submit controls per view, the record it pops with; and screenshots.
#include "screens/admin/suppliers/suppliers/supplier_form_controller.h"
#include "screens/admin/suppliers/suppliers/supplier_form_screen.h"
#include "screens/admin/suppliers/widgets/supplier_form_dialog.h"
#include "screens/admin/suppliers/widgets/supplier_form_fields.h"

#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/router_test_window.h"
#include "support/screenshots.h"
#include "app/services/user_messages.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/toaster.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kSupFormCreatePath = "/admin/5/suppliers";
const QSize kSupFormDesktop{1366, 768};
const QSize kSupFormPhone{390, 844};

Json supFormCreated(const Json& supplier) { return Json{{"message", "Supplier created"}, {"data", supplier}}; }

// An admin signed in with store 5, the fake server, toasts collected.
struct SupFormEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  QStringList messages;

  SupFormEnv() {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
  }
  ~SupFormEnv() {
    UserMessages::connectSink({});
    Toaster::clearHistory();
  }

  QList<RecordedRequest> creates() const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server.requests())
      if (r.method == "POST" && r.path == kSupFormCreatePath) found << r;
    return found;
  }
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

// The dialog opened over a window, with its answer once it closes.
struct SupFormDialogRun {
  std::unique_ptr<OverlayTestWindow> window;
  SupplierFormDialog* dialog = nullptr;
  std::shared_ptr<std::optional<std::optional<SupplierDetail>>> answer =
      std::make_shared<std::optional<std::optional<SupplierDetail>>>();
};

QCoro::Task<void> supFormAwaitDialog(QPointer<QWidget> context,
                                     std::shared_ptr<std::optional<std::optional<SupplierDetail>>> answer) {
  std::optional<SupplierDetail> created = co_await SupplierFormDialog::show(context);
  *answer = created;
}

SupFormDialogRun supFormOpenDialog(QSize size = kSupFormDesktop) {
  SupFormDialogRun run;
  run.window = std::make_unique<OverlayTestWindow>(size);
  runDetached(supFormAwaitDialog(QPointer<QWidget>(run.window->window.get()), run.answer),
              QStringLiteral("test supplier dialog"));
  QTest::qWaitFor([&] { return (run.dialog = run.window->window->findChild<SupplierFormDialog*>()) != nullptr; });
  QTest::qWait(30);
  return run;
}

QAbstractButton* supFormDialogSubmit(SupplierFormDialog* dialog) {
  return dialog->dialogFooter() ? dialog->dialogFooter()->primaryButton() : dialog->submitButton();
}

void supFormType(FormInput* input, const QString& text) {
  if (input->lineEdit()) input->lineEdit()->setText(text);
  else input->textEdit()->setPlainText(text);
}

}  // namespace

class TstSupplierForm : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // The dialog's e-mail check: blank passes, one "@" and a dot after it with no blanks in the
  // parts, the text taken trimmed.
  void emailPattern_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("blank") << QStringLiteral("   ") << true;
    QTest::newRow("plain") << QStringLiteral("sales@acme.ph") << true;
    QTest::newRow("trimmed") << QStringLiteral("  sales@acme.ph ") << true;
    QTest::newRow("sub-domain") << QStringLiteral("a.b@mail.acme.co") << true;
    QTest::newRow("no at") << QStringLiteral("sales.acme.ph") << false;
    QTest::newRow("no dot after at") << QStringLiteral("sales@acme") << false;
    QTest::newRow("two ats") << QStringLiteral("a@b@acme.ph") << false;
    QTest::newRow("inner blank") << QStringLiteral("sa les@acme.ph") << false;
    QTest::newRow("nothing before dot") << QStringLiteral("sales@.ph") << false;
    QTest::newRow("nothing before at") << QStringLiteral("@acme.ph") << false;
  }
  void emailPattern() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const std::optional<QString> error = SupplierFormController::emailError(text);
    QCOMPARE(!error.has_value(), valid);
    if (error) QCOMPARE(*error, QStringLiteral("Enter a valid email address"));
  }

  // A name of blanks and a bad e-mail show their messages and send nothing; the name focused as
  // the dialog opens; then a name alone, typed with blanks, goes out as {"name": trimmed}, and the
  // dialog closes with the server's record.
  void dialogChecksThenSendsTheTrimmedName() {
    SupFormEnv env;
    env.server.on("POST", kSupFormCreatePath).reply(201, supFormCreated(Json{{"id", 41}, {"name", "Acme Supply"}}));
    SupFormDialogRun run = supFormOpenDialog();
    QVERIFY(run.dialog);
    SupplierFormFields* fields = run.dialog->fields();
    QTRY_VERIFY(fields->nameField()->editor()->hasFocus());
    QVERIFY(fields->nameField()->isRequired());
    QCOMPARE(fields->nameField()->label(), QStringLiteral("Name"));

    supFormType(fields->nameField(), QStringLiteral("   "));
    supFormType(fields->emailField(), QStringLiteral("sales.acme.ph"));
    QTest::mouseClick(supFormDialogSubmit(run.dialog), Qt::LeftButton);
    QTest::qWait(100);
    QCOMPARE(fields->nameField()->errorText(), QStringLiteral("Name is required"));
    QCOMPARE(fields->emailField()->errorText(), QStringLiteral("Enter a valid email address"));
    QVERIFY(env.creates().isEmpty());

    supFormType(fields->nameField(), QStringLiteral("  Acme Supply "));
    supFormType(fields->emailField(), QStringLiteral("   "));
    supFormType(fields->phoneField(), QStringLiteral(" "));
    QTest::mouseClick(supFormDialogSubmit(run.dialog), Qt::LeftButton);
    QTRY_VERIFY(run.answer->has_value());
    QCOMPARE(env.creates().size(), 1);
    QCOMPARE(env.creates().first().json().dump(), std::string(R"({"name":"Acme Supply"})"));
    QVERIFY(run.answer->value().has_value());
    QCOMPARE(run.answer->value()->id.toText(), QStringLiteral("41"));
    QVERIFY(env.toasts().contains(QStringLiteral("Supplier created")));
  }

  // Two quick submits while the create runs send one POST with every field; the dialog is busy
  // meanwhile and closes once with the record.
  void doubleSubmitSendsOnePost() {
    SupFormEnv env;
    env.server.on("POST", kSupFormCreatePath)
        .delay(std::chrono::milliseconds(300))
        .reply(200, supFormCreated(Json{{"id", 42}, {"name", "Acme"}}));
    SupFormDialogRun run = supFormOpenDialog();
    QVERIFY(run.dialog);
    SupplierFormFields* fields = run.dialog->fields();
    supFormType(fields->nameField(), QStringLiteral("Acme"));
    supFormType(fields->emailField(), QStringLiteral(" sales@acme.ph "));
    supFormType(fields->phoneField(), QStringLiteral("0917 555 0101"));
    supFormType(fields->addressField(), QStringLiteral("12 Rizal Ave\nManila"));
    QAbstractButton* submit = supFormDialogSubmit(run.dialog);
    QTest::mouseClick(submit, Qt::LeftButton);
    QTest::mouseClick(submit, Qt::LeftButton);
    runDetached(run.dialog->_save(), QStringLiteral("test second save"));
    QVERIFY(run.dialog->isSaving());
    QTRY_VERIFY(run.answer->has_value());
    QTest::qWait(100);
    QCOMPARE(env.creates().size(), 1);
    QCOMPARE(env.creates().first().json().dump(),
             std::string(R"({"name":"Acme","email":"sales@acme.ph","phone":"0917 555 0101","address":"12 Rizal Ave\nManila"})"));
    QCOMPARE(run.answer->value()->name, std::optional<QString>(QStringLiteral("Acme")));
  }

  // A 401 answers none and a failure raises: either way the dialog stays open with what was
  // typed, no longer busy, so the user can submit again.
  void noRecordKeepsTheDialogOpen_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("toast");
    QTest::newRow("401") << 401 << QStringLiteral("Session expired. Please log in again.");
    QTest::newRow("500") << 500 << QStringLiteral("Name already taken");
  }
  void noRecordKeepsTheDialogOpen() {
    QFETCH(int, status);
    QFETCH(QString, toast);
    SupFormEnv env;
    env.server.on("POST", kSupFormCreatePath).reply(status, Json{{"message", "Name already taken"}});
    SupFormDialogRun run = supFormOpenDialog();
    QVERIFY(run.dialog);
    supFormType(run.dialog->fields()->nameField(), QStringLiteral("Acme"));
    QTest::mouseClick(supFormDialogSubmit(run.dialog), Qt::LeftButton);
    QTRY_COMPARE(env.creates().size(), 1);
    QTRY_VERIFY(!run.dialog->isSaving());
    QTest::qWait(50);
    QVERIFY(!run.answer->has_value());
    QVERIFY(run.window->window->findChild<SupplierFormDialog*>());
    QVERIFY(run.dialog->isEnabled());
    QCOMPARE(run.dialog->fields()->nameField()->text(), QStringLiteral("Acme"));
    QVERIFY2(env.toasts().contains(toast), qPrintable(env.toasts().join(" | ")));
  }

  // "Cancel" closes with none and sends nothing.
  void cancelAnswersNone() {
    SupFormEnv env;
    SupFormDialogRun run = supFormOpenDialog();
    QVERIFY(run.dialog && run.dialog->dialogFooter());
    QTest::mouseClick(run.dialog->dialogFooter()->secondaryButton(), Qt::LeftButton);
    QTRY_VERIFY(run.answer->has_value());
    QVERIFY(!run.answer->value().has_value());
    QVERIFY(env.server.requests().isEmpty());
  }

  // The page through the router: "Name *" over the box, no e-mail check (sent as typed, trimmed),
  // "Submit" in the app bar off the mobile view and the bottom "form_submit" on it; it pops with
  // the record. The supplier's "edit" child shows the same empty form and adds a new supplier.
  void pageSendsAndPopsWithTheRecord_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("location");
    QTest::newRow("desktop add") << kSupFormDesktop << QStringLiteral("/pos/suppliers/add");
    QTest::newRow("phone add") << kSupFormPhone << QStringLiteral("/pos/suppliers/add");
    QTest::newRow("phone edit route") << kSupFormPhone << QStringLiteral("/pos/suppliers/9/edit");
  }
  void pageSendsAndPopsWithTheRecord() {
    QFETCH(QSize, size);
    QFETCH(QString, location);
    SupFormEnv env;
    env.server.on("POST", kSupFormCreatePath).reply(201, supFormCreated(Json{{"id", 43}, {"name", "Acme"}}));
    std::unique_ptr<QWidget> window;
    std::unique_ptr<AppRouter> router;
    QVERIFY(openRouterWindow(window, router, env.auth->auth(), size, QStringLiteral("/pos/suppliers")));
    std::shared_ptr<QVariant> popped = std::make_shared<QVariant>();
    auto pushed = [](QWidget* context, QString to, std::shared_ptr<QVariant> out) -> QCoro::Task<void> {
      *out = co_await pushPos(context, to);
    };
    runDetached(pushed(window.get(), location, popped), QStringLiteral("test push"));
    SupplierFormScreen* page = nullptr;
    QTRY_VERIFY((page = window->findChild<SupplierFormScreen*>()) != nullptr);
    QTest::qWait(50);
    SupplierFormFields* fields = page->fields();
    QCOMPARE(fields->nameField()->label(), QStringLiteral("Name *"));
    QCOMPARE(fields->nameField()->text(), QString());
    const bool mobile = size.width() < 900;
    QCOMPARE(page->bottomBar()->isVisibleTo(page), mobile);
    QCOMPARE(page->appBarSubmit()->isVisibleTo(page), !mobile);
    QCOMPARE(page->bottomSubmit()->objectName(), QStringLiteral("form_submit"));
    QCOMPARE(page->bottomSubmit()->label(), QStringLiteral("Add Supplier"));

    supFormType(fields->nameField(), QStringLiteral(" Acme "));
    supFormType(fields->emailField(), QStringLiteral(" not-an-address "));
    QTest::mouseClick(mobile ? page->bottomSubmit() : page->appBarSubmit(), Qt::LeftButton);
    QTRY_COMPARE(env.creates().size(), 1);
    QCOMPARE(env.creates().first().json().dump(), std::string(R"({"name":"Acme","email":"not-an-address"})"));
    QTRY_VERIFY(popped->isValid());
    QVERIFY(popped->canConvert<SupplierDetail>());
    QCOMPARE(popped->value<SupplierDetail>().id.toText(), QStringLiteral("43"));
    QTRY_COMPARE(router->currentLocation(), QStringLiteral("/pos/suppliers"));
  }

  // The dialog and the page at both sizes, light and dark, the dialog with its messages shown.
  void screenshots() {
    SupFormEnv env;
    const Screenshots shots{QStringLiteral("supplier_form")};
    ThemeService theme;
    forEachScreenshotCase([&](bool dark, QSize size) {
      useScreenshotTheme(theme, dark);
      {
        SupFormDialogRun run = supFormOpenDialog(size);
        QVERIFY(run.dialog);
        supFormType(run.dialog->fields()->emailField(), QStringLiteral("sales.acme.ph"));
        QTest::mouseClick(supFormDialogSubmit(run.dialog), Qt::LeftButton);
        shots.grab(run.window->window.get(), QStringLiteral("dialog"), size, dark);
      }
      std::unique_ptr<QWidget> window;
      std::unique_ptr<AppRouter> router;
      QVERIFY(openRouterWindow(window, router, env.auth->auth(), size, QStringLiteral("/pos/suppliers/add")));
      QTRY_VERIFY(window->findChild<SupplierFormScreen*>());
      shots.grab(window.get(), QStringLiteral("page"), size, dark);
    });
    useScreenshotTheme(theme, false);
  }
};

TAVORO_TEST_MAIN(TstSupplierForm)
#include "tst_supplier_form.moc"
