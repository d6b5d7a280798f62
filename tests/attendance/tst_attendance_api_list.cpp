// The attendance REST calls and the attendance list against the fake server, on a machine in
// Manila (+08:00) for a company in New York (−05:00), at an instant when the two calendars differ
// (2025-03-05 04:30 UTC: the 5th here, the 4th for the company):
//   - both check-in steps' outcomes for every kind of reply, their bodies and the store id; a
//     check-in without its record or without an answer, and the dialog reading the list again;
//   - the list's search bodies over ranges and sorts, each day sent as the company day it is;
//   - the list page on desktop and phone sizes: first load, chips and "Clear", sorts, the two
//     search waits, the cells and cards, the check-in button, and screenshots of both themes.
#include "screens/admin/attendance/add_attendance/add_attendance_dialog.h"
#include "screens/admin/attendance/attendance_api.h"
#include "screens/admin/attendance/attendance_controller.h"
#include "screens/admin/attendance/attendance_screen.h"
#include "screens/admin/attendance/widgets/attendance_card.h"

#include "app/config/colors_config.h"
#include "app/helpers/app_clock.h"
#include "app/interceptor/api/api_messages.h"
#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "screens/admin/memberships/widgets/member_details_views.h"
#include "screens/admin/shared/paginated_card_list.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/toaster.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kAttendanceSearchPath = "/admin/member-attendance/search";
const QByteArray kAttendanceResolvePath = "/admin/member-attendance/resolve-check-in";
const QByteArray kAttendanceCheckInPath = "/admin/member-attendance/check-in";
const QSize kAttendancePhoneSize{390, 844};
const QSize kAttendanceDesktopSize{1366, 768};

QByteArray attendanceJson(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

// A signed-in admin of a company in New York, the given store selected, the clock standing at
// 2025-03-05 04:30 UTC, every toast and user message collected.
struct AttendanceListEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<ClockOverride> clock;
  QStringList messages;

  explicit AttendanceListEnv(std::optional<Json> store = Json{{"id", 12}, {"name", "Main Branch"}}) {
    if (!useApiBase(server.apiUrl())) qWarning("the REST base was not taken");
    auth = std::make_unique<AuthTestEnv>();
    User user = userWith(QStringLiteral("admin"));
    user.company = Company{};
    user.company->timezone = QStringLiteral("America/New_York");
    auth->auth().login(QStringLiteral("token"), false, {}, {}, user);
    if (store) auth->auth().setSelectedStore(Store::fromJson(*store), false);
    clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 3, 5), QTime(4, 30), Qt::UTC));
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
  }
  ~AttendanceListEnv() { UserMessages::connectSink({}); }

  void serve(const Json& rows, int lastPage = 1) {
    server.on("POST", kAttendanceSearchPath)
        .reply(200, Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", lastPage},
                                       {"limit", 20}, {"has_next_page", lastPage > 1}, {"has_previous_page", false}}}});
  }
  int searches() const { return server.hits("POST", kAttendanceSearchPath); }
  QList<QByteArray> bodiesOf(const QByteArray& path) const {
    QList<QByteArray> bodies;
    for (const RecordedRequest& request : server.requests())
      if (request.path == path) bodies << QByteArray::fromStdString(request.json().dump());
    return bodies;
  }
  QList<QByteArray> searchBodies() const { return bodiesOf(kAttendanceSearchPath); }
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

// The list body of page 1 with that sort and those filters (JSON text of the object).
QByteArray attendanceBody(const char* sortBy, const char* orderBy, const char* filters, const char* keyword = "") {
  return QByteArray::fromStdString(
      Json::parse(QStringLiteral(R"({"keyword":"%1","page":1,"limit":20,"sort_by":"%2","order_by":"%3","filters":%4})")
                      .arg(QString::fromUtf8(keyword), QString::fromUtf8(sortBy), QString::fromUtf8(orderBy),
                           QString::fromUtf8(filters))
                      .toStdString())
          .dump());
}

// The company's today (New York), while this machine is already on the 5th.
const char* const kAttendanceToday = R"({"start_date":"2025-03-04","end_date":"2025-03-04"})";

// ---- check-in steps ---------------------------------------------------------------------------

QString attendanceOutcomeName(MemberCheckInOutcome outcome) {
  switch (outcome) {
    case MemberCheckInOutcome::success: return QStringLiteral("success");
    case MemberCheckInOutcome::notFound: return QStringLiteral("notFound");
    case MemberCheckInOutcome::blocked: return QStringLiteral("blocked");
    case MemberCheckInOutcome::error: return QStringLiteral("error");
  }
  return QStringLiteral("?");
}

