// The new-warranty-item page against the fake server, signed in as a store admin.
#include "screens/admin/warranties/create_registration/create_registration_fields.h"
#include "screens/admin/warranties/create_registration/create_registration_form_controller.h"
#include "screens/admin/warranties/create_registration/create_registration_screen.h"

#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "shared/helpers/text_helper.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/recording_navigation.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_date_picker_field.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/toaster.h"

#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kManualRegPath = "/admin/5/warranties/registrations";

Json manualRegReply() {
  return Json{{"message", "Warranty item created"},
              {"data", Json{{"registration", Json{{"id", 70}, {"serial_number", "SN-1"}}}}}};
}

struct ManualRegEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  // The timings are in force before the window is made and are released after it, so no overlay of
  // this window runs with other ones.
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  std::unique_ptr<OverlayTestWindow> window;
  RecordingNavigation navigation{{QStringLiteral("/pos/warranties"), QStringLiteral("/pos/warranties/registrations/create")}};
  CreateRegistrationScreen* page = nullptr;

  explicit ManualRegEnv(QSize size = {1366, 768}) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    // This store's id 5 is the one in `kManualRegPath`; with another id neither the reply nor
    // `creates()` would match the page's request.
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    window = std::make_unique<OverlayTestWindow>(size);
    QLayout* layout = window->window->layout();
    layout->setContentsMargins(0, 0, 0, 0);
    window->pageField->hide();
    // Spacers left in the layout could take room from the page. The loop runs backwards because
    // `takeAt()` moves later items down by one: with spacers at 1 and 2, a forward loop would
    // remove the first, find the other now at 1 and pass it by. `takeAt()` also hands the item to
    // the caller, hence the delete.
    for (int i = layout->count() - 1; i >= 0; --i)
      if (layout->itemAt(i)->spacerItem()) delete layout->takeAt(i);
    page = new CreateRegistrationScreen(window->window.get());
    layout->addWidget(page);
    page->show();
  }
  // The window, and the page in it, must go while `navigation` is still alive. Left to member
  // order, `navigation` would be destroyed first, because it is declared after the window. The
  // toast history is not held by this object, so it is cleared here as well as at the start to
  // keep it out of the next test.
  ~ManualRegEnv() {
    window.reset();
    Toaster::clearHistory();
  }
  QList<RecordedRequest> creates() const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
      if (request.method == "POST" && request.path == kManualRegPath) found << request;
    return found;
  }
  CreateRegistrationFields* fields() const { return page->fields(); }
  // Sends key events to the inner editor, so the text takes the same way in as real typing; an
  // empty text sends nothing.
  void type(FormInput* field, const QString& text) const { QTest::keyClicks(field->editor(), text); }
  void fillRequired(const QString& policy, const QString& customer, const QString& serial) const {
    type(fields()->policyField(), policy);
    type(fields()->customerField(), customer);
    type(fields()->serialField(), serial);
  }
};

}  // namespace

class TstCreateRegistrationManual : public QObject {
  Q_OBJECT

 private slots:
  // Filled through the page: the body in order with its presence rules, ids trimmed but never
  // looked up, dates as the picked calendar day (never compared), Notes only when not blank;
  // the page pops true.
  void body_data() {
    QTest::addColumn<QString>("policy");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("steps");  // c: Extended coverage, v: Voided, s/e: starts/expires set, x: starts cleared
    QTest::addColumn<QByteArray>("tail");  // the body after "purchase_date"
    // A tail of just "}" means that no optional key follows "purchase_date": blank notes and unset
    // dates are left out, not sent as empty or null.
    QTest::newRow("required only") << "POL-1" << "" << "" << QByteArray("}");
    QTest::newRow("notes of spaces") << "POL-1" << "   " << "" << QByteArray("}");
    QTest::newRow("ids typed with spaces, notes trimmed")
        << "  7  " << "  Boxed  " << "" << QByteArray(R"(,"notes":"Boxed"})");
    QTest::newRow("expires before starts, sent as entered")
        << "POL-1" << "" << "se" << QByteArray(R"(,"starts_at":"2026-05-10","expires_at":"2026-01-31"})");
    // The letters are only tested for presence, so their order here has no effect; `body()` itself
    // sets both dates before it clears the start.
    QTest::newRow("starts cleared again") << "POL-1" << "" << "sex" << QByteArray(R"(,"expires_at":"2026-01-31"})");
    QTest::newRow("choices") << "POL-1" << "" << "cv" << QByteArray("}");
  }
  void body() {
    QFETCH(QString, policy);
    QFETCH(QString, notes);
    QFETCH(QString, steps);
    QFETCH(QByteArray, tail);
    ManualRegEnv env;
    env.server.on("POST", kManualRegPath).reply(201, manualRegReply());
    CreateRegistrationFields* fields = env.fields();
    QTRY_VERIFY(fields->isVisible());
    // Customer and serial carry spaces in every row, so each row checks their trimming; of the
    // required texts only the policy varies.
    env.fillRequired(policy, QStringLiteral(" cus-uuid-9 "), QStringLiteral(" SN-1 "));
    env.type(fields->notesField(), notes);
    CreateRegistrationFormController* controller = env.page->controller();
    if (steps.contains(u'c')) controller->setCoverageType(QStringLiteral("Extended"));
    if (steps.contains(u'v')) controller->setStatus(QStringLiteral("Voided"));
    if (steps.contains(u's')) controller->setStartsAt(QDate(2026, 5, 10));
    if (steps.contains(u'e')) controller->setExpiresAt(QDate(2026, 1, 31));
    if (steps.contains(u'x')) {
      // The start date was set on the controller, so the field is first given the same date.
      // `clearValue()` then goes from a set date to none, and the missing "starts_at" in the body
      // shows that the clearing reached the controller.
      fields->startsAtField()->setValue(controller->startsAt());
      fields->startsAtField()->clearValue();
    }
    QTest::mouseClick(env.page->createButton(), Qt::LeftButton);
    QTRY_COMPARE(env.navigation.pops.size(), 1);
    QCOMPARE(env.navigation.pops.first(), QVariant(true));
    QCOMPARE(env.creates().size(), 1);
    // The default purchase date comes from `companyNow()`, so the expected day is read from the
    // same clock and not from the machine's local date.
    const QString today = TextHelper::companyNow().date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString coverage = steps.contains(u'c') ? QStringLiteral("Extended") : QStringLiteral("Manufacturer");
    const QString status = steps.contains(u'v') ? QStringLiteral("Voided") : QStringLiteral("Active");
    // "product_name" is sent as an empty string though nothing was entered, unlike blank notes,
    // which are dropped. A policy typed as "  7  " is expected as "7" in quotes, so ids stay text.
    const QString expected =
        QStringLiteral(R"({"warranty_policy_id":"%1","customer_id":"cus-uuid-9","serial_number":"SN-1","product_name":"","coverage_type":"%2","status":"%3","purchase_date":"%4")")
            .arg(policy.trimmed(), coverage, status, today) +
        QString::fromUtf8(tail);
    // The dumped text is compared instead of the Json values, so that the order of the keys counts
    // too.
    QCOMPARE(QString::fromStdString(env.creates().first().json().dump()), expected);
  }

