// The booking policies page: `_collect` over every number field at its bounds, hidden fields,
// the order of the checks and the policy text's length; the dirty state over changes undone; and
// the page against the fake server: the load failure and "Try again", a save's PATCH read back
// with all sixteen keys and the answer applied, a refused save and a refused check, and the
// read-only roles.
#include "screens/admin/bookings/policies/booking_policies_controller.h"
#include "screens/admin/bookings/policies/booking_policies_screen.h"

#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

using PolSwitch = BookingPolicySwitch;
using PolField = BookingPolicyField;

// The data tables below carry both enums as columns, and QTest moves column values through
// QVariant, which needs a meta type. The macro specialises a Qt template, so it stands at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(BookingPolicyField)
Q_DECLARE_METATYPE(BookingPolicySwitch)

namespace {

// The 7 is the id of the store that BkPolEnv selects; the two have to change together. Replies and
// hit counts for both GET and PATCH are keyed by this path.
const QByteArray kBkPolPath = "/admin/7/bookings/policies";

// A loaded policy with every switch of a number field on and no value at its default, so a
// value that stands in for a hidden field is told apart from the defaults.
BookingPolicy bkPolApplied() {
  // Starts from the record's defaults, so the three require flags stay false. The numbers set
  // below differ from those defaults, for example a grace period of 10 where the default is 15,
  // and each lies within its field's allowed range.
  BookingPolicy p;
  p.autoApproveOnline = true;
  p.autoCancelUnapproved = true;
  p.autoCancelBeforeMinutes = 30;
  p.minNoticeMinutes = 60;
  p.maxAdvanceDays = 14;
  p.maxActivePerCustomer = 3;
  p.allowCustomerCancel = true;
  p.customerCancelCutoffHours = 12;
  p.markNoShow = true;
  p.noShowGraceMinutes = 10;
  p.autoCancelUnpaid = true;
  p.unpaidCancelAfterHours = 6;
  p.policyText = QStringLiteral("Arrive early.");
  return p;
}

// The collected value of one field as text; "null" for none.
QString bkPolValue(const BookingPolicy& p, PolField field) {
  const auto optional = [](const std::optional<qint64>& v) { return v ? QString::number(*v) : QStringLiteral("null"); };
  // The switch has no default label, so a compiler can warn when a new field is added without a
  // case here. The empty text after it is reached only by a value outside the enum.
  switch (field) {
    case PolField::autoCancelBeforeMinutes: return QString::number(p.autoCancelBeforeMinutes);
    case PolField::minNoticeMinutes: return QString::number(p.minNoticeMinutes);
    case PolField::maxAdvanceDays: return optional(p.maxAdvanceDays);
    case PolField::maxActivePerCustomer: return optional(p.maxActivePerCustomer);
    case PolField::customerCancelCutoffHours: return QString::number(p.customerCancelCutoffHours);
    case PolField::noShowGraceMinutes: return QString::number(p.noShowGraceMinutes);
    case PolField::unpaidCancelAfterHours: return QString::number(p.unpaidCancelAfterHours);
    case PolField::policyText: return p.policyText.value_or(QStringLiteral("null"));
  }
  return {};
}

// The policy as the server would write it, with the keys in `changes` overwritten. A null value is
// assigned like any other, so {"max_advance_days", nullptr} gives a policy without that limit.
Json bkPolJson(const Json& changes = Json::object()) {
  Json policy = bkPolApplied().toJson();
  // Assigning through the key replaces a present entry but adds an absent one, so a misspelt key
  // would leave the real one at its applied value.
  for (auto it = changes.begin(); it != changes.end(); ++it) policy[it.key()] = it.value();
  return policy;
}

// The same envelope serves the load and the save, as the page reads the policy from
// data.booking_policy in both. The save test expects this message as its toast.
Json bkPolReply(const Json& policy) {
  return Json{{"message", "Policies saved"}, {"data", Json{{"booking_policy", policy}}}};
}

// A user of `role` with store 7 selected, the fake server, and the page in a shown window.
struct BkPolEnv {
  // Declared first so that it is ready before the constructor body asks for its address, and
  // destroyed last, after the window and the auth environment that use it.
  FakeRestServer server;
  // Held by pointer because it must be made inside the constructor body, after the API base has
  // been set; a plain member would be built before that.
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  // Null until open() runs. Adding the page to the window's layout makes the window its parent, so
  // the window deletes it and this pointer must not be deleted by hand.
  BookingPoliciesScreen* page = nullptr;
  QStringList messages;

