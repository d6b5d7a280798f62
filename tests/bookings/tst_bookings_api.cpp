// The booking policy record and the bookings REST calls against the fake server: verb, path, body
// text (key order), toasts and result of each on 200, 401 and failure; how replies are read; the
// no-store path.
#include "screens/admin/bookings/booking_policy.h"
#include "screens/admin/bookings/bookings_api.h"

#include "app/config/app_config.h"
#include "app/interceptor/api/api_messages.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include <QTest>

#include <functional>
#include <vector>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// How a call ended; `result` is a short text of what came back ("" for none).
struct BookingsCallEnd {
  // Kept apart from `threw` so that a call that never ends is not taken for one that ended with an
  // empty result.
  bool finished = false;
  bool threw = false;
  QString error;
  QString result;
};

// The overloads turn each result type into a short text the case table can hold. An empty optional
// gives "", the same as no result at all.
QString bookingsResultText(const std::optional<Booking>& b) { return b ? b->id.toText() : QString(); }
QString bookingsResultText(bool done) { return done ? QStringLiteral("true") : QStringLiteral("false"); }
// A page without a list and a page with an empty list read the same; otherwise the first row's id
// stands for the page.
QString bookingsResultText(const PaginationResponse<Booking>& page) {
  return page.data && !page.data->isEmpty() ? page.data->first().id.toText() : QStringLiteral("empty page");
}
QString bookingsResultText(const QList<BookingSlot>& found) { return QString::number(found.size()) + " slots"; }
// A customer without a name gives "?", which keeps it apart from no customer, which gives "".
QString bookingsResultText(const std::optional<Customer>& c) { return c ? c->name.value_or("?") : QString(); }
QString bookingsResultText(const QList<Product>& services) { return QString::number(services.size()) + " services"; }
QString bookingsResultText(const std::optional<BookingPublicLink>& link) { return link ? link->url : QString(); }
QString bookingsResultText(const QList<BookingAvailability>& windows) {
  return QString::number(windows.size()) + " windows";
}
QString bookingsResultText(const std::optional<BookingAvailability>& w) { return w ? w->id.toText() : QString(); }
// One number stands for the whole policy. The replies use 20, which is not the default of 15, so a
// policy that was not read from its reply would show as "15 min".
QString bookingsResultText(const std::optional<BookingPolicy>& p) {
  return p ? QString::number(p->noShowGraceMinutes) + " min" : QString();
}

// The overload is picked by the task's result type, so a call with a new type needs its own
// bookingsResultText() above.
template <typename T>
BookingsCallEnd bookingsCallEnd(TaskOutcome<T> outcome) {
  BookingsCallEnd end{outcome.finished, bool(outcome.error), {}, {}};
  // An error takes precedence, and the value is read only without one. For calls that return an
  // optional there are two layers: the outer says that the task gave a value, the inner whether a
  // record came back.
  if (outcome.error) end.error = thrownMessage(outcome.error);
  else if (outcome.value) end.result = bookingsResultText(*outcome.value);
  return end;
}

// Wraps a call in a lambda whose parameter is named `c`, the name the wrapped calls use for their
// context. It captures nothing, so a case that needs a local variable has to write its own lambda,
// as updatePolicy does.
#define BOOKINGS_API_RUN(...) [](QObject* c) { return bookingsCallEnd(awaitTask(__VA_ARGS__)); }

// One row describes one call in full, and four tests walk the same table: success, failure, 401
// and no store. Rows are filled by position, so the order of the members matters, and a new API
// call is covered by all four once it has a row.
struct BookingsCallCase {
  const char* name;
  QByteArray method;
  // Includes the query, if there is one, and ids in their percent-encoded form. The tests cut it
  // at "?" when they set a reply.
  QByteArray path;       // below "/admin/7/bookings"
  const char* bodyText;  // nullptr: no body
  bool successToast;
  bool silent;  // no toast at all, not even for a failure
  // The search is the one call that fails where the others give their empty result, since it has
  // no page to return.
  bool isSearch;
  // What the server puts under "data"; the tests add the message around it.
  Json okData;
  QString okResult;
  QString emptyResult;  // what a 401 or a missing store gives
  // Starts the call with the given context object and waits for its end, so the tests can stay
  // plain loops.
  std::function<BookingsCallEnd(QObject*)> run;
};