QString attendanceCount(const std::optional<qint64>& value) { return value ? QString::number(*value) : QStringLiteral("-"); }

// How a step ended: "threw" or its outcome, its message, and what it read ("-" for nothing):
// resolve: the member's name and the offered subscriptions' ids; check-in: the record's id and
// the used / limit / left counts; blocked: the refused member's name and code.
struct AttendanceStepEnd {
  QString outcome;
  QString message;
  QString detail;
};

template <typename Response>
AttendanceStepEnd attendanceStepEnd(TaskOutcome<Response> outcome, const std::function<QString(const Response&)>& read) {
  if (!outcome.finished) return {QStringLiteral("unfinished"), {}, {}};
  if (outcome.error) return {QStringLiteral("threw"), {}, {}};
  const Response& response = *outcome.value;
  QString detail = QStringLiteral("-");
  if (response.result) detail = read(response);
  if (response.customer)
    detail = response.customer->name.value_or(QString()) + u' ' + response.customer->code.value_or(QString());
  return {attendanceOutcomeName(response.outcome), response.message.value_or(QStringLiteral("<none>")), detail};
}

AttendanceStepEnd attendanceRunStep(const QString& step, QObject* context) {
  if (step == u"resolve") {
    return attendanceStepEnd<MemberCheckInResolveResponse>(
        awaitTask(AttendanceApi::resolveCheckIn(context, QStringLiteral("AB12"))),
        [](const MemberCheckInResolveResponse& r) {
          QStringList ids;
          for (const MemberCheckInOption& option : r.result->subscriptions) ids << option.subscription.id.toText();
          return r.result->customer.name.value_or(QString()) + u' ' + ids.join(u',');
        });
  }
  return attendanceStepEnd<MemberCheckInResponse>(
      awaitTask(AttendanceApi::checkIn(context, QStringLiteral("AB12"), Id::ofInteger(7))),
      [](const MemberCheckInResponse& r) {
        return r.result->attendance.id.toText() + u' ' + attendanceCount(r.result->sessionsUsed) + u'/' +
               attendanceCount(r.result->sessionsLimit) + u'/' + attendanceCount(r.result->sessionsRemaining);
      });
}

// ---- the page ---------------------------------------------------------------------------------

// One complete record (09:15 AM in New York) and one with nothing but a blank code and the
// customer's own code.
Json attendanceRows() {
  return Json::array({
      Json{{"id", 1}, {"member_code", " C00000001 "}, {"has_active_subscription", true},
           {"attended_at", "2025-03-04T14:15:00Z"},
           {"customer", Json{{"id", 1}, {"name", "  Jordan Rivera "}, {"code", "OTHER"}}},
           {"store", Json{{"id", 1}, {"name", "Demo Store "}}},
           {"subscription", Json{{"id", 1}, {"plan", Json{{"id", 1}, {"name", " Monthly Access"}}}}},
           {"recorded_by", Json{{"id", 1}, {"first_name", "Alex"}, {"last_name", "Reyes"}}}},
      Json{{"id", 2}, {"member_code", "  "}, {"has_active_subscription", false},
           {"customer", Json{{"id", 2}, {"code", "C00000002"}}}},
  });
}

// A shown top-level window of `size` holding the page; waits for its first list search.
struct AttendanceWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  AttendanceScreen* screen = nullptr;

  AttendanceWindow(QSize size, AttendanceListEnv& env) {
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(size);
    screen = new AttendanceScreen(window.get());
    layout->addWidget(screen);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
    if (!QTest::qWaitFor([&] { return env.searches() >= 1 && !screen->controller()->isLoading(); }))
      qWarning("the attendance list did not load");
  }
  AttendanceTableView* table() const { return qobject_cast<AttendanceTableView*>(screen->host()->desktopView()); }
  AttendancePhoneView* phone() const { return qobject_cast<AttendancePhoneView*>(screen->host()->phoneView()); }
};

DatatableCell attendanceCellAt(AttendanceTableView* view, int row, int column) {
  return view->table()->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>();
}

CatalogListItemCardData attendanceCardAt(AttendancePhoneView* view, int row) {
  return view->list()->model()->index(row).data(CatalogListItemDelegate::cardRole).value<CatalogListItemCardData>();
}