  // The choices and Purchase Date ignore an empty pick; a word not offered is not taken.
  void emptyPicksIgnored() {
    // No page or server is needed: the controller itself keeps these rules, whichever widget calls
    // its setters.
    CreateRegistrationFormController controller;
    const QDate today = controller.purchaseDate();
    QCOMPARE(today, TextHelper::companyNow().date());
    controller.setPurchaseDate(std::nullopt);
    controller.setCoverageType(std::nullopt);
    controller.setStatus(QStringLiteral("Bogus"));
    QCOMPARE(controller.purchaseDate(), today);
    QCOMPARE(controller.coverageType(), QStringLiteral("Manufacturer"));
    QCOMPARE(controller.status(), QStringLiteral("Active"));
    QCOMPARE(CreateRegistrationFormController::coverageTypeWords(),
             QStringList({QStringLiteral("Manufacturer"), QStringLiteral("Store"), QStringLiteral("Extended")}));
    QCOMPARE(CreateRegistrationFormController::statusWords(),
             QStringList({QStringLiteral("Active"), QStringLiteral("Expired"), QStringLiteral("Voided")}));
  }

  // Blank required texts: their messages under the fields and nothing sent.
  void checks() {
    ManualRegEnv env;
    CreateRegistrationFields* fields = env.fields();
    QTRY_VERIFY(fields->isVisible());
    // Two kinds of blank are covered: the serial gets only spaces, while the policy and customer
    // are never touched. No reply is set up for the create, since none should be sent.
    env.type(fields->serialField(), QStringLiteral("   "));
    QTest::mouseClick(env.page->createButton(), Qt::LeftButton);
    QTRY_COMPARE(fields->policyField()->errorText(), QStringLiteral("Policy ID is required"));
    QCOMPARE(fields->customerField()->errorText(), QStringLiteral("Customer ID is required"));
    QCOMPARE(fields->serialField()->errorText(), QStringLiteral("Serial number is required"));
    // A request sent by mistake would need time to reach the server; without this wait the empty
    // list would prove little.
    QTest::qWait(100);
    QVERIFY(env.creates().isEmpty());
    QVERIFY(env.navigation.pops.isEmpty());
  }

  // A refused create keeps the page with everything entered; the next save sends it again.
  void refusedKeepsForm() {
    ManualRegEnv env;
    env.server.on("POST", kManualRegPath).reply(422, Json{{"message", "Policy not found"}});
    CreateRegistrationFields* fields = env.fields();
    QTRY_VERIFY(fields->isVisible());
    env.fillRequired(QStringLiteral("P-404"), QStringLiteral("C-1"), QStringLiteral("SN-9"));
    QTest::mouseClick(env.page->createButton(), Qt::LeftButton);
    QTRY_COMPARE(env.creates().size(), 1);
    // The recorded request is waited for first, because `isSaving()` is also false before a save
    // starts; this line then waits until the 422 has been handled.
    QTRY_VERIFY(!env.page->controller()->isSaving());
    QVERIFY(env.page->createButton()->isEnabled());
    QVERIFY(env.navigation.pops.isEmpty());
    QCOMPARE(fields->policyField()->text(), QStringLiteral("P-404"));
    QCOMPARE(env.page->controller()->serialNumber(), QStringLiteral("SN-9"));
    QTest::mouseClick(env.page->createButton(), Qt::LeftButton);
    QTRY_COMPARE(env.creates().size(), 2);
    QCOMPARE(env.creates().at(1).json(), env.creates().at(0).json());
  }

  void pictures() {
    const Screenshots shots{QStringLiteral("create-registration")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      ManualRegEnv env(size);
      QTRY_VERIFY(env.fields()->isVisible());
      env.type(env.fields()->serialField(), QStringLiteral("SN-1"));
      // With only the serial filled in, this click is stopped by the required-text checks, so the
      // pictures show the messages under the policy and customer fields.
      QTest::mouseClick(env.page->createButton(), Qt::LeftButton);
      settle();
      shots.grab(env.window->window.get(), QStringLiteral("page"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstCreateRegistrationManual)
#include "tst_create_registration_manual.moc"