const Json kBookingsApiRecord{{"id", 41}, {"reference", "BK-41"}, {"status", "pending"}, {"amount", 150}};
// Serves as both the filter passed in and the body expected, so the search must send what it was
// given, keys in the same order.
const char* const kBookingsApiSearchText =
    R"({"keyword":"","page":1,"limit":20,"sort_by":"starts_at","order_by":"DESC","filters":{}})";
const char* const kBookingsApiWindowText =
    R"({"day_of_week":1,"start_time":"09:00","end_time":"17:00","is_active":true})";

// A single full page: the total is the number of rows given, and there is no page before or after
// it.
Json bookingsApiPage(const Json& rows) {
  return Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1},
              {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}};
}

std::vector<BookingsCallCase> bookingsCallCases() {
  const Json booking{{"booking", kBookingsApiRecord}};
  const Json slot{{"starts_at", "2025-03-01T01:00:00Z"}, {"ends_at", "2025-03-01T02:00:00Z"},
                  {"capacity", 5}, {"remaining", 2}, {"is_available", true}};
  const Json window{{"id", 9}, {"day_of_week", 1}, {"start_time", "09:00"}, {"end_time", "17:00"}};
  // Only the grace period differs from the defaults, enough to recognise the policy in the result
  // text.
  BookingPolicy policy;
  policy.noShowGraceMinutes = 20;
  // The reply to updatePolicy is what the record itself writes, so that row also takes a policy
  // through writing and reading back.
  const std::string policyText = policy.toJson().dump();
  // Some rows pin a conversion: the id "a/b 1" goes out as "a%2Fb%201", so the slash does not
  // split the path; an amount of 12.345 is sent as 12.35, and none leaves the key out; the member
  // code "  M-1 " is trimmed. The service search takes no filter from the caller and always asks
  // for 100 active ones. The getPolicy reply holds its number as text.
  return {
      {"searchBookings", "POST", "/search", kBookingsApiSearchText, false, false, true,
       bookingsApiPage(Json::array({kBookingsApiRecord})), "41", "",
       BOOKINGS_API_RUN(BookingsApi::searchBookings(c, Json::parse(kBookingsApiSearchText)))},
      {"getBookingById", "GET", "/a%2Fb%201", nullptr, false, false, false, booking, "41", "",
       BOOKINGS_API_RUN(BookingsApi::getBookingById(c, Id::ofText("a/b 1")))},
      {"createBooking", "POST", "", R"({"service_id":3,"member_code":"M-1"})", true, false, false, booking, "41", "",
       BOOKINGS_API_RUN(BookingsApi::createBooking(c, Json{{"service_id", 3}, {"member_code", "M-1"}}))},
      {"approveBooking", "PATCH", "/41/approve", nullptr, true, false, false, booking, "41", "",
       BOOKINGS_API_RUN(BookingsApi::approveBooking(c, Id::ofInteger(41)))},
      {"completeBooking", "PATCH", "/41/complete", nullptr, true, false, false, booking, "41", "",
       BOOKINGS_API_RUN(BookingsApi::completeBooking(c, Id::ofInteger(41)))},
      {"cancelBooking", "PATCH", "/41/cancel", nullptr, true, false, false, booking, "41", "",
       BOOKINGS_API_RUN(BookingsApi::cancelBooking(c, Id::ofInteger(41)))},
      {"markPaid", "PATCH", "/41/mark-paid", R"({"payment_method":"GCash","amount":12.35})", true, false, false,
       booking, "41", "", BOOKINGS_API_RUN(BookingsApi::markPaid(c, Id::ofInteger(41), 12.345, "GCash"))},
      {"markPaid without amount", "PATCH", "/41/mark-paid", R"({"payment_method":"Cash"})", true, false, false,
       booking, "41", "", BOOKINGS_API_RUN(BookingsApi::markPaid(c, Id::ofInteger(41), std::nullopt, "Cash"))},
      {"deleteBooking", "DELETE", "/41", nullptr, true, false, false, Json::object(), "true", "false",
       BOOKINGS_API_RUN(BookingsApi::deleteBooking(c, Id::ofInteger(41)))},
      {"getAvailableSlots", "GET", "/available-slots?date=2025-03-01", nullptr, false, false, false,
       Json{{"slots", Json::array({slot, slot})}}, "2 slots", "0 slots",
       BOOKINGS_API_RUN(BookingsApi::getAvailableSlots(c, QDate(2025, 3, 1)))},
      {"resolveMember", "POST", "/resolve-member", R"({"member_code":"M-1"})", false, true, false,
       Json{{"customer", Json{{"id", 5}, {"name", "Ana"}}}}, "Ana", "",
       BOOKINGS_API_RUN(BookingsApi::resolveMember(c, "  M-1 "))},
      {"searchServicesForBooking", "POST", "/services/search",
       R"({"keyword":"","page":1,"limit":100,"filters":{"status":"Active"}})", false, false, false,
       bookingsApiPage(Json::array({Json{{"id", 3}, {"name", "Massage"}}})), "1 services", "0 services",
       BOOKINGS_API_RUN(BookingsApi::searchServicesForBooking(c))},
      {"getPublicLink", "GET", "/public-link", nullptr, false, false, false,
       Json{{"booking_path", "book/main"}, {"api_key", "k"}}, "https://book.example.test/book/main", "",
       BOOKINGS_API_RUN(BookingsApi::getPublicLink(c))},
      {"getAvailabilities", "GET", "/availabilities", nullptr, false, false, false,
       Json{{"availabilities", Json::array({window})}}, "1 windows", "0 windows",
       BOOKINGS_API_RUN(BookingsApi::getAvailabilities(c))},
      {"createAvailability", "POST", "/availabilities", kBookingsApiWindowText, true, false, false,
       Json{{"availability", window}}, "9", "",
       BOOKINGS_API_RUN(BookingsApi::createAvailability(c, Json::parse(kBookingsApiWindowText)))},
      {"updateAvailability", "PATCH", "/availabilities/9", kBookingsApiWindowText, true, false, false,
       Json{{"availability", window}}, "9", "",
       BOOKINGS_API_RUN(BookingsApi::updateAvailability(c, Id::ofInteger(9), Json::parse(kBookingsApiWindowText)))},
      {"deleteAvailability", "DELETE", "/availabilities/9", nullptr, true, false, false, Json::object(), "true",
       "false", BOOKINGS_API_RUN(BookingsApi::deleteAvailability(c, Id::ofInteger(9)))},
      {"getPolicy", "GET", "/policies", nullptr, false, false, false,
       Json{{"booking_policy", Json{{"no_show_grace_minutes", "20"}}}}, "20 min", "",
       BOOKINGS_API_RUN(BookingsApi::getPolicy(c))},
      {"updatePolicy", "PATCH", "/policies", nullptr, true, false, false,
       Json{{"booking_policy", Json::parse(policyText)}}, "20 min", "",
       [policy](QObject* c) { return bookingsCallEnd(awaitTask(BookingsApi::updatePolicy(c, policy))); }},
  };
}