void attendanceClickHeader(AttendanceTableView* view, int section) {
  QHeaderView* header = view->table()->header();
  const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

QStringList attendanceChipLabels(const ActiveFiltersBar* bar) {
  QStringList labels;
  for (const ActiveFilter& chip : bar->filters()) labels << chip.label;
  return labels;
}

}  // namespace

class TstAttendanceApiList : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // Every reply of either step is an outcome with its message; only a success that cannot be
  // read throws. A 401 also ends the session.
  void checkInStepOutcomes_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("status");  // 0: nobody listening
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");

    const QByteArray resolved = R"({"message":"","data":{"customer":{"name":"Jordan","code":"AB12"},
        "subscriptions":[{"id":7,"sessions_limit":10,"sessions_used":2},"text",{"id":8,"is_selectable":false},
        {"id":9,"is_selectable":true}]}})";
    const QByteArray checkedIn = R"({"message":"Checked in","data":{"attendance":{"id":55},"customer":{"name":"Jordan"},
        "sessions_used":3,"sessions_limit":"10","sessions_remaining":"7"}})";
    const QByteArray unlimited = R"({"data":{"attendance":{"id":56},"customer":{"name":"Jordan"},"sessions_limit":null}})";
    const QByteArray refusedWithMember = R"({"message":"","data":{"customer":{"name":"Sam","code":"AB12"}}})";
    const QString notFound = AttendanceApi::kNotFoundDefault;
    const QString blocked = AttendanceApi::kBlockedDefault;
    for (const QString& step : {QStringLiteral("resolve"), QStringLiteral("checkIn")}) {
      const QString other = step == u"resolve" ? AttendanceApi::kResolveFailedDefault : AttendanceApi::kCheckInFailedDefault;
      auto row = [&step](const char* name) -> QTestData& { return QTest::addRow("%s: %s", qPrintable(step), name); };
      if (step == u"resolve") {
        row("200, a and c of a, text, b unselectable, c") << step << 200 << resolved << "success" << "" << "Jordan 7,9";
        row("200, data not an object") << step << 200 << QByteArray(R"({"data":[1]})") << "threw" << "" << "";
        row("200 without customer") << step << 200 << QByteArray(R"({"data":{"subscriptions":[]}})") << "threw" << "" << "";
      } else {
        row("201, counts as text and number") << step << 201 << checkedIn << "success" << "Checked in" << "55 3/10/7";
        row("200, unlimited") << step << 200 << unlimited << "success" << "" << "56 -/-/-";
        row("200 without attendance") << step << 200 << QByteArray(R"({"data":{"customer":{"name":"J"}}})") << "threw"
                                      << "" << "";
      }
      row("404, empty message") << step << 404 << QByteArray(R"({"message":""})") << "notFound" << notFound << "-";
      row("404, own message") << step << 404 << QByteArray(R"({"message":"No such code"})") << "notFound"
                              << "No such code" << "-";
      row("422 without customer") << step << 422 << QByteArray(R"({"message":"","data":{"customer":"Sam"}})")
                                  << "blocked" << blocked << "-";
      row("422 with customer") << step << 422 << refusedWithMember << "blocked" << blocked << "Sam AB12";
      row("422, own message kept untrimmed") << step << 422 << QByteArray(R"({"message":" Plan paused "})") << "blocked"
                                             << " Plan paused " << "-";
      row("401") << step << 401 << QByteArray("{}") << "error" << other << "-";
      row("500, empty message") << step << 500 << QByteArray(R"({"message":""})") << "error" << other << "-";
      row("nobody listening") << step << 0 << QByteArray() << "error" << api_messages::kSomethingWentWrong << "-";
    }
  }
  void checkInStepOutcomes() {
    QFETCH(QString, step);
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    AttendanceListEnv env;
    const QByteArray path = step == u"resolve" ? kAttendanceResolvePath : kAttendanceCheckInPath;
    std::unique_ptr<FakeRestServer> gone;
    if (status == 0) {
      gone = std::make_unique<FakeRestServer>();
      const QString url = gone->apiUrl();
      gone.reset();
      QVERIFY(useApiBase(url));
    } else {
      env.server.on("POST", path).replyRaw(status, reply, "application/json");
    }
    QObject context;
    const AttendanceStepEnd end = attendanceRunStep(step, &context);
    QVERIFY(useApiBase(env.server.apiUrl()));
    QTEST(end.outcome, "outcome");
    QTEST(end.message, "message");
    QTEST(end.detail, "detail");
    // The steps toast nothing of their own; a 401 signs out (with the request layer's one notice).
    QTRY_COMPARE(env.auth->auth().isAuthenticated(), status != 401);
    if (status != 401) QVERIFY2(env.toasts().isEmpty(), qPrintable(env.toasts().join(u'|')));
  }

  // The code goes out trimmed; "store_id" is the selected store's id as text, left out without a
  // store or a store id; the subscription id is text.
  void checkInBodiesAndStoreId_data() {
    QTest::addColumn<QByteArray>("store");  // empty: none selected
    QTest::addColumn<QString>("storeId");
    QTest::addColumn<QByteArray>("resolveBody");
    QTest::addColumn<QByteArray>("checkInBody");
    QTest::newRow("store id the number 12")
        << QByteArray(R"({"id":12})") << "12" << attendanceJson(R"({"member_code":"AB12","store_id":"12"})")
        << attendanceJson(R"({"member_code":"AB12","store_id":"12","member_subscription_id":"7"})");
    QTest::newRow("no store") << QByteArray() << "" << attendanceJson(R"({"member_code":"AB12"})")
                              << attendanceJson(R"({"member_code":"AB12","member_subscription_id":"7"})");
    QTest::newRow("a store without id")
        << QByteArray(R"({"name":"Kiosk"})") << "" << attendanceJson(R"({"member_code":"AB12"})")
        << attendanceJson(R"({"member_code":"AB12","member_subscription_id":"7"})");
  }
  void checkInBodiesAndStoreId() {
    QFETCH(QByteArray, store);
    QFETCH(QByteArray, resolveBody);
    QFETCH(QByteArray, checkInBody);
    AttendanceListEnv env(store.isEmpty() ? std::nullopt : std::optional<Json>(Json::parse(store.toStdString())));
    QTEST(AttendanceApi::_storeId(), "storeId");
    env.server.on("POST", kAttendanceResolvePath).reply(404, Json::object());
    env.server.on("POST", kAttendanceCheckInPath).reply(404, Json::object());
    QObject context;
    QVERIFY(awaitTask(AttendanceApi::resolveCheckIn(&context, QStringLiteral(" AB12 "))).finished);
    QVERIFY(awaitTask(AttendanceApi::checkIn(&context, QStringLiteral(" AB12 "), Id::ofInteger(7))).finished);
    QCOMPARE(env.bodiesOf(kAttendanceResolvePath), QList<QByteArray>{resolveBody});
    QCOMPARE(env.bodiesOf(kAttendanceCheckInPath), QList<QByteArray>{checkInBody});
  }

  // The search reads a page, toasts a failure with the server's message and throws it; a 401
  // throws too (no page).
  void searchReadsPagesAndFails() {
    AttendanceListEnv env;
    env.serve(attendanceRows());
    QObject context;
    auto page = awaitTask(AttendanceApi::searchAttendance(&context, Json{{"page", 1}}));
    QVERIFY(page.finished && !page.error);
    QCOMPARE(page.value->data->size(), 2);
    QCOMPARE(page.value->data->first().recordedBy->fullName(), QStringLiteral("Alex Reyes"));

    env.server.on("POST", kAttendanceSearchPath).reply(500, Json{{"message", "Search is down"}});
    auto failed = awaitTask(AttendanceApi::searchAttendance(&context, Json{{"page", 1}}));
    QVERIFY(failed.finished);
    QCOMPARE(thrownMessage(failed.error), QStringLiteral("Search is down"));
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Search is down")));

    env.server.on("POST", kAttendanceSearchPath).reply(401, Json::object());
    auto expired = awaitTask(AttendanceApi::searchAttendance(&context, Json{{"page", 1}}));
    QVERIFY(expired.finished && expired.error);
    QTRY_VERIFY(!env.auth->auth().isAuthenticated());
  }

  // Today of the company first (the 4th, though this machine is on the 5th), a sort, its clearing,
  // a picked month going out as those calendar days, all dates, and one reload for the phone's
  // "Clear" of sort and range together. The keyword goes as given.
  void controllerBodiesOverRangesAndSorts() {
    AttendanceListEnv env;
    env.serve(attendanceRows());
    AttendanceController controller;
    QObject context;
    QCOMPARE(controller.dateRange(), AppDateRange(QDate(2025, 3, 4), QDate(2025, 3, 4)));
    QVERIFY(awaitTask(controller.load(&context, std::nullopt, true)).finished);
    QCOMPARE(controller.items().size(), 2);
    QVERIFY(awaitTask(controller.applySort(&context, QStringLiteral("member_code"), true)).finished);
    QVERIFY(awaitTask(controller.applySort(&context, QStringLiteral("attended_at"), false)).finished);
    QVERIFY(awaitTask(controller.clearSort(&context)).finished);
    QVERIFY(awaitTask(controller.applyDateRange(&context, AppDateRange(QDate(2025, 2, 1), QDate(2025, 2, 28)))).finished);
    QVERIFY(awaitTask(controller.search(&context, QStringLiteral(" Rivera"))).finished);
    QVERIFY(awaitTask(controller.applySort(&context, QStringLiteral("member_code"), false)).finished);
    QVERIFY(awaitTask(controller.clearSortAndDateRange(&context)).finished);
    QVERIFY(controller.dateRange().isEmpty());
    QCOMPARE(controller.sortBy(), std::nullopt);

    const char* feb = R"({"start_date":"2025-02-01","end_date":"2025-02-28"})";
    const QList<QByteArray> expected{
        attendanceBody("attended_at", "DESC", kAttendanceToday),
        attendanceBody("member_code", "ASC", kAttendanceToday),
        attendanceBody("attended_at", "DESC", kAttendanceToday),
        attendanceBody("attended_at", "DESC", kAttendanceToday),
        attendanceBody("attended_at", "DESC", feb),
        attendanceBody("attended_at", "DESC", feb, " Rivera"),
        attendanceBody("member_code", "DESC", feb, " Rivera"),
        attendanceBody("attended_at", "DESC", "{}", " Rivera"),
    };
    QCOMPARE(env.searchBodies(), expected);
  }

  // Given filters are kept before the dates; a range with one end sends no dates.
  void searchBodyFilters() {
    const Json body = AttendanceController::searchBody(QStringLiteral("k"), 2, 30, std::nullopt, true,
                                                       Json{{"store_id", 3}}, AppDateRange(QDate(2025, 1, 9), QDate(2025, 1, 10)));
    QCOMPARE(QByteArray::fromStdString(body.dump()),
             attendanceJson(R"({"keyword":"k","page":2,"limit":30,"sort_by":"attended_at","order_by":"DESC",
                 "filters":{"store_id":3,"start_date":"2025-01-09","end_date":"2025-01-10"}})"));
    const Json open = AttendanceController::searchBody(QString(), 1, 20, QString(), true, std::nullopt,
                                                       AppDateRange(QDate(2025, 1, 9), std::nullopt));
    QCOMPARE(QByteArray::fromStdString(open.dump()), attendanceBody("attended_at", "DESC", "{}"));
  }

  // Desktop: today first with its chip; the cells; removing the chip sends {}; a picked month
  // shows its chip and the bar's "Clear" goes back to today; header sorts; a row opens the
  // check-in's sidebar.
  void desktopLoadCellsChipsAndClear() {
    AttendanceListEnv env;
    env.serve(attendanceRows());
    AttendanceWindow window(kAttendanceDesktopSize, env);
    AttendanceTableView* view = window.table();
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 2);
    const DatatableCell member = attendanceCellAt(view, 0, 0);
    QCOMPARE(member.title, QStringLiteral("Jordan Rivera"));
    QCOMPARE(member.subtitle, std::optional<QString>(QStringLiteral("C00000001")));
    QCOMPARE(attendanceCellAt(view, 0, 1).title, QStringLiteral("Mar 4, 2025 9:15 AM"));
    QCOMPARE(attendanceCellAt(view, 0, 2).title, QStringLiteral("Monthly Access"));
    QCOMPARE(attendanceCellAt(view, 0, 3).title, QStringLiteral("Demo Store"));
    QCOMPARE(attendanceCellAt(view, 0, 4).title, QStringLiteral("Alex Reyes"));
    QCOMPARE(attendanceCellAt(view, 1, 0).title, QStringLiteral("Unknown member"));
    QCOMPARE(attendanceCellAt(view, 1, 0).subtitle, std::optional<QString>(QStringLiteral("C00000002")));
    for (int column : {2, 3, 4}) QCOMPARE(attendanceCellAt(view, 1, column).title, QStringLiteral("\u2014"));
    for (int column = 0; column < 5; ++column) QCOMPARE(attendanceCellAt(view, 0, column).maxLines, 1);

    ActiveFiltersBar* chips = view->table()->toolbar()->chipsBar();
    QTRY_COMPARE(attendanceChipLabels(chips), QStringList{QStringLiteral("Date: Today")});
    chips->filters().first().onRemove();
    QTRY_COMPARE(env.searches(), 2);
    QTRY_VERIFY(attendanceChipLabels(chips).isEmpty());

    window.screen->_applyDateRange(AppDateRange(QDate(2025, 2, 1), QDate(2025, 2, 28)));
    QTRY_COMPARE(env.searches(), 3);
    QTRY_COMPARE(attendanceChipLabels(chips), QStringList{QStringLiteral("Date: February 2025")});
    QTRY_VERIFY(chips->clearLink() && chips->clearLink()->isVisible());
    QTest::mouseClick(chips->clearLink(), Qt::LeftButton);
    QTRY_COMPARE(env.searches(), 4);
    QTRY_COMPARE(attendanceChipLabels(chips), QStringList{QStringLiteral("Date: Today")});

    attendanceClickHeader(view, 0);
    QTRY_COMPARE(env.searches(), 5);
    attendanceClickHeader(view, 1);
    QTRY_COMPARE(env.searches(), 6);
    const QList<QByteArray> expected{
        attendanceBody("attended_at", "DESC", kAttendanceToday),
        attendanceBody("attended_at", "DESC", "{}"),
        attendanceBody("attended_at", "DESC", R"({"start_date":"2025-02-01","end_date":"2025-02-28"})"),
        attendanceBody("attended_at", "DESC", kAttendanceToday),
        attendanceBody("member_code", "ASC", kAttendanceToday),
        attendanceBody("attended_at", "DESC", kAttendanceToday),
    };
    QCOMPARE(env.searchBodies(), expected);
    QCOMPARE(window.screen->controller()->sortBy(), std::optional<QString>(QStringLiteral("attended_at")));

    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 2);
    DatatableBody* body = view->table()->body();
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(body->model()->index(0, 2)).center());
    QWidget* details = nullptr;
    QTRY_VERIFY((details = window.window->findChild<QWidget*>(QStringLiteral("attendance_details"))));
    QCOMPARE(static_cast<AttendanceDetailsView*>(details)->heading().title, QStringLiteral("Jordan Rivera"));
  }

  // The table's 400 ms and then the page's 400 ms before one search for the trimmed text; Enter
  // searches at once and leaves nothing pending; the clear mark searches for "" at once.
  void desktopSearchWaitsTwice() {
    AttendanceListEnv env;
    env.serve(attendanceRows());
    AttendanceWindow window(kAttendanceDesktopSize, env);
    QLineEdit* box = window.table()->table()->searchInput();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClicks(box, QStringLiteral(" jordan "));
    QTRY_COMPARE(env.searches(), 2);
    QVERIFY2(clock.elapsed() >= 750, qPrintable(QString::number(clock.elapsed())));
    QTest::qWait(900);
    QCOMPARE(env.searches(), 2);
    QCOMPARE(env.searchBodies().last(), attendanceBody("attended_at", "DESC", kAttendanceToday, "jordan"));

    QTest::keyClicks(box, QStringLiteral("x"));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(env.searches(), 3);
    QCOMPARE(env.searchBodies().last(), attendanceBody("attended_at", "DESC", kAttendanceToday, "jordan x"));
    QTest::qWait(1000);
    QCOMPARE(env.searches(), 3);
  }

  // The check-in goes out once. Accepted with an answer that cannot be read, it fails with
  // RecordMissing and its own text; sent and then the connection closed, with OutcomeUnknown
  // ("may have been recorded"). The lookup, a read, stays an outcome. No toasts.
  void checkInWithoutItsRecord_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("answered");  // false: the connection closes after the request
    QTest::addColumn<QString>("thrown");  // "missing", "unknown" or "" (an outcome)
    QTest::addColumn<QString>("message");
    QTest::newRow("check-in, 201 message only") << "checkIn" << true << "missing" << AttendanceApi::kCheckInUnreadable;
    QTest::newRow("check-in, no answer") << "checkIn" << false << "unknown" << api_messages::kMayHaveBeenRecorded;
    QTest::newRow("lookup, no answer") << "resolve" << false << "" << api_messages::kSomethingWentWrong;
  }
  void checkInWithoutItsRecord() {
    QFETCH(QString, step);
    QFETCH(bool, answered);
    QFETCH(QString, thrown);
    QFETCH(QString, message);
    AttendanceListEnv env;
    const QByteArray path = step == u"resolve" ? kAttendanceResolvePath : kAttendanceCheckInPath;
    if (answered) env.server.on("POST", path).reply(201, Json{{"message", "ok"}});
    else env.server.on("POST", path).closeBeforeReply();
    QObject context;
    std::exception_ptr error;
    QString outcomeMessage;
    if (step == u"resolve") {
      auto end = awaitTask(AttendanceApi::resolveCheckIn(&context, QStringLiteral("AB12")));
      error = end.error;
      if (end.value) outcomeMessage = end.value->message.value_or(QString());
    } else {
      auto end = awaitTask(AttendanceApi::checkIn(&context, QStringLiteral("AB12"), Id::ofInteger(7)));
      error = end.error;
    }
    QString kind;
    try {
      if (error) std::rethrow_exception(error);
    } catch (const RecordMissing& e) {
      kind = QStringLiteral("missing");
      outcomeMessage = e.message();
    } catch (const OutcomeUnknown& e) {
      kind = QStringLiteral("unknown");
      outcomeMessage = e.message();
    } catch (...) {
      kind = QStringLiteral("other");
    }
    QCOMPARE(kind, thrown);
    QCOMPARE(outcomeMessage, message);
    QCOMPARE(env.server.hits("POST", path), 1);
    QVERIFY2(env.toasts().isEmpty(), qPrintable(env.toasts().join(u'|')));
  }

  // "Add Attendance" from the list, the check-in sent and then the connection closed: the dialog
  // stays busy (nothing can be sent) until the list has been read again, then says the check-in
  // is not confirmed and may have been recorded; "Try again" returns to the typed code.
  void aCheckInWithoutAnAnswerReadsTheListFirst() {
    AttendanceListEnv env;
    env.serve(attendanceRows());
    env.server.on("POST", kAttendanceResolvePath)
        .reply(200, Json{{"data", Json{{"customer", Json{{"id", 3}, {"name", "Ana Cruz"}, {"code", "M-7"}}},
                                       {"subscriptions", Json::array({Json{{"id", 7}, {"plan", Json{{"name", "Gold"}}}}})}}}});
    env.server.on("POST", kAttendanceCheckInPath).closeBeforeReply();
    AttendanceWindow window(kAttendanceDesktopSize, env);
    QTest::mouseClick(window.table()->addButton(), Qt::LeftButton);
    AddAttendanceDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = window.window->findChild<AddAttendanceDialog*>()) && dialog->isVisible());
    QLineEdit* line = dialog->codeField()->lineEdit();
    QTest::keyClicks(line, QStringLiteral("M-7"));
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_COMPARE(dialog->planTiles().size(), 1);
    env.server.on("POST", kAttendanceSearchPath).delay(std::chrono::milliseconds(500));
    QTest::mouseClick(dialog->planTiles().front(), Qt::LeftButton);
    QTRY_COMPARE(env.searches(), 2);
    QVERIFY(dialog->controller()->isBusy());
    QCOMPARE(dialog->controller()->phase(), MemberCheckInPhase::processing);
    QTRY_COMPARE(dialog->controller()->phase(), MemberCheckInPhase::outcomeUnknown);
    QVERIFY(!window.screen->controller()->isLoading());
    QVERIFY(!dialog->controller()->isBusy());
    QCOMPARE(dialog->bodyTexts(), (QStringList{"Check-in not confirmed", api_messages::kMayHaveBeenRecorded}));
    QCOMPARE(env.server.hits("POST", kAttendanceCheckInPath), 1);
    QAbstractButton* again = nullptr;
    for (auto* button : dialog->findChildren<AppButtonBase*>(QStringLiteral("dialog_secondary")))
      if (button->isVisibleTo(dialog) && button->label() == QStringLiteral("Try again")) again = button;
    QVERIFY(again);
    QTest::mouseClick(again, Qt::LeftButton);
    QTRY_COMPARE(dialog->controller()->phase(), MemberCheckInPhase::idle);
    QCOMPARE(line->text(), QStringLiteral("M-7"));
  }

  // "Add Attendance" opens the check-in dialog; a dialog that answers false reloads nothing.
  void desktopAddAttendanceReloadsOnlyOnTrue() {
    AttendanceListEnv env;
    env.serve(attendanceRows());
    AttendanceWindow window(kAttendanceDesktopSize, env);
    PrimaryButton* add = window.table()->addButton();
    QCOMPARE(add->label(), QStringLiteral("Add Attendance"));
    QVERIFY(add->isVisible());
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::qWait(400);
    QCOMPARE(env.searches(), 1);
  }

  // Phone: the cards (names, "code · plan", the time in the primary colour, the tile by the
  // active flag), the sort chip and the date chip, the empty texts by range, "Clear" of both in
  // one reload, and no check-in control anywhere.
  void phoneCardsChipsAndEmptyTexts() {
    AttendanceListEnv env;
    env.serve(attendanceRows());
    AttendanceWindow window(kAttendancePhoneSize, env);
    AttendancePhoneView* phone = window.phone();
    QVERIFY(phone);
    QVERIFY(!window.table());
    QTRY_COMPARE(phone->list()->model()->rowCount(), 2);
    const CatalogListItemCardData first = attendanceCardAt(phone, 0);
    QCOMPARE(first.title, QStringLiteral("Jordan Rivera"));
    QCOMPARE(first.subtitle, std::optional<QString>(QStringLiteral("C00000001 \u00b7 Monthly Access")));
    QCOMPARE(first.amount, std::optional<QString>(QStringLiteral("09:15 AM")));
    QCOMPARE(first.leadingIcon, AppIcon::checkCircle);
    QCOMPARE(first.accentColor, std::nullopt);
    QCOMPARE(first.amountColor, std::optional<QColor>(ColorsConfig::dynamicPrimary()));
    const CatalogListItemCardData second = attendanceCardAt(phone, 1);
    QCOMPARE(second.title, QStringLiteral("Unknown member"));
    QCOMPARE(second.subtitle, std::optional<QString>(QStringLiteral("C00000002")));
    QCOMPARE(second.amount, std::nullopt);
    QCOMPARE(second.leadingIcon, AppIcon::warning);
    QCOMPARE(second.accentColor, std::optional<QColor>(AttendancePlanStatusInfo::kInactiveColor));
    QCOMPARE(phone->list()->view()->loadMoreDistance(), 200);
    QCOMPARE(phone->list()->view()->skeletonCards().size(), 6);
    QCOMPARE(phone->dateButton()->toolTip(), QStringLiteral("Date range"));

    // No control opens the check-in dialog or the scan page.
    QCOMPARE(window.window->findChild<QWidget*>(QStringLiteral("attendance_add_button")), nullptr);
    for (const PrimaryButton* button : window.window->findChildren<PrimaryButton*>())
      QVERIFY2(!button->isVisible(), qPrintable(button->label()));

    window.screen->_applySortChoice(AppSortValue{QStringLiteral("member_code"), true});
    QTRY_COMPARE(env.searches(), 2);
    QTRY_COMPARE(attendanceChipLabels(phone->chips()),
                 (QStringList{QStringLiteral("Sorted: Member \u00b7 A to Z"), QStringLiteral("Date: Today")}));
    QCOMPARE(phone->list()->view()->emptyMessage(), AttendanceScreen::phoneEmptyRangeText);
    phone->chips()->filters().at(1).onRemove();
    QTRY_COMPARE(env.searches(), 3);
    QTRY_COMPARE(phone->list()->view()->emptyMessage(), AttendanceScreen::phoneEmptyText);
    QVERIFY(!phone->dateButton()->showsDot());

    window.screen->_applyDateRange(AttendanceController::today());
    QTRY_COMPARE(env.searches(), 4);
    QTRY_VERIFY(phone->chips()->clearLink() && phone->chips()->clearLink()->isVisible());
    QTest::mouseClick(phone->chips()->clearLink(), Qt::LeftButton);
    QTRY_COMPARE(env.searches(), 5);
    QTest::qWait(200);
    QCOMPARE(env.searches(), 5);
    QTRY_VERIFY(attendanceChipLabels(phone->chips()).isEmpty());
    const QList<QByteArray> expected{
        attendanceBody("attended_at", "DESC", kAttendanceToday),
        attendanceBody("member_code", "ASC", kAttendanceToday),
        attendanceBody("member_code", "ASC", "{}"),
        attendanceBody("member_code", "ASC", kAttendanceToday),
        attendanceBody("attended_at", "DESC", "{}"),
    };
    QCOMPARE(env.searchBodies(), expected);
  }

  // Pictures of the table and the cards at both sizes, light and dark, for the review of the looks
  // (build/tests/attendance/screenshots).
  void screenshotsOfBothThemes() {
    const Screenshots shots{QStringLiteral("attendance")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      AttendanceListEnv env;
      env.serve(attendanceRows());
      AttendanceWindow window(size, env);
      QTest::qWait(100);
      shots.grab(window.window.get(), QStringLiteral("list"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstAttendanceApiList)
#include "tst_attendance_api_list.moc"