  explicit BkPolEnv(const QString& role = QStringLiteral("admin"), QSize size = {1366, 768}) {
    // The API base points at the fake server before the auth environment is made, so whatever that
    // sets up already finds the right address.
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    // The role decides whether the page can be edited. Login comes before the store is selected,
    // and store 7 is what makes requests go to kBkPolPath.
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Spa"}}), false);
    auto* layout = new QVBoxLayout(window.get());
    // Without margins the page fills the whole window, so the requested size is also the size the
    // page gets in the screenshots.
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(size);
    // The toast history is shared by the whole program. Clearing it keeps a message from an
    // earlier test from satisfying a toasts() check in this one.
    Toaster::clearHistory();
    // The sink is global and captures `this`, so it must not outlive the environment; the
    // destructor replaces it. A second environment alive at the same time would take over the
    // messages of the first.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
  }
  // The window goes first, and the page with it, while the server, the login and the sink still
  // exist. The sink is then emptied, since its lambda points into this object.
  ~BkPolEnv() {
    window.reset();
    UserMessages::connectSink({});
  }
  // Joins what the toaster showed with what went through the message sink. The two lists are
  // simply put one after the other, so the order is not the order in time; look for a text with
  // contains().
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
  // The page opened and its first load answered.
  BookingPoliciesController* open() {
    // The page is built here and not in the constructor, so a test can set the GET reply first.
    // Call open() once, after the reply is in place.
    page = new BookingPoliciesScreen();
    window->layout()->addWidget(page);
    window->show();
    // A null result means the window never showed, so each caller has to check it before using the
    // controller or the page.
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    (void)QTest::qWaitFor([&] { return server.hits("GET", kBkPolPath) > 0 && !page->controller()->isLoading(); });
    // The wait above asks for a hit as well as the end of loading, because isLoading() alone could
    // be false before the load starts. Its result is dropped, so a load that never ends shows up
    // in the caller's own checks. The extra 20 ms lets queued events reach the widgets.
    QTest::qWait(20);
    return page->controller();
  }
  int patches() const { return server.hits("PATCH", kBkPolPath); }
};

// Types with key events, so the field reacts as it does to a user. Removing the old text with
// Backspace first means that an empty `text` leaves the field empty; selecting alone would keep
// the old value.
void bkPolType(FormInput* field, const QString& text) {
  field->lineEdit()->selectAll();
  QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
  QTest::keyClicks(field->lineEdit(), text);
}

}  // namespace

// The tests up to the dirty state drive a bare controller: _apply() sets the baseline, setText()
// and setSwitch() change the form, _collect() checks it and builds the policy to send. Those after
// it go through BkPolEnv, with the page, the widgets and the fake server. A slot with a _data
// partner runs once for each row.
class TstBookingPolicies : public QObject {
  Q_OBJECT