const QByteArray kBookingsApiPrefix = "/admin/7/bookings";

// The path as recorded (with its query).
QByteArray bookingsSentPath(const RecordedRequest& request) {
  // Puts back together what the server records in two parts, so it can be compared with the
  // table's path.
  return request.query.isEmpty() ? request.path : request.path + "?" + request.query;
}

// Parsing and dumping again removes differences in spacing but keeps the order of the keys. An
// empty body is returned as such and never parsed.
QByteArray bookingsSentText(const RecordedRequest& request) {
  if (request.body.isEmpty()) return QByteArray();
  return QByteArray::fromStdString(request.json().dump());
}

// Takes the expected text through the same parse and dump as the sent one. A null pointer gives an
// empty array, which equals the result for a request without a body.
QByteArray bookingsExpectedText(const char* text) {
  return text ? QByteArray::fromStdString(Json::parse(text).dump()) : QByteArray();
}

}  // namespace

// init() and cleanup() run around each test and each data row, so no reply, login or toast carries
// over from one to the next. The policy record tests use none of that setup; they work on JSON
// alone.
class TstBookingsApi : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    // The server must exist first, as its address goes into the settings. The public site's
    // address is set too, because the public link is built from it and the path in the reply.
    QVERIFY(loadDotEnv(QStringLiteral("ENV=development\nAPI_URL=%1\nPUBLIC_SITE_URL=https://book.example.test/\n")
                           .arg(_server->apiUrl())));
    // Made after the settings are loaded, so it starts with the fake server's address. Store 7
    // then matches the prefix that the expected paths begin with.
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
    _toasts.clear();
    // Collects each message in order. The lambda refers to this object, which is why cleanup()
    // empties the sink before anything else.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _context = std::make_unique<QObject>();
  }
  // Takes things down in the reverse order of init(): the context the calls ran with goes while
  // the login and the server still exist, and the server goes last.
  void cleanup() {
    UserMessages::connectSink({});
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // ---- The policy record ----------------------------------------------------------------------

  void policyFlagsReadOnlyTrue_data() {
    // The value is kept as raw JSON text, so a row can tell the word "TRUE" in quotes from a bare
    // true or the number 1.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("expected");
    QTest::newRow("json true") << QByteArray("true") << true;
    QTest::newRow("TRUE text") << QByteArray(R"("TRUE")") << true;
    QTest::newRow("yes text") << QByteArray(R"("yes")") << false;
    QTest::newRow("one") << QByteArray("1") << false;
    QTest::newRow("json false") << QByteArray("false") << false;
  }
  void policyFlagsReadOnlyTrue() {
    QFETCH(QByteArray, value);
    QFETCH(bool, expected);
    // The two flags have opposite defaults, false and true. For "yes" both must read false, which
    // shows that a present value that is not true does not fall back to the default; only a
    // missing key does.
    const Json json{{"auto_approve_online", Json::parse(value.toStdString())},
                    {"auto_cancel_unapproved", Json::parse(value.toStdString())}};
    const BookingPolicy p = BookingPolicy::fromJson(json);
    QCOMPARE(p.autoApproveOnline, expected);
    QCOMPARE(p.autoCancelUnapproved, expected);
  }

  void policyNumbersFromTheirText_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<qint64>("grace");           // default 15
    QTest::addColumn<qint64>("maxAdvanceDays");  // -1: none
    QTest::newRow("number") << QByteArray("30") << qint64(30) << qint64(30);
    QTest::newRow("text") << QByteArray(R"("30")") << qint64(30) << qint64(30);
    // A number with a fraction is not rounded or cut to 30; it counts as unreadable and takes the
    // default, for a number and for its text alike.
    QTest::newRow("decimal text") << QByteArray(R"("30.5")") << qint64(15) << qint64(-1);
    QTest::newRow("decimal number") << QByteArray("30.5") << qint64(15) << qint64(-1);
    QTest::newRow("empty text") << QByteArray(R"("")") << qint64(15) << qint64(-1);
    QTest::newRow("null") << QByteArray("null") << qint64(15) << qint64(-1);
  }
  void policyNumbersFromTheirText() {
    QFETCH(QByteArray, value);
    QFETCH(qint64, grace);
    QFETCH(qint64, maxAdvanceDays);
    const Json v = Json::parse(value.toStdString());
    // The same value goes under a key with a default and under an optional one, so each row shows
    // both ways of handling a value that cannot be read: 15 for the first, none for the second.
    const BookingPolicy p = BookingPolicy::fromJson(Json{{"no_show_grace_minutes", v}, {"max_advance_days", v}});
    QCOMPARE(p.noShowGraceMinutes, grace);
    QCOMPARE(p.maxAdvanceDays.value_or(-1), maxAdvanceDays);
  }

  // Missing keys take the defaults; a blank text is none, other text is kept with its blanks; the
  // write has all sixteen keys in the server's order.
  void policyDefaultsTextAndWrite() {
    const BookingPolicy empty = BookingPolicy::fromJson(Json::object());
    QCOMPARE(empty, BookingPolicy{});
    // Pins two defaults by value. The comparison above has the record's defaults on both sides and
    // would still hold if one of them changed.
    QVERIFY(empty.autoCancelUnapproved);
    QCOMPARE(empty.customerCancelCutoffHours, 24);
    QVERIFY(!BookingPolicy::fromJson(Json{{"policy_text", "   "}}).policyText);
    // The read keeps the blanks around the text, unlike the policies form, which trims before it
    // sends.
    QCOMPARE(BookingPolicy::fromJson(Json{{"policy_text", " Be on time "}}).policyText.value_or(""),
             QStringLiteral(" Be on time "));
    // The exact text fixes the names and order of the keys, and that a missing limit or text is
    // written as null and not left out.
    QCOMPARE(QByteArray::fromStdString(BookingPolicy{}.toJson().dump()),
             QByteArray(R"({"auto_approve_online":false,"auto_cancel_unapproved":true,)"
                        R"("auto_cancel_before_minutes":0,"min_notice_minutes":0,"max_advance_days":null,)"
                        R"("max_active_per_customer":null,"allow_customer_cancel":false,)"
                        R"("customer_cancel_cutoff_hours":24,"mark_no_show":false,"no_show_grace_minutes":15,)"
                        R"("auto_cancel_unpaid":false,"unpaid_cancel_after_hours":24,"policy_text":null,)"
                        R"("require_email":false,"require_phone":false,"require_notes":false})"));
    // Sets two of the optional fields, so the round trip covers them with a value and not only as
    // null.
    BookingPolicy full;
    full.maxAdvanceDays = 30;
    full.policyText = QStringLiteral("Rules");
    QCOMPARE(BookingPolicy::fromJson(full.toJson()), full);
  }

  // ---- The REST calls -------------------------------------------------------------------------

  // One request each with its verb, path (ids percent-encoded) and body; the reply read; the
  // server's message toasted only by the writes.
  void eachCallSendsItsRequestAndReadsTheReply() {
    // A plain loop, so the first failing check ends the whole test; the call's name in each
    // message tells which row it was.
    for (const BookingsCallCase& call : bookingsCallCases()) {
      const QByteArray path = kBookingsApiPrefix + call.path;
      // Replies are set on the path alone, so the slots' date query is cut off here and checked
      // separately below.
      const QByteArray route = path.split('?').first();
      _server->on(call.method, route).reply(200, Json{{"message", "Saved"}, {"data", call.okData}});
      // Requests and toasts are emptied for each call, so the count of one and the toast list
      // below concern this call only.
      _server->clearRequests();
      _toasts.clear();
      const BookingsCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished && !end.threw, qPrintable(QString(call.name) + ": " + end.error));
      QVERIFY2(end.result == call.okResult, qPrintable(QString(call.name) + ": " + end.result));
      QVERIFY2(_server->requests().size() == 1, call.name);
      const RecordedRequest sent = _server->lastRequest();
      QVERIFY2(sent.method == call.method, call.name);
      QVERIFY2(bookingsSentPath(sent) == path, (QByteArray(call.name) + ": " + bookingsSentPath(sent)).constData());
      // This row has no body text in the table though the call does send a body. The form that a
      // policy is written in is pinned in policyDefaultsTextAndWrite().
      if (QByteArray(call.name) != "updatePolicy")
        QVERIFY2(bookingsSentText(sent) == bookingsExpectedText(call.bodyText),
                 (QByteArray(call.name) + ": " + bookingsSentText(sent)).constData());
      // Comparing the whole list means that a write shows the message exactly once and a read
      // shows nothing, even though the server sends a message with both.
      QVERIFY2(_toasts == (call.successToast ? QStringList{"Saved"} : QStringList()), call.name);
    }
  }

  // A failure toasts the server's message once (the member lookup shows nothing) and fails the
  // call with it.
  void failuresToastAndThrowTheServerMessage() {
    for (const BookingsCallCase& call : bookingsCallCases()) {
      _server->on(call.method, (kBookingsApiPrefix + call.path).split('?').first())
          .reply(404, Json{{"message", "Booking not found"}});
      _toasts.clear();
      // The same calls as in the success test; only the reply has changed.
      const BookingsCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished && end.threw, call.name);
      QVERIFY2(end.error == QStringLiteral("Booking not found"), call.name);
      // The silent call still throws the server's message, so its caller can show it in its own
      // place.
      QVERIFY2(_toasts == (call.silent ? QStringList() : QStringList{"Booking not found"}), call.name);
    }
  }

  // A 401 gives the empty result with the expiry message; the search fails, since no page came
  // back.
  void unauthorizedEndsWithTheEmptyResult() {
    _toasts.clear();
    for (const BookingsCallCase& call : bookingsCallCases()) {
      // Logs in and selects the store again on each turn, so a session ended by the previous 401
      // cannot turn this case into the one without a store.
      _env->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
      _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
      _server->on(call.method, (kBookingsApiPrefix + call.path).split('?').first())
          .reply(401, Json{{"message", "Unauthenticated"}});
      const BookingsCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished, call.name);
      QVERIFY2(end.threw == call.isSearch, call.name);
      // Depending on the call, the empty result is "", "false" or a count of zero such as "0
      // slots".
      if (!call.isSearch) QVERIFY2(end.result == call.emptyResult, qPrintable(QString(call.name) + ": " + end.result));
    }
    QVERIFY(!_toasts.isEmpty());
    // The toasts of all the calls are gathered and the repeats dropped. What is left must be the
    // expiry message alone, so the server's "Unauthenticated" never reaches the user.
    _toasts.removeDuplicates();
    QCOMPARE(_toasts, QStringList{api_messages::kSessionExpired});
  }

  // Without a store nothing goes out: the search fails with "No store selected", the others give
  // their empty result.
  void withoutStoreNothingIsSent() {
    // Cleared once for the whole loop, since no call in it selects a store again.
    _env->auth().clearSelectedStore();
    for (const BookingsCallCase& call : bookingsCallCases()) {
      const BookingsCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished, call.name);
      QVERIFY2(end.threw == call.isSearch, call.name);
      if (call.isSearch) QVERIFY2(end.error == BookingsApi::kNoStoreSelected, call.name);
      else QVERIFY2(end.result == call.emptyResult, call.name);
    }
    // Looks at the server itself, as an empty result alone would not show that no request went
    // out.
    QVERIFY(_server->requests().isEmpty());
    QVERIFY(BookingsApi::_storeId().isEmpty());
  }

  // The create and the payment go out once. An accepted answer without its booking (with an id)
  // fails with its own text, toasted alone (not the server's "ok"); one that never came back
  // fails as "may have been recorded". A status move answered without a booking gives none.
  void createAndPaymentWithoutTheirBooking_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QByteArray>("reply");  // "close": the connection closes instead
    QTest::addColumn<QString>("error");     // "": no failure, no booking
    const QByteArray ok = R"({"message":"ok"})";
    // The booking is there but has no id, so it could not be opened or changed later; this counts
    // as unreadable too.
    const QByteArray noId = R"({"message":"ok","data":{"booking":{"reference":"BK-41"}}})";
    QTest::newRow("create, message only") << "create" << ok << BookingsApi::kCreatedUnreadable;
    QTest::newRow("create, booking without id") << "create" << noId << BookingsApi::kCreatedUnreadable;
    QTest::newRow("create, no answer") << "create" << QByteArray("close") << api_messages::kMayHaveBeenRecorded;
    QTest::newRow("payment, message only") << "pay" << ok << BookingsApi::kPaidUnreadable;
    QTest::newRow("payment, no answer") << "pay" << QByteArray("close") << api_messages::kMayHaveBeenRecorded;
    // A status move gives no error here: the booking exists already, so its absence from the
    // answer leaves an empty result and the server's "ok" is toasted.
    QTest::newRow("approve, message only") << "approve" << ok << QString();
    QTest::newRow("window create, no answer") << "window" << QByteArray("close") << api_messages::kMayHaveBeenRecorded;
  }
  void createAndPaymentWithoutTheirBooking() {
    QFETCH(QString, call);
    QFETCH(QByteArray, reply);
    QFETCH(QString, error);
    // The verb and path for each row's call name. A name that is not in the map would give an
    // empty pair, so new rows need an entry here.
    const QMap<QString, std::pair<QByteArray, QByteArray>> routes{
        {"create", {"POST", kBookingsApiPrefix}},
        {"pay", {"PATCH", kBookingsApiPrefix + "/41/mark-paid"}},
        {"approve", {"PATCH", kBookingsApiPrefix + "/41/approve"}},
        {"window", {"POST", kBookingsApiPrefix + "/availabilities"}}};
    const auto [method, path] = routes.value(call);
    // Closing without a reply leaves the caller unable to tell whether the server acted, which is
    // the case the "may have been recorded" text is for.
    if (reply == "close") _server->on(method, path).closeBeforeReply();
    else _server->on(method, path).reply(201, Json::parse(reply.toStdString()));
    QObject* c = _context.get();
    BookingsCallEnd end;
    if (call == "create") end = bookingsCallEnd(awaitTask(BookingsApi::createBooking(c, Json{{"service_id", 3}})));
    else if (call == "pay") end = bookingsCallEnd(awaitTask(BookingsApi::markPaid(c, Id::ofInteger(41), 150, "Cash")));
    else if (call == "approve") end = bookingsCallEnd(awaitTask(BookingsApi::approveBooking(c, Id::ofInteger(41))));
    else end = bookingsCallEnd(awaitTask(BookingsApi::createAvailability(c, Json::parse(kBookingsApiWindowText))));
    QVERIFY(end.finished);
    QCOMPARE(end.threw, !error.isEmpty());
    QCOMPARE(end.error, error);
    QCOMPARE(end.result, QString());
    // Exactly one request, even when no answer came: sending a create or a payment again could
    // record it twice.
    QCOMPARE(_server->hits(method, path), 1);
    // The full list is compared, so on a failure the server's "ok" must not appear beside the
    // error.
    QCOMPARE(_toasts, error.isEmpty() ? QStringList{"ok"} : QStringList{error});
  }

  // Single records only under their key; slots and windows from their key or a bare list,
  // non-objects and slots without readable times left out.
  void repliesOfOtherShapes() {
    // The record lies directly under "data" instead of under "booking", so it must not be taken
    // for one.
    _server->on("GET", kBookingsApiPrefix + "/41").reply(200, Json{{"data", kBookingsApiRecord}});
    auto bare = awaitTask(BookingsApi::getBookingById(_context.get(), Id::ofInteger(41)));
    // The call succeeds and gives a value, but the optional inside it is empty: no booking, and no
    // error either.
    QVERIFY(bare.finished && !bare.error && bare.value && !*bare.value);

    const Json good{{"starts_at", "2025-03-01T01:00:00Z"}, {"ends_at", "2025-03-01T02:00:00Z"},
                    {"is_available", true}};
    // Has an end time but a start that is no time, so the slot cannot be placed in the day.
    const Json badTime{{"starts_at", "soon"}, {"ends_at", "2025-03-01T02:00:00Z"}, {"is_available", true}};
    _server->on("GET", kBookingsApiPrefix + "/available-slots")
        .reply(200, Json{{"data", Json::array({good, 7, badTime, good})}});
    auto daySlots = awaitTask(BookingsApi::getAvailableSlots(_context.get(), QDate(2025, 3, 1)));
    QVERIFY(daySlots.finished && !daySlots.error && daySlots.value);
    // Of the four entries the 7 and the slot with the bad time are dropped; the two good ones
    // stay, equal as they are, so duplicates are not merged.
    QCOMPARE(daySlots.value->size(), 2);
    QCOMPARE(daySlots.value->first().startsAt, QDateTime(QDate(2025, 3, 1), QTime(1, 0), Qt::UTC));

    _server->on("GET", kBookingsApiPrefix + "/available-slots").reply(200, Json{{"data", Json{{"other", 1}}}});
    _toasts.clear();
    auto none = awaitTask(BookingsApi::getAvailableSlots(_context.get(), QDate(2025, 3, 1)));
    // An object without the slots key is an empty day and not a failure, so nothing is toasted.
    QVERIFY(none.finished && none.value && none.value->isEmpty() && _toasts.isEmpty());

    _server->on("GET", kBookingsApiPrefix + "/availabilities")
        .reply(200, Json{{"data", Json::array({"x", Json{{"id", 2}, {"day_of_week", 3}}})}});
    // The text "x" is dropped, while the window without its times is kept: for windows a missing
    // time is no reason to leave the entry out.
    auto windows = awaitTask(BookingsApi::getAvailabilities(_context.get()));
    QVERIFY(windows.finished && windows.value && windows.value->size() == 1);

    // A link answer without a path is the public site's root.
    _server->on("GET", kBookingsApiPrefix + "/public-link").reply(200, Json{{"data", Json::object()}});
    auto link = awaitTask(BookingsApi::getPublicLink(_context.get()));
    QVERIFY(link.finished && link.value && *link.value);
    QCOMPARE((*link.value)->url, QStringLiteral("https://book.example.test/"));
  }

 private:
  // Declared in the order they are built, so even without cleanup() the context would go before
  // the login, and the server last.
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  QStringList _toasts;
};

TAVORO_TEST_MAIN(TstBookingsApi)
#include "tst_bookings_api.moc"
