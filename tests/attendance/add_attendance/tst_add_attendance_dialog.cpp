// The "Add Attendance" dialog against the fake server, signed in with store 12 selected: a blank
// code, the plan list and the check-in body, the success lines, the refusal panels, a check-in
// taken without its record reading as recorded, one step at a time, "Back" and "Try again"
// keeping the code, the dialog's answer, a close while a step runs, and pictures of the phases as
// a dialog and as a page, light and dark.
#include "screens/admin/attendance/add_attendance/add_attendance_dialog.h"

#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "screens/admin/attendance/add_attendance/add_attendance_rules.h"
#include "screens/admin/attendance/attendance_api.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/toaster.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kAddAttendanceResolvePath = "/admin/member-attendance/resolve-check-in";
const QByteArray kAddAttendanceCheckInPath = "/admin/member-attendance/check-in";
const QSize kAddAttendanceDesktop{1366, 768};
const QSize kAddAttendancePhone{390, 844};

// The spaces around the name and code are deliberate input: the dialog is expected to show "Ana
// Cruz" and "M-7".
const Json kAddAttendanceCustomer{{"id", 3}, {"name", " Ana Cruz "}, {"code", " M-7 "}};

// One selectable subscription between an entry that is no object and one that may not be used.
Json addAttendancePlansReply() {
  // `sessions_limit` is text while the other counts are numbers, and the tile must still read "3 /
  // 10 sessions used". Of the three entries only id 7 may become a tile.
  return Json{{"data",
               Json{{"customer", kAddAttendanceCustomer},
                    {"subscriptions",
                     Json::array({Json{{"id", 7},
                                       {"plan", Json{{"id", "p1"}, {"name", "Gold"}}},
                                       {"expires_at", "2026-06-30T16:00:00Z"},
                                       {"sessions_limit", "10"},
                                       {"sessions_used", 3},
                                       {"sessions_remaining", 7}},
                                  "junk", Json{{"id", 8}, {"is_selectable", false}}})}}}};
}

// The counts move on by one visit from the plans reply: 3 used and 7 left become 4 used and 6
// left. The top-level message is there to show that the success panel ignores it.
Json addAttendanceCheckedInReply() {
  return Json{{"message", "Checked in!"},
              {"data", Json{{"attendance", Json{{"id", 90}, {"attended_at", "2025-01-05T02:00:00Z"}}},
                            {"customer", kAddAttendanceCustomer},
                            {"subscription", Json{{"id", 7},
                                                  {"plan", Json{{"id", "p1"}, {"name", "Gold"}}},
                                                  {"expires_at", "2026-06-30T16:00:00Z"}}},
                            {"sessions_used", 4},
                            {"sessions_limit", 10},
                            {"sessions_remaining", 6}}}};
}

// `server` is declared before `auth`, so it is destroyed after it. Store 12 is selected here,
// which is where the "12" in the expected request bodies comes from. The toast history is shared
// by the whole process, so it is cleared for tests that expect it to be empty.
struct AddAttendanceEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;

  AddAttendanceEnv() {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 12}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
  }
  int resolves() const { return server.hits("POST", kAddAttendanceResolvePath); }
  int checkIns() const { return server.hits("POST", kAddAttendanceCheckInPath); }
};

// Ends only when the dialog closes. `answer` is passed by value, so the coroutine shares ownership
// and can still write to it if the `AddAttendanceOpen` that started it is already gone. An empty
// optional means still open; false or true is the dialog's answer.
QCoro::Task<void> addAttendanceAwait(QWidget* context, std::shared_ptr<std::optional<bool>> answer) {
  const bool done = co_await AddAttendanceDialog::show(context);
  *answer = done;
}

// A shown window of `size` with the dialog opened over it and the dialog's answer once it closes.
struct AddAttendanceOpen {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  // Found in the window's widget tree and not owned here. Once the dialog has been closed, tests
  // look at `answer` and no longer at this pointer.
  AddAttendanceDialog* dialog = nullptr;
  std::shared_ptr<std::optional<bool>> answer = std::make_shared<std::optional<bool>>();