 private slots:
  // Each number field at its bounds and past them, with "+5", negatives, blanks and not-numbers;
  // each field's switch on, so every failure counts.
  void collectsEachField_data() {
    QTest::addColumn<PolField>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");    // what is sent when the form passes ("null": none)
    QTest::addColumn<QString>("failure");  // else the message

    // The empty last column means that no failure is expected, and collectsEachField() then goes
    // on to compare the value.
    const auto ok = [](const char* name, PolField f, const char* text, const char* value) {
      QTest::newRow(name) << f << QString::fromUtf8(text) << QString::fromUtf8(value) << QString();
    };
    // The value column stays empty and is never compared, as the test returns once the failure
    // matches.
    const auto bad = [](const char* name, PolField f, const char* text, const char* message) {
      QTest::newRow(name) << f << QString::fromUtf8(text) << QString() << QString::fromUtf8(message);
    };
    // One message serves each way a field can fail, so a number out of range and a text that is no
    // number are told to the user in the same words.
    const char* before = "Minutes before the start must be a whole number from 0 to 10080.";
    ok("before 0", PolField::autoCancelBeforeMinutes, "0", "0");
    ok("before 10080", PolField::autoCancelBeforeMinutes, "10080", "10080");
    bad("before 10081", PolField::autoCancelBeforeMinutes, "10081", before);
    bad("before -1", PolField::autoCancelBeforeMinutes, "-1", before);

    const char* notice = "Minimum notice must be a whole number from 0 to 43200.";
    ok("notice 0", PolField::minNoticeMinutes, "0", "0");
    ok("notice 43200", PolField::minNoticeMinutes, "43200", "43200");
    // The sign is accepted on input but not sent: "+5" is collected as the number 5.
    ok("notice +5", PolField::minNoticeMinutes, "+5", "5");
    ok("notice blanks around", PolField::minNoticeMinutes, "  90 ", "90");
    bad("notice 43201", PolField::minNoticeMinutes, "43201", notice);
    bad("notice -5", PolField::minNoticeMinutes, "-5", notice);
    bad("notice empty", PolField::minNoticeMinutes, "", notice);
    // The text has to be a whole number as written; "5.0" is refused although its value is whole.
    bad("notice decimal", PolField::minNoticeMinutes, "5.0", notice);
    bad("notice words", PolField::minNoticeMinutes, "abc", notice);
    // Twenty nines exceed the largest signed 64-bit value, about 9.2 times ten to the 18th. The
    // text must be refused, not wrapped or cut to a number that might fall inside the range.
    bad("notice beyond 64 bits", PolField::minNoticeMinutes, "99999999999999999999", notice);

    const char* days = "Days ahead must be blank or a whole number from 1 to 730.";
    // This field is optional, so empty text is a valid answer that means no limit and is sent as
    // null. For minimum notice the same empty text is a failure.
    ok("days empty is none", PolField::maxAdvanceDays, "", "null");
    ok("days blanks is none", PolField::maxAdvanceDays, "   ", "null");
    ok("days 1", PolField::maxAdvanceDays, "1", "1");
    ok("days 730", PolField::maxAdvanceDays, "730", "730");
    ok("days +5", PolField::maxAdvanceDays, "+5", "5");
    // No limit is expressed by a blank, not by 0, so the range starts at 1.
    bad("days 0", PolField::maxAdvanceDays, "0", days);
    bad("days 731", PolField::maxAdvanceDays, "731", days);
    bad("days -5", PolField::maxAdvanceDays, "-5", days);

    const char* perCustomer = "Bookings per customer must be blank or a whole number from 1 to 100.";
    ok("per customer empty is none", PolField::maxActivePerCustomer, "", "null");
    ok("per customer 100", PolField::maxActivePerCustomer, "100", "100");
    bad("per customer 0", PolField::maxActivePerCustomer, "0", perCustomer);
    bad("per customer 101", PolField::maxActivePerCustomer, "101", perCustomer);

    const char* cutoff = "Cancellation cut-off must be a whole number from 0 to 720.";
    ok("cut-off 0", PolField::customerCancelCutoffHours, "0", "0");
    ok("cut-off 720", PolField::customerCancelCutoffHours, "720", "720");
    bad("cut-off 721", PolField::customerCancelCutoffHours, "721", cutoff);
    bad("cut-off -1", PolField::customerCancelCutoffHours, "-1", cutoff);

    const char* grace = "Grace period must be a whole number from 0 to 1440.";
    ok("grace 1440", PolField::noShowGraceMinutes, "1440", "1440");
    bad("grace 1441", PolField::noShowGraceMinutes, "1441", grace);
    bad("grace empty", PolField::noShowGraceMinutes, "", grace);

    // The lower bound here is 1, unlike the cut-off field, where 0 passes.
    const char* unpaid = "Hours after approval must be a whole number from 1 to 720.";
    ok("unpaid 1", PolField::unpaidCancelAfterHours, "1", "1");
    ok("unpaid 720", PolField::unpaidCancelAfterHours, "720", "720");
    bad("unpaid 0", PolField::unpaidCancelAfterHours, "0", unpaid);
    bad("unpaid 721", PolField::unpaidCancelAfterHours, "721", unpaid);
  }
  void collectsEachField() {
    QFETCH(PolField, field);
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(QString, failure);
    BookingPoliciesController ctrl;
    // The applied policy gives the other fields valid values and turns their switches on. Any
    // failure found below therefore comes from the one field under test, and that field is not
    // skipped as hidden.
    ctrl._apply(bkPolApplied());
    ctrl.setText(field, text);
    const BookingPolicyCollected collected = ctrl._collect();
    QCOMPARE(collected.failure.value_or(QString()), failure);
    // A refused form has no policy worth comparing, so these rows end here.
    if (!failure.isEmpty()) return;
    QCOMPARE(bkPolValue(collected.policy, field), value);
    // The other fields go out as loaded.
    BookingPolicy expected = bkPolApplied();
    BookingPolicy got = collected.policy;
    // Catches a text that lands in the wrong field. In the "days +5" row, for instance, the
    // minimum notice must still be 60 and the bookings per customer 3.
    for (const PolField other : {PolField::autoCancelBeforeMinutes, PolField::minNoticeMinutes,
                                 PolField::maxAdvanceDays, PolField::maxActivePerCustomer,
                                 PolField::customerCancelCutoffHours, PolField::noShowGraceMinutes,
                                 PolField::unpaidCancelAfterHours})
      if (other != field) QCOMPARE(bkPolValue(got, other), bkPolValue(expected, other));
  }

  // A field whose switch is off never blocks: its invalid text sends the last applied value; the
  // same text with the switch on is refused.
  void hiddenFieldSendsTheAppliedValue_data() {
    QTest::addColumn<PolSwitch>("toggle");
    QTest::addColumn<PolField>("field");
    QTest::addColumn<QString>("failure");
    // Each row pairs a switch with the number field it shows or hides. Minimum notice, days ahead
    // and bookings per customer have no row, as they stay in force whatever the switches say.
    QTest::newRow("minutes before") << PolSwitch::autoCancelUnapproved << PolField::autoCancelBeforeMinutes
                                    << QStringLiteral("Minutes before the start must be a whole number from 0 to 10080.");
    QTest::newRow("cut-off") << PolSwitch::allowCustomerCancel << PolField::customerCancelCutoffHours
                             << QStringLiteral("Cancellation cut-off must be a whole number from 0 to 720.");
    QTest::newRow("grace") << PolSwitch::markNoShow << PolField::noShowGraceMinutes
                           << QStringLiteral("Grace period must be a whole number from 0 to 1440.");
    QTest::newRow("unpaid") << PolSwitch::autoCancelUnpaid << PolField::unpaidCancelAfterHours
                            << QStringLiteral("Hours after approval must be a whole number from 1 to 720.");
  }
  void hiddenFieldSendsTheAppliedValue() {
    QFETCH(PolSwitch, toggle);
    QFETCH(PolField, field);
    QFETCH(QString, failure);
    BookingPoliciesController ctrl;
    ctrl._apply(bkPolApplied());
    // The bad text goes in while the switch is still on, as a user would do it, and only then is
    // the field hidden.
    ctrl.setText(field, QStringLiteral("abc"));
    ctrl.setSwitch(toggle, false);
    const BookingPolicyCollected hidden = ctrl._collect();
    QVERIFY(!hidden.failure);
    // With "abc" as the grace period and its switch off, 10 goes out: the applied value, not the
    // default of 15 and not 0.
    QCOMPARE(bkPolValue(hidden.policy, field), bkPolValue(bkPolApplied(), field));
    QCOMPARE(ctrl.text(field), QStringLiteral("abc"));  // the text stays for when it shows again
    // Only the switch changes here. That the old "abc" now fails shows that the text was kept and
    // is checked again.
    ctrl.setSwitch(toggle, true);
    QCOMPARE(ctrl._collect().failure.value_or(QString()), failure);
  }

  // Only the first failure in the order of the checks is reported.
  void firstFailureOnly() {
    BookingPoliciesController ctrl;
    ctrl._apply(bkPolApplied());
    // The days are broken first and the notice second, yet the notice is reported: the order of
    // the checks decides, not the order of the edits.
    ctrl.setText(PolField::maxAdvanceDays, QStringLiteral("0"));
    ctrl.setText(PolField::minNoticeMinutes, QString());
    QCOMPARE(*ctrl._collect().failure, QStringLiteral("Minimum notice must be a whole number from 0 to 43200."));
    // All three fields are wrong now. The policy text wins, so its length is checked ahead of the
    // numbers.
    ctrl.setText(PolField::policyText, QString(5001, QLatin1Char('x')));
    QCOMPARE(*ctrl._collect().failure, BookingPoliciesController::policyTextTooLong);
  }