  // The window's size decides how the dialog is presented: as a dialog at 1366 wide, as a full
  // page at 390.
  explicit AddAttendanceOpen(QSize size = kAddAttendanceDesktop) {
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QWidget());
    window->resize(size);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
    // Started detached because the task lasts as long as the dialog is open; waiting for it here
    // would block the test before it could click anything.
    runDetached(addAttendanceAwait(window.get(), answer), QStringLiteral("test add attendance"));
    // The predicate itself stores the pointer. If no dialog appears before the wait times out,
    // `dialog` stays null.
    QTest::qWaitFor([&] { return (dialog = window->findChild<AddAttendanceDialog*>()) != nullptr; });
    QTest::qWait(20);
  }

  MemberCheckInPhase phase() const { return dialog->controller()->phase(); }
  // The shown button of that identifier ("form_submit", "dialog_secondary").
  QAbstractButton* button(const QString& name) const {
    // Hidden buttons can carry the same object name, so the first match is not enough.
    // `isVisibleTo` asks whether the button would show within the dialog. Null means no such
    // button is shown, which tests use to check that a button is absent.
    for (auto* found : dialog->findChildren<QAbstractButton*>(name))
      if (found->isVisibleTo(dialog)) return found;
    return nullptr;
  }
  // True means that a shown button was found and the click was sent, not that the button reacted:
  // a disabled one ignores it.
  bool click(const QString& name) const {
    QAbstractButton* found = button(name);
    if (!found) return false;
    QTest::mouseClick(found, Qt::LeftButton);
    return true;
  }
  // Selecting everything first makes the typed text replace the old code. Real key events are
  // sent, so leading and trailing spaces reach the field as a user would type them.
  void enter(const QString& code) const {
    QLineEdit* line = dialog->codeField()->lineEdit();
    line->selectAll();
    QTest::keyClicks(line, code);
    QTest::keyClick(line, Qt::Key_Return);
  }
};

// Puts a line's style in front of its text, so that one string comparison covers both: a small
// "Checked in at ..." becomes "~Checked in at ...", and a plain line stays as it is.
QStringList addAttendanceEncoded(const std::vector<AddAttendanceLine>& lines) {
  QStringList encoded;
  for (const AddAttendanceLine& line : lines) {
    const char* mark = line.style == AddAttendanceLine::Style::emphasis ? "*"
                       : line.style == AddAttendanceLine::Style::small  ? "~"
                                                                         : "";
    encoded << QString::fromLatin1(mark) + line.text;
  }
  return encoded;
}

}  // namespace