  void policyText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sent");  // "null": none
    QTest::addColumn<bool>("refused");
    // The limit of 5,000 applies to the trimmed text and counts characters, not UTF-16 units. The
    // first row holds 5,005 characters before trimming and passes; the wide one has 4,999 letters
    // and one emoji, 5,001 units in a QString, and passes too.
    const QString limit(5000, QLatin1Char('a'));
    QTest::newRow("5,000 with blanks around") << QStringLiteral("  \n") + limit + QStringLiteral(" \t") << limit
                                              << false;
    QTest::newRow("5,001") << limit + QLatin1Char('b') << QString() << true;
    // A character outside the basic plane is one character, not two.
    QTest::newRow("5,000 with a wide character") << QString(4999, QLatin1Char('a')) + QStringLiteral("\U0001F600")
                                                 << QString(4999, QLatin1Char('a')) + QStringLiteral("\U0001F600")
                                                 << false;
    QTest::newRow("blanks only is none") << QStringLiteral("   \n  ") << QStringLiteral("null") << false;
    QTest::newRow("empty is none") << QString() << QStringLiteral("null") << false;
  }
  void policyText() {
    QFETCH(QString, text);
    QFETCH(QString, sent);
    QFETCH(bool, refused);
    BookingPoliciesController ctrl;
    ctrl._apply(bkPolApplied());
    ctrl.setText(PolField::policyText, text);
    const BookingPolicyCollected collected = ctrl._collect();
    // Checked before anything is dereferenced, so an unexpected pass or failure ends the row here.
    QCOMPARE(collected.failure.has_value(), refused);
    if (refused) {
      QCOMPARE(*collected.failure, BookingPoliciesController::policyTextTooLong);
      return;
    }
    QCOMPARE(bkPolValue(collected.policy, PolField::policyText), sent);
    // In the JSON a missing text has to be a real null, not an empty string; the helper's "null"
    // alone would not show how it is written.
    QCOMPARE(collected.policy.toJson()["policy_text"].is_null(), sent == QStringLiteral("null"));
  }

  // Dirty follows the snapshot: a change undone, or blanks around a number, leave it clean.
  void dirtyOverChangeAndBack() {
    BookingPoliciesController ctrl;
    // The spy is attached from the start but cleared before the second apply, so only signals from
    // that apply count at the end.
    QSignalSpy states(&ctrl, &BookingPoliciesController::stateChanged);
    ctrl._apply(bkPolApplied());
    QVERIFY(!ctrl.isDirty());
    // Applying also fills the form: numbers are turned into plain text, so 60 shows as "60".
    QCOMPARE(ctrl.text(PolField::minNoticeMinutes), QStringLiteral("60"));
    QCOMPARE(ctrl.text(PolField::maxAdvanceDays), QStringLiteral("14"));

    ctrl.setSwitch(PolSwitch::requireEmail, true);
    QVERIFY(ctrl.isDirty());
    ctrl.setSwitch(PolSwitch::requireEmail, false);
    QVERIFY(!ctrl.isDirty());

    ctrl.setText(PolField::minNoticeMinutes, QStringLiteral("61"));
    QVERIFY(ctrl.isDirty());
    ctrl.setText(PolField::minNoticeMinutes, QStringLiteral("60"));
    QVERIFY(!ctrl.isDirty());
    // The number is compared without the blanks around it, which matches _collect(): "  60 " would
    // be sent as 60, so there is nothing to save.
    ctrl.setText(PolField::minNoticeMinutes, QStringLiteral("  60 "));
    QVERIFY(!ctrl.isDirty());
    ctrl.setText(PolField::policyText, QStringLiteral("Arrive early.  "));
    QVERIFY(!ctrl.isDirty());
    ctrl.setText(PolField::policyText, QStringLiteral("Arrive late."));
    QVERIFY(ctrl.isDirty());

    // A new apply is the new baseline.
    states.clear();
    // The new policy holds the very text the form already shows, so the form turns clean because
    // the baseline moved, not because a field changed.
    BookingPolicy next = bkPolApplied();
    next.policyText = QStringLiteral("Arrive late.");
    ctrl._apply(next);
    QVERIFY(!ctrl.isDirty());
    // The signal has to come even though the visible text is the same, since listeners learn from
    // it that the form is clean again.
    QVERIFY(!states.isEmpty());
  }

  // A failed load shows the message and "Try again"; the retry loads the policy into the form.
  void loadFailureAndRetry() {
    BkPolEnv env;
    // The reply is set before open(), which triggers the first load.
    env.server.on("GET", kBkPolPath).reply(500, Json{{"message", "Server down"}});
    BookingPoliciesController* ctrl = env.open();
    QVERIFY(ctrl);
    // The page shows one body at a time: the spinner, the failure or the form.
    QCOMPARE(env.page->currentBody(), env.page->failedView());
    QVERIFY(env.page->failedView()->findChild<QLabel*>(QStringLiteral("policies_load_failed_text"))->text() ==
            BookingPoliciesScreen::loadFailedText);
    // The server's own message goes to a toast, while the page body keeps its fixed text.
    QVERIFY(env.toasts().contains(QStringLiteral("Server down")));
    QVERIFY(!env.page->saveBar()->isVisible());
    QCOMPARE(env.page->retryButton()->label(), QStringLiteral("Try again"));

    // An answer without a policy fails the same way.
    env.server.on("GET", kBkPolPath).reply(200, Json{{"data", Json::object()}});
    QTest::mouseClick(env.page->retryButton(), Qt::LeftButton);
    // Hits add up over the life of the server, so 2 means the first load and this retry. Asking
    // for the count as well avoids passing before the retry has begun.
    QVERIFY(QTest::qWaitFor([&] { return env.server.hits("GET", kBkPolPath) == 2 && !ctrl->isLoading(); }));
    QCOMPARE(env.page->currentBody(), env.page->failedView());

    // While the retry runs, the spinner.
    env.server.on("GET", kBkPolPath).reply(200, bkPolReply(bkPolJson())).delay(std::chrono::milliseconds(300));
    QTest::mouseClick(env.page->retryButton(), Qt::LeftButton);
    // The reply is held back for 300 ms so that the loading state lasts long enough to be seen and
    // the spinner checked.
    QVERIFY(QTest::qWaitFor([&] { return ctrl->isLoading(); }));
    QCOMPARE(env.page->currentBody(), env.page->loadingView());
    QVERIFY(QTest::qWaitFor([&] { return !ctrl->isLoading(); }));
    QCOMPARE(env.page->currentBody(), env.page->formView());
    QCOMPARE(env.page->field(PolField::minNoticeMinutes)->text(), QStringLiteral("60"));
    QCOMPARE(env.page->field(PolField::policyText)->text(), QStringLiteral("Arrive early."));
    QVERIFY(env.page->switchTile(PolSwitch::autoApproveOnline)->value());
    QVERIFY(env.page->saveBar()->isVisible());
    // Save is disabled because a freshly loaded form has nothing to save; the bar itself is
    // visible, as an admin may edit.
    QVERIFY(!env.page->saveButton()->isEnabled());
    QVERIFY(!env.page->lockNote()->isVisible());
    QVERIFY(env.page->breadcrumb()->isVisible());
  }

  // Through the widgets: a refused check sends nothing; the save sends all sixteen keys with the
  // user's values, a second save meanwhile is ignored, and the answer's policy is shown, clean.
  void saveSendsTheWholePolicyAndAppliesTheAnswer() {
    BkPolEnv env;
    // The no-show switch starts off, so its grace field starts hidden, and the days limit starts
    // as none, so the test can check that null shows as an empty field.
    env.server.on("GET", kBkPolPath).reply(200, bkPolReply(bkPolJson(Json{{"mark_no_show", false},
                                                                         {"max_advance_days", nullptr}})));
    BookingPoliciesController* ctrl = env.open();
    QVERIFY(ctrl);
    BookingPoliciesScreen* page = env.page;
    FormInput* grace = page->field(PolField::noShowGraceMinutes);
    QVERIFY(!grace->isVisible());
    QCOMPARE(page->field(PolField::maxAdvanceDays)->text(), QString());

    // Switch on and off again: clean.
    AppSwitchListTile* noShow = page->switchTile(PolSwitch::markNoShow);
    QTest::mouseClick(noShow, Qt::LeftButton);
    QVERIFY(ctrl->isDirty());
    QVERIFY(page->unsavedLabel()->isVisible());
    QTest::mouseClick(noShow, Qt::LeftButton);
    QVERIFY(!ctrl->isDirty());
    QVERIFY(!page->unsavedLabel()->isVisible());
    QVERIFY(!page->saveButton()->isEnabled());

    // The third click leaves the switch on. The grace field appears with the 10 that was loaded
    // while it was hidden.
    QTest::mouseClick(noShow, Qt::LeftButton);
    QVERIFY(grace->isVisible());
    QCOMPARE(grace->text(), QStringLiteral("10"));
    FormInput* notice = page->field(PolField::minNoticeMinutes);
    bkPolType(notice, QStringLiteral("43201"));
    // The button follows the dirty state, not the validity of the fields; the checks run when the
    // user saves.
    QVERIFY(page->saveButton()->isEnabled());
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] {
      return env.toasts().contains(QStringLiteral("Minimum notice must be a whole number from 0 to 43200."));
    }));
    QCOMPARE(env.patches(), 0);
    // A refused check leaves the user's text in place to be corrected.
    QCOMPARE(notice->text(), QStringLiteral("43201"));

    // Blanks and a plus sign are typed on purpose: the request must carry 90 and 30, and the form
    // must show the clean number once the answer is applied.
    bkPolType(notice, QStringLiteral(" 90 "));
    bkPolType(page->field(PolField::maxAdvanceDays), QStringLiteral("+30"));
    page->field(PolField::policyText)->textEdit()->setPlainText(QStringLiteral("  Bring a towel.  "));
    // The server answers with its own grace period.
    env.server.on("PATCH", kBkPolPath)
        .reply(200, bkPolReply(bkPolJson(Json{{"min_notice_minutes", 90},
                                             {"max_advance_days", 30},
                                             {"no_show_grace_minutes", 20},
                                             {"policy_text", "Bring a towel."}})))
        .delay(std::chrono::milliseconds(200));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    // The reply is delayed by 200 ms, which leaves time to look at the page while the save is
    // still running.
    QVERIFY(QTest::qWaitFor([&] { return ctrl->isSaving(); }));
    QVERIFY(page->saveButton()->isLoading());
    QVERIFY(!notice->isEnabled());
    // The second save is started on the page directly, because the button is already in its
    // loading state. It is not awaited here; the count of requests below shows whether it did
    // anything.
    runDetached(page->save(), QStringLiteral("a second save"));
    QVERIFY(QTest::qWaitFor([&] { return !ctrl->isSaving(); }));
    // Gives a second request, had one been sent, time to arrive before the requests are counted.
    QTest::qWait(50);
    QCOMPARE(env.patches(), 1);

    const Json body = env.server.lastRequest().json();
    // Written out by hand instead of built with toJson(), so a renamed or lost key is noticed. The
    // grace period is the 10 from the form; the 20 exists only in the answer.
    const Json expected{{"auto_approve_online", true},
                        {"auto_cancel_unapproved", true},
                        {"auto_cancel_before_minutes", 30},
                        {"min_notice_minutes", 90},
                        {"max_advance_days", 30},
                        {"max_active_per_customer", 3},
                        {"allow_customer_cancel", true},
                        {"customer_cancel_cutoff_hours", 12},
                        {"mark_no_show", true},
                        {"no_show_grace_minutes", 10},
                        {"auto_cancel_unpaid", true},
                        {"unpaid_cancel_after_hours", 6},
                        {"policy_text", "Bring a towel."},
                        {"require_email", false},
                        {"require_phone", false},
                        {"require_notes", false}};
    // Comparing the dumped text covers the order of the keys as well as their values, and a
    // mismatch prints both bodies.
    QCOMPARE(QString::fromStdString(body.dump()), QString::fromStdString(expected.dump()));

    QVERIFY(!ctrl->isDirty());
    // The 20 comes from the server, which shows that the answer becomes the new baseline and not
    // the values that were sent.
    QCOMPARE(grace->text(), QStringLiteral("20"));
    QCOMPARE(notice->text(), QStringLiteral("90"));
    QVERIFY(notice->isEnabled());
    QVERIFY(!page->unsavedLabel()->isVisible());
    QVERIFY(!page->saveButton()->isEnabled());
    QVERIFY(env.toasts().contains(QStringLiteral("Policies saved")));
  }

  // A refused save, or one whose answer holds no policy, keeps the user's values and stays dirty.
  void refusedSaveStaysDirty_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("refused") << 422;
    // A success status alone is not enough: without a policy in the answer there is nothing to
    // apply.
    QTest::newRow("no policy back") << 200;
  }
  void refusedSaveStaysDirty() {
    QFETCH(int, status);
    BkPolEnv env;
    env.server.on("GET", kBkPolPath).reply(200, bkPolReply(bkPolJson()));
    BookingPoliciesController* ctrl = env.open();
    QVERIFY(ctrl);
    env.server.on("PATCH", kBkPolPath)
        .reply(status, status == 200 ? Json{{"message", "Saved"}, {"data", Json::object()}} : Json{{"message", "Not allowed"}});
    FormInput* notice = env.page->field(PolField::minNoticeMinutes);
    // The loaded notice is 60, so 120 makes the form dirty and enables the save button.
    bkPolType(notice, QStringLiteral("120"));
    QTest::mouseClick(env.page->saveButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return env.patches() == 1 && !ctrl->isSaving(); }));
    QTest::qWait(20);
    QVERIFY(ctrl->isDirty());
    QCOMPARE(notice->text(), QStringLiteral("120"));
    // The baseline must stay at the last policy the server confirmed; moving it to 120 would make
    // the form look saved.
    QCOMPARE(ctrl->appliedPolicy().minNoticeMinutes, 60);
    QVERIFY(env.page->saveButton()->isEnabled());
    QVERIFY(env.page->unsavedLabel()->isVisible());
    if (status != 200) QVERIFY(env.toasts().contains(QStringLiteral("Not allowed")));
  }

  // Every role but admin and manager (in any case) reads the page: the lock note, disabled
  // controls, no save bar.
  void readOnlyRoles_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("editable");
    QTest::newRow("admin") << QStringLiteral("admin") << true;
    QTest::newRow("Manager") << QStringLiteral("Manager") << true;
    // The whole role name has to match: this one contains "admin" and still only reads.
    QTest::newRow("super admin") << QStringLiteral("super admin") << false;
    QTest::newRow("cashier") << QStringLiteral("cashier") << false;
    QTest::newRow("inventory clerk") << QStringLiteral("inventory clerk") << false;
  }
  void readOnlyRoles() {
    QFETCH(QString, role);
    QFETCH(bool, editable);
    BkPolEnv env(role);
    env.server.on("GET", kBkPolPath).reply(200, bkPolReply(bkPolJson()));
    BookingPoliciesController* ctrl = env.open();
    QVERIFY(ctrl);
    QCOMPARE(env.page->currentBody(), env.page->formView());
    QCOMPARE(env.page->lockNote()->isVisible(), !editable);
    QCOMPARE(env.page->saveBar()->isVisible(), editable);
    // Both loops cast an index to the enum, so its values must run from 0 without gaps up to the
    // count. A new switch or field is then covered as soon as the count includes it.
    for (int i = 0; i < kBookingPolicySwitchCount; ++i)
      QCOMPARE(env.page->switchTile(PolSwitch(i))->switchControl()->isInteractive(), editable);
    for (int i = 0; i < kBookingPolicyFieldCount; ++i)
      QCOMPARE(env.page->field(PolField(i))->isEnabled(), editable);
    AppSwitchListTile* email = env.page->switchTile(PolSwitch::requireEmail);
    // The switch is off in the loaded policy. For an editor the click turns it on and makes the
    // form dirty; for a reader it must change neither, so both checks can compare with `editable`.
    QTest::mouseClick(email, Qt::LeftButton);
    QCOMPARE(email->value(), editable);
    QCOMPARE(ctrl->isDirty(), editable);
  }

  void screenshots() {
    Screenshots shots{QStringLiteral("booking-policies")};
    // Runs once for each theme and size. A failed QVERIFY in here leaves only this callback, not
    // the whole slot.
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      {
        // Each picture has its own block, so one environment has gone, along with its global
        // message sink, before the next one installs its own.
        BkPolEnv env(QStringLiteral("admin"), size);
        env.server.on("GET", kBkPolPath).reply(200, bkPolReply(bkPolJson(Json{{"mark_no_show", false}})));
        QVERIFY(env.open());
        // 90 differs from the loaded 60, so the picture shows the unsaved state with the save
        // button enabled.
        bkPolType(env.page->field(PolField::minNoticeMinutes), QStringLiteral("90"));
        shots.grab(env.window.get(), QStringLiteral("admin"), size, dark);
        auto* area = env.page->findChild<QScrollArea*>(QStringLiteral("policies_scroll"));
        QVERIFY(area);
        // The second picture shows the lower end of the form, which may not fit in the window at
        // this size.
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        shots.grab(env.window.get(), QStringLiteral("admin-end"), size, dark);
      }
      {
        BkPolEnv env(QStringLiteral("cashier"), size);
        env.server.on("GET", kBkPolPath).reply(200, bkPolReply(bkPolJson()));
        QVERIFY(env.open());
        shots.grab(env.window.get(), QStringLiteral("read-only"), size, dark);
      }
      {
        BkPolEnv env(QStringLiteral("admin"), size);
        env.server.on("GET", kBkPolPath).reply(500, Json{{"message", "Server down"}});
        QVERIFY(env.open());
        shots.grab(env.window.get(), QStringLiteral("load-failed"), size, dark);
      }
    });
    // The theme outlasts the loop and the last case may have been dark, so the light one is set
    // again for whatever runs next.
    ThemeService light;
    useScreenshotTheme(light, false);
  }
};

// The class is declared in a .cpp file, so its generated meta-object code has to be included here,
// after the declaration.
TAVORO_TEST_MAIN(TstBookingPolicies)
#include "tst_booking_policies.moc"