// The widget tests create their `AddAttendanceEnv` before the `AddAttendanceOpen`, so the window
// goes away first and the server is still there while it does. Keep that order in new tests.
class TstAddAttendanceDialog : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // A blank code, by Enter or "Continue", stays in the input and sends nothing.
  void blankCodeDoesNothing() {
    AddAttendanceEnv env;
    AddAttendanceOpen open;
    QVERIFY(open.dialog);
    QCOMPARE(open.dialog->bodyTexts(), QStringList{QStringLiteral("Enter the member code to record attendance.")});
    QCOMPARE(open.dialog->codeField()->label(), QStringLiteral("Member code"));
    QVERIFY(open.dialog->codeField()->isRequired());
    QCOMPARE(open.dialog->codeField()->lineEdit()->placeholderText(), QStringLiteral("Member code"));
    // Focus arrives through the event loop, so it is waited for and not checked at once.
    QTRY_VERIFY(open.dialog->codeField()->lineEdit()->hasFocus());
    open.enter(QStringLiteral("   "));
    QVERIFY(open.click(QStringLiteral("form_submit")));
    // Gives a request sent by mistake time to reach the server before the empty list is checked.
    QTest::qWait(100);
    QVERIFY(open.phase() == MemberCheckInPhase::idle);
    QVERIFY(env.server.requests().isEmpty());
    QVERIFY(open.dialog->codeField()->isVisibleTo(open.dialog));
  }

  // One usable subscription still needs its tap; the tap sends the resolved code, the store
  // and the subscription as text, once, and the success panel shows the check-in, not the
  // reply's message. "Done" answers true.
  void planTapChecksInAndDoneAnswersTrue() {
    AddAttendanceEnv env;
    env.server.on("POST", kAddAttendanceResolvePath).reply(200, addAttendancePlansReply());
    // The 300 ms delay keeps the dialog in its processing phase long enough for the checks and the
    // second attempt below.
    env.server.on("POST", kAddAttendanceCheckInPath).reply(201, addAttendanceCheckedInReply()).delay(
        std::chrono::milliseconds(300));
    AddAttendanceOpen open;
    open.enter(QStringLiteral("  M-7 "));
    QTRY_VERIFY(open.phase() == MemberCheckInPhase::planSelection);
    // The typed "  M-7 " goes out trimmed, and the numeric store id 12 goes out as text.
    QCOMPARE(QByteArray::fromStdString(env.server.lastRequest().json().dump()),
             QByteArray(R"({"member_code":"M-7","store_id":"12"})"));
    QCOMPARE(open.dialog->bodyTexts(),
             (QStringList{"Ana Cruz", "M-7", "Select plan for today's visit",
                          "Multiple visits in one day count as one session."}));
    const QList<AddAttendancePlanTile*> tiles = open.dialog->planTiles();
    QCOMPARE(tiles.size(), 1);
    QCOMPARE(tiles[0]->objectName(), QStringLiteral("add_attendance_plan:0"));
    QCOMPARE(tiles[0]->title(), QStringLiteral("Gold"));
    QCOMPARE(tiles[0]->sessionText(), QStringLiteral("3 / 10 sessions used \u00B7 7 left"));
    // The reply's 16:00 UTC on June 30 is shown in company time, +08:00, which makes it midnight
    // on July 1. A wrong offset would show another day.
    QCOMPARE(tiles[0]->expiryText(), QStringLiteral("Expires Jul 1, 2026, 12:00 AM"));
    // The same button changes its label with the phase: "Cancel" at the input, "Back" at the
    // plans, "Try again" after a refusal. The success panel has none.
    QCOMPARE(static_cast<AppButtonBase*>(open.button(QStringLiteral("dialog_secondary")))->label(),
             QStringLiteral("Back"));
    // With no submit button in this phase, a tile is the only way forward. The wait that follows
    // would expose a check-in started without a tap.
    QVERIFY(!open.button(QStringLiteral("form_submit")));
    QTest::qWait(100);
    QCOMPARE(env.checkIns(), 0);

    // Change the field meanwhile: the code that was resolved is the one checked in.
    open.dialog->codeField()->setText(QStringLiteral("OTHER"));
    QTest::mouseClick(tiles[0], Qt::LeftButton);
    QTRY_VERIFY(open.phase() == MemberCheckInPhase::processing);
    QVERIFY(open.dialog->bodyTexts().contains(QStringLiteral("Checking in...")));
    // Calls the dialog directly, past whatever the tiles do while busy, so the guard against a
    // second check-in has to sit in `choosePlan` or below it. The hit count further down must
    // still be 1.
    open.dialog->choosePlan(open.dialog->controller()->resolveResult()->subscriptions.front());
    QTRY_VERIFY(open.phase() == MemberCheckInPhase::success);
    QCOMPARE(env.checkIns(), 1);
    QCOMPARE(QByteArray::fromStdString(env.server.lastRequest().json().dump()),
             QByteArray(R"({"member_code":"M-7","store_id":"12","member_subscription_id":"7"})"));
    // The attendance time follows the same shift: 02:00 UTC is shown as 10:00 AM.
    QCOMPARE(open.dialog->bodyTexts(),
             (QStringList{"Ana Cruz", "M-7", "Active subscription", "Plan: Gold", "Expires: Jul 1, 2026, 12:00 AM",
                          "Sessions: 4 / 10", "6 session(s) remaining this period",
                          "Checked in at Jan 5, 2025, 10:00 AM"}));
    QVERIFY(!open.button(QStringLiteral("dialog_secondary")));
    QVERIFY(Toaster::history().isEmpty());
    QVERIFY(open.click(QStringLiteral("form_submit")));
    // The answer is written by the detached coroutine when it resumes, so it is polled for after
    // the click.
    QTRY_VERIFY(open.answer->has_value());
    QCOMPARE(**open.answer, true);
  }

  // The expected lines leave out the member's name, which `addAttendanceSuccessLines` does not
  // return. In the dialog the name stands above them.
  void successLines_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("lines");  // "*" bold in the primary colour, "~" small
    const QString checkedIn = QStringLiteral("~Checked in at Jan 5, 2025, 10:00 AM");
    QTest::newRow("limited, 4 of 10, 6 left")
        << QByteArray(R"({"attendance":{"id":1,"attended_at":"2025-01-05T02:00:00Z"},
            "customer":{"name":"Ana","code":" M-7 "},
            "subscription":{"id":7,"plan":{"name":"Gold"},"expires_at":"2026-06-30T16:00:00Z"},
            "sessions_used":4,"sessions_limit":"10","sessions_remaining":6})")
        << QStringList{"M-7", "*Active subscription", "Plan: Gold", "Expires: Jul 1, 2026, 12:00 AM",
                       "Sessions: 4 / 10", "~6 session(s) remaining this period", checkedIn};
    // A code of blanks gives no line at all. A null limit with a used count reads as unlimited,
    // and the count of 12 itself is not shown.
    QTest::newRow("unlimited with a used count")
        << QByteArray(R"({"attendance":{"id":1,"attended_at":"2025-01-05T02:00:00Z"},
            "customer":{"name":"Ana","code":"  "},"subscription":{"id":7},"sessions_used":12,"sessions_limit":null})")
        << QStringList{"*Active subscription", "Unlimited sessions", checkedIn};
    // `sessions_remaining` alone is not enough for a sessions line: the 3 is dropped, because
    // neither a limit nor a used count goes with it.
    QTest::newRow("neither limit nor used count")
        << QByteArray(R"({"attendance":{"id":1,"attended_at":"2025-01-05T02:00:00Z"},"customer":{"name":"Ana"},
            "sessions_remaining":3})")
        << QStringList{"*Active subscription", checkedIn};
    QTest::newRow("a limit alone counts nothing used")
        << QByteArray(R"({"attendance":{"id":1,"attended_at":"2025-01-05T02:00:00Z"},"customer":{},
            "subscription":{"id":7,"plan":{"id":"p"}},"sessions_limit":5})")
        << QStringList{"*Active subscription", "Plan: Unnamed plan", "Sessions: 0 / 5", checkedIn};
  }

  void successLines() {
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, lines);
    AuthTestEnv auth;  // company time: +08:00
    // `fromJson` takes the content of the reply's "data" object, which is why the rows have no
    // envelope around them.
    const MemberCheckInResult result = MemberCheckInResult::fromJson(Json::parse(reply.toStdString()));
    QCOMPARE(addAttendanceEncoded(addAttendanceSuccessLines(result)), lines);
  }

  void refusals_data() {
    QTest::addColumn<int>("resolveStatus");
    QTest::addColumn<QByteArray>("resolveReply");
    QTest::addColumn<int>("checkInStatus");  // 0: the resolve step refuses
    QTest::addColumn<QByteArray>("checkInReply");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lines");
    // The plans reply is stored as bytes like the other replies, so `refusals` can parse each row
    // the same way.
    const QByteArray plans = QByteArray::fromStdString(addAttendancePlansReply().dump());
    const int error = int(AppIcon::error);
    const int warning = int(AppIcon::warning);
    QTest::newRow("404 with a message") << 404 << QByteArray(R"({"message":"No member M-7"})") << 0 << QByteArray()
                                        << error << "Member not found" << QStringList{"No member M-7"};
    QTest::newRow("404 without one") << 404 << QByteArray("{}") << 0 << QByteArray() << error << "Member not found"
                                     << QStringList{"Member not found for this code."};
    // An empty message counts as none, so the fixed sentence is used. The member's trimmed name
    // and code come before it because the reply names a customer.
    QTest::newRow("422 naming the member")
        << 422 << QByteArray(R"({"message":"","data":{"customer":{"name":" Ana Cruz ","code":" M-7 "}}})") << 0
        << QByteArray() << warning << "Check-in not allowed"
        << QStringList{"Ana Cruz", "M-7", "This member has no active subscription. Check-in is not allowed."};
    // Here the server's own message replaces the fixed sentence, and with no customer in the reply
    // there are no member lines.
    QTest::newRow("422 naming nobody") << 422 << QByteArray(R"({"message":"Expired"})") << 0 << QByteArray()
                                       << warning << "Check-in not allowed" << QStringList{"Expired"};
    // A 200 can still end in a refusal: when the only subscription is not selectable, the dialog
    // skips the plan list and shows the warning panel.
    QTest::newRow("no usable plan")
        << 200
        << QByteArray(R"({"data":{"customer":{"name":" Ana Cruz ","code":"M-7"},
            "subscriptions":[{"id":8,"is_selectable":false}]}})")
        << 0 << QByteArray() << warning << "Check-in not allowed"
        << QStringList{"Ana Cruz", "M-7", "No plans are available for check-in right now."};
    QTest::newRow("500 on resolve") << 500 << QByteArray("{}") << 0 << QByteArray() << error << "Check-in failed"
                                    << QStringList{"Failed to resolve member check-in"};
    // This reply names no customer and lists nothing, and counts as a failure to load, with the
    // error icon. The "no usable plan" row has a customer and one unselectable entry, and counts
    // as a refusal, with the warning icon.
    QTest::newRow("unreadable plans") << 200 << QByteArray(R"({"data":{"subscriptions":[]}})") << 0 << QByteArray()
                                      << error << "Check-in failed" << QStringList{"Failed to load member plans"};
    // The first step succeeds with the usual plans and the refusal comes from the second. The
    // panel is built as for a refused resolve, with the server's message as its last line.
    QTest::newRow("check-in refused")
        << 200 << plans << 422
        << QByteArray(R"({"message":"Sessions used up","data":{"customer":{"name":"Ana Cruz","code":"M-7"}}})")
        << warning << "Check-in not allowed" << QStringList{"Ana Cruz", "M-7", "Sessions used up"};
    QTest::newRow("check-in 500 without a message") << 200 << plans << 503 << QByteArray("{}") << error
                                                    << "Check-in failed" << QStringList{"Member check-in failed"};
  }

  // Each refusal or failure as its panel, with no toast; "Done" then answers false.
  void refusals() {
    QFETCH(int, resolveStatus);
    QFETCH(QByteArray, resolveReply);
    QFETCH(int, checkInStatus);
    QFETCH(QByteArray, checkInReply);
    QFETCH(int, icon);
    QFETCH(QString, title);
    QFETCH(QStringList, lines);
    AddAttendanceEnv env;
    env.server.on("POST", kAddAttendanceResolvePath).reply(resolveStatus, Json::parse(resolveReply.toStdString()));
    // Rows refused at the resolve step register no check-in route, since the dialog must not get
    // that far.
    if (checkInStatus)
      env.server.on("POST", kAddAttendanceCheckInPath).reply(checkInStatus, Json::parse(checkInReply.toStdString()));
    AddAttendanceOpen open;
    open.enter(QStringLiteral("M-7"));
    if (checkInStatus) {
      QTRY_COMPARE(open.dialog->planTiles().size(), 1);
      QTest::mouseClick(open.dialog->planTiles().front(), Qt::LeftButton);
      QTRY_COMPARE(env.checkIns(), 1);
    }
    // The server counts the request before the dialog has read the reply, so the phase may still
    // be in progress here. The text is polled as well, because the panel is what the test is
    // really about.
    QTRY_VERIFY(open.phase() != MemberCheckInPhase::processing && open.phase() != MemberCheckInPhase::planSelection);
    QTRY_COMPARE(open.dialog->bodyTexts(), QStringList{title} + lines);
    auto* iconView = open.dialog->findChild<AppIconView*>(QStringLiteral("add_attendance_status_icon"));
    QVERIFY(iconView);
    QCOMPARE(int(iconView->iconKind()), icon);
    QVERIFY(Toaster::history().isEmpty());
    QCOMPARE(static_cast<AppButtonBase*>(open.button(QStringLiteral("dialog_secondary")))->label(),
             QStringLiteral("Try again"));
    QCOMPARE(static_cast<AppButtonBase*>(open.button(QStringLiteral("form_submit")))->label(), QStringLiteral("Done"));
    QVERIFY(open.click(QStringLiteral("form_submit")));
    QTRY_VERIFY(open.answer->has_value());
    QCOMPARE(**open.answer, false);
  }

  // A check-in the server took whose answer holds no readable record (201 {"message":"ok"}, or
  // data without the attendance) reads as recorded: the member the code resolved to and the
  // message saying the answer could not be read, no "Try again", and "Done" answers true so the
  // list reloads. Nothing more is sent.
  void aCheckInTakenWithoutItsRecordReadsAsRecorded_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("message only") << QByteArray(R"({"message":"ok"})");
    // This reply calls the member "Ana", yet the panel must read "Ana Cruz": the name comes from
    // the resolve step, not from an answer that could not be read.
    QTest::newRow("no attendance") << QByteArray(R"({"message":"ok","data":{"customer":{"name":"Ana"}}})");
  }
  void aCheckInTakenWithoutItsRecordReadsAsRecorded() {
    QFETCH(QByteArray, reply);
    AddAttendanceEnv env;
    env.server.on("POST", kAddAttendanceResolvePath).reply(200, addAttendancePlansReply());
    env.server.on("POST", kAddAttendanceCheckInPath).reply(201, Json::parse(reply.toStdString()));
    AddAttendanceOpen open;
    open.enter(QStringLiteral("M-7"));
    QTRY_COMPARE(open.dialog->planTiles().size(), 1);
    QTest::mouseClick(open.dialog->planTiles().front(), Qt::LeftButton);
    QTRY_COMPARE(open.phase(), MemberCheckInPhase::success);
    QCOMPARE(open.dialog->bodyTexts(), (QStringList{"Ana Cruz", "M-7", AttendanceApi::kCheckInUnreadable}));
    auto* iconView = open.dialog->findChild<AppIconView*>(QStringLiteral("add_attendance_status_icon"));
    QVERIFY(iconView);
    // The success icon, not the error one. Offering a retry here would invite a second check-in
    // for a visit that the server has already recorded.
    QCOMPARE(int(iconView->iconKind()), int(AppIcon::checkCircle));
    QVERIFY(!open.button(QStringLiteral("dialog_secondary")));
    QVERIFY(Toaster::history().isEmpty());
    QVERIFY(open.click(QStringLiteral("form_submit")));
    QTRY_VERIFY(open.answer->has_value());
    QCOMPARE(**open.answer, true);
    QCOMPARE(env.checkIns(), 1);
  }

  // While the code resolves: a second Enter, "Continue" and the header's close do nothing, the
  // buttons are disabled and "Continue" shows progress; one request goes out.
  void oneStepAtATime() {
    AddAttendanceEnv env;
    // The delay of 400 ms leaves room for all the attempts below to fall within the processing
    // phase.
    env.server.on("POST", kAddAttendanceResolvePath).reply(404, Json::object()).delay(std::chrono::milliseconds(400));
    AddAttendanceOpen open;
    open.enter(QStringLiteral("M-7"));
    QTRY_VERIFY(open.phase() == MemberCheckInPhase::processing);
    QVERIFY(open.dialog->isBusy());
    auto* proceed = static_cast<AppButtonBase*>(open.button(QStringLiteral("form_submit")));
    QVERIFY(proceed->isLoading());
    QVERIFY(!proceed->isEnabled());
    QVERIFY(!open.button(QStringLiteral("dialog_secondary"))->isEnabled());
    QTest::keyClick(open.dialog->codeField()->lineEdit(), Qt::Key_Return);
    // A direct call gets past the disabled button and the field, so it checks the dialog's own
    // guard.
    open.dialog->submitCode();
    QTest::mouseClick(proceed, Qt::LeftButton);
    // Takes the first button found in the header to be its close control; another button placed
    // before it would break this step.
    auto* close = open.dialog->dialogHeader()->findChild<QAbstractButton*>();
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(open.phase() == MemberCheckInPhase::notFound);
    // An empty answer shows that the click on the close control did not end the dialog.
    QVERIFY(!open.answer->has_value());
    QTest::qWait(100);
    QCOMPARE(env.resolves(), 1);
  }

  // "Back" and "Try again" go back to the field with the typed code selected and focused.
  void backAndTryAgainKeepTheCode() {
    AddAttendanceEnv env;
    // Both routes share one path and are told apart by the request body. The typed " M-7" matches
    // the first only because the dialog trims it before sending.
    env.server.on("POST", kAddAttendanceResolvePath, Json{{"member_code", "M-7"}}).reply(200, addAttendancePlansReply());
    env.server.on("POST", kAddAttendanceResolvePath, Json{{"member_code", "X-1"}}).reply(404, Json::object());
    AddAttendanceOpen open;
    QLineEdit* line = open.dialog->codeField()->lineEdit();
    open.enter(QStringLiteral(" M-7"));
    QTRY_VERIFY(open.phase() == MemberCheckInPhase::planSelection);
    QVERIFY(open.click(QStringLiteral("dialog_secondary")));  // Back
    QTRY_VERIFY(line->hasFocus());
    QVERIFY(open.phase() == MemberCheckInPhase::idle);
    // Going back forgets the resolved code and its plans, so the next submit starts from the
    // field. The field itself keeps exactly what was typed, including the leading space.
    QVERIFY(!open.dialog->controller()->resolveResult());
    QVERIFY(!open.dialog->controller()->resolvedCode());
    QCOMPARE(line->text(), QStringLiteral(" M-7"));
    QCOMPARE(line->selectedText(), QStringLiteral(" M-7"));

    QTest::keyClicks(line, QStringLiteral("X-1"));  // replaces the selected code
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_VERIFY(open.phase() == MemberCheckInPhase::notFound);
    // The field must have lost focus in the result panel; otherwise the focus check after "Try
    // again" would pass without proving anything.
    QVERIFY(!line->hasFocus());
    QVERIFY(open.click(QStringLiteral("dialog_secondary")));  // Try again
    QTRY_VERIFY(line->hasFocus());
    QCOMPARE(line->selectedText(), QStringLiteral("X-1"));
    // The old refusal is cleared too, so the input phase shows its plain prompt again and the
    // submit button reads "Continue", no longer "Done".
    QVERIFY(!open.dialog->controller()->message());
    QCOMPARE(open.dialog->bodyTexts(), QStringList{QStringLiteral("Enter the member code to record attendance.")});
    QCOMPARE(static_cast<AppButtonBase*>(open.button(QStringLiteral("form_submit")))->label(),
             QStringLiteral("Continue"));
    QVERIFY(open.click(QStringLiteral("dialog_secondary")));  // Cancel
    QTRY_VERIFY(open.answer->has_value());
    QCOMPARE(**open.answer, false);
  }

  // A click outside while the check-in runs leaves the dialog open, as its close control does:
  // the recorded visit shows and "Done" answers true, so the list reloads.
  void clickOutsideWhileCheckingInKeepsTheDialog() {
    AddAttendanceEnv env;
    env.server.on("POST", kAddAttendanceResolvePath).reply(200, addAttendancePlansReply());
    env.server.on("POST", kAddAttendanceCheckInPath)
        .reply(201, addAttendanceCheckedInReply())
        .delay(std::chrono::milliseconds(300));
    AddAttendanceOpen open;
    open.enter(QStringLiteral("M-7"));
    QTRY_COMPARE(open.dialog->planTiles().size(), 1);
    QTest::mouseClick(open.dialog->planTiles().front(), Qt::LeftButton);
    // Once the server has counted the request, its reply is still held back for 300 ms, so the
    // click and the Escape below land while the check-in is running.
    QTRY_COMPARE(env.checkIns(), 1);
    OverlayRoute* route = OverlayRoute::of(open.dialog);
    QVERIFY(route);
    // The route is the layer around the dialog. A point 5 pixels from its corner lies outside the
    // centred dialog in a window of 1366 by 768.
    QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(route, Qt::Key_Escape);
    QTRY_COMPARE(open.dialog->controller()->phase(), MemberCheckInPhase::success);
    // Still no answer after the success panel appears, so neither the click nor Escape closed the
    // dialog, at once or later.
    QVERIFY(!open.answer->has_value());
    QVERIFY(open.click(QStringLiteral("form_submit")));  // Done
    QTRY_VERIFY(open.answer->has_value());
    QCOMPARE(**open.answer, true);
    QVERIFY(Toaster::history().isEmpty());
  }

  // Pictures of the phases as a dialog and as a page, light and dark
  // (build/tests/attendance/screenshots).
  void screenshotsOfThePhases() {
    const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    // Creates the directory itself if needed and also succeeds when it already exists, so repeated
    // runs overwrite their pictures.
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    AddAttendanceEnv env;
    env.server.on("POST", kAddAttendanceResolvePath, Json{{"member_code", "M-7"}}).reply(200, addAttendancePlansReply());
    env.server.on("POST", kAddAttendanceResolvePath, Json{{"member_code", "X-1"}})
        .reply(422, Json{{"message", ""}, {"data", Json{{"customer", kAddAttendanceCustomer}}}});
    env.server.on("POST", kAddAttendanceCheckInPath).reply(201, addAttendanceCheckedInReply());
    for (const bool dark : {false, true}) {
      ThemeService theme;
      // Toggles only when the mode differs, because a new `ThemeService` may start in either one.
      if (theme.isDarkMode() != dark) theme.toggleTheme();
      theme.attachToApplication();
      for (const QSize size : {kAddAttendanceDesktop, kAddAttendancePhone}) {
        // Each size gets its own window and dialog. The pass ends at the success panel without
        // "Done", so the dialog goes away together with its window.
        AddAttendanceOpen open(size);
        QCOMPARE(open.dialog->presentation(), size == kAddAttendanceDesktop
                                                  ? ResponsiveFormModalPresentation::dialog
                                                  : ResponsiveFormModalPresentation::screen);
        // Lets the phase settle before grabbing the whole window. The name holds phase, width and
        // theme, for example "add-attendance-plans-390-dark.png", so the sixteen pictures don't
        // overwrite each other.
        const auto shoot = [&](const char* phase) {
          QTest::qWait(120);
          const QString name = QStringLiteral("add-attendance-%1-%2-%3.png")
                                   .arg(QLatin1String(phase))
                                   .arg(size.width())
                                   .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
          return open.window->grab().save(shots.filePath(name));
        };
        QTest::qWait(400);  // the page's slide-in
        QVERIFY(shoot("input"));
        // The refusal comes first so that one dialog can pass through all four pictures: blocked,
        // back to the input, then the plans and success. `enter` replaces the code that is still
        // in the field.
        open.enter(QStringLiteral("X-1"));
        QTRY_VERIFY(open.phase() == MemberCheckInPhase::blocked);
        QVERIFY(shoot("blocked"));
        QVERIFY(open.click(QStringLiteral("dialog_secondary")));
        QTRY_VERIFY(open.phase() == MemberCheckInPhase::idle);
        open.enter(QStringLiteral("M-7"));
        QTRY_VERIFY(open.phase() == MemberCheckInPhase::planSelection);
        QVERIFY(shoot("plans"));
        QTest::mouseClick(open.dialog->planTiles().front(), Qt::LeftButton);
        QTRY_VERIFY(open.phase() == MemberCheckInPhase::success);
        QVERIFY(shoot("success"));
      }
    }
    // The last round leaves the application dark, so the light theme is put back for whatever runs
    // after it in this process.
    ThemeService light;
    if (light.isDarkMode()) light.toggleTheme();
    light.attachToApplication();
  }
};

TAVORO_TEST_MAIN(TstAddAttendanceDialog)
#include "tst_add_attendance_dialog.moc"
