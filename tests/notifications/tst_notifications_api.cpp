// The inbox's requests against the fake server: each call's verb, path and exact body, the id as
// one percent-encoded segment, the answers' reading rules, the toasts (the count has none of its
// own, nothing toasts a success), a 401's empty results and a failure's exception, and a page of the
// wrong shape failing as an error rather than an empty inbox.
#include "screens/admin/notifications/notifications_api.h"

#include "app/interceptor/api/api_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

// QTest stores table cells as QVariant, so both optional types are declared as metatypes for
// addColumn and QFETCH. Both must name the exact same type for a column.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// Returns the texts since the last clearHistory, in order. Comparing the whole list therefore also
// proves that no further toast was raised.
QStringList apiToasts() {
  QStringList texts;
  for (const Toaster::Toast& toast : Toaster::history()) texts << toast.message;
  return texts;
}

// The total is the text "41" whatever rows are passed, so a test can tell a total that was read
// from one that was counted. The flags follow from the numbers: page 2 of 3 has both a next and a
// previous page, the default 1 of 1 neither.
Json apiPage(const Json& rows, int page = 1, int lastPage = 1) {
  return Json{{"message", "Fetched"},
              {"data", Json{{"data", rows}, {"total", "41"}, {"page", page}, {"last_page", lastPage}, {"limit", 20},
                            {"has_next_page", page < lastPage}, {"has_previous_page", page > 1}}}};
}

}  // namespace

class TstNotificationsApi : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  // Handed to each call as its first argument; a bare QObject is enough here, no widget is needed.
  std::unique_ptr<QObject> _context;

 private slots:
  // Runs before every test and every data row. The server comes first because its address becomes
  // the API base, and that base is set before the sign-in.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*_env, 7);
    Toaster::receiveUserMessages();
    // Cleared after the sign-in, so a toast raised during the set-up cannot upset the exact toast
    // comparisons.
    Toaster::clearHistory();
    _context = std::make_unique<QObject>();
  }
  // Tears down in the reverse order of init, so the server outlives the context and the session
  // that point at it.
  void cleanup() {
    _context.reset();
    _env.reset();
    _server.reset();
    Toaster::clearHistory();
  }

  // The rows separate three cases that are easy to mix up: a filter without a value, one with an
  // empty value, and one whose value is false.
  void searchBodies_data() {
    QTest::addColumn<qint64>("page");
    QTest::addColumn<std::optional<QString>>("storeId");
    QTest::addColumn<std::optional<bool>>("isRead");
    QTest::addColumn<std::optional<QString>>("category");
    QTest::addColumn<QByteArray>("body");
    // A typed empty optional: std::nullopt itself would not match the column's type. The qint64
    // casts on the page numbers are there for the same reason.
    const std::optional<QString> none;
    // The store id is text in the body even when it looks like a number; a bare 7 would fail the
    // byte-for-byte comparison.
    QTest::newRow("page 2 unread of store 7")
        << qint64(2) << std::optional<QString>("7") << std::optional<bool>(false) << none
        << QByteArray(R"({"page":2,"limit":20,"sort_by":"created_at","order_by":"DESC","filters":{"store_id":"7","is_read":false}})");
    // Without a store the key is absent altogether, neither null nor "".
    QTest::newRow("unread without a store")
        << qint64(1) << none << std::optional<bool>(false) << none
        << QByteArray(R"({"page":1,"limit":20,"sort_by":"created_at","order_by":"DESC","filters":{"is_read":false}})");
    // An isRead without a value adds no key, unlike false, which filters for unread. "filters"
    // itself is still sent, as an empty object.
    QTest::newRow("unfiltered") << qint64(1) << none << std::optional<bool>() << none
                                << QByteArray(R"({"page":1,"limit":20,"sort_by":"created_at","order_by":"DESC","filters":{}})");
    QTest::newRow("empty store id left out")
        << qint64(1) << std::optional<QString>("") << std::optional<bool>() << std::optional<QString>("attention")
        << QByteArray(R"({"page":1,"limit":20,"sort_by":"created_at","order_by":"DESC","filters":{"category":"attention"}})");
    QTest::newRow("all three") << qint64(3) << std::optional<QString>("s-1") << std::optional<bool>(true)
                               << std::optional<QString>("attention")
                               << QByteArray(R"({"page":3,"limit":20,"sort_by":"created_at","order_by":"DESC","filters":{"store_id":"s-1","is_read":true,"category":"attention"}})");
  }
  // The body goes out with its keys in order; the page decodes its notices in the server's order.
  void searchBodies() {
    QFETCH(qint64, page);
    QFETCH(std::optional<QString>, storeId);
    QFETCH(std::optional<bool>, isRead);
    QFETCH(std::optional<QString>, category);
    QFETCH(QByteArray, body);
    // Every row gets this same page 2 of 3, even the rows that ask for page 1 or 3, so the page
    // number checked below can only come from the answer.
    _server->on("POST", "/notifications/search")
        .reply(200, apiPage(Json::array({Json{{"id", 5}, {"title", "B"}}, Json{{"id", "6"}, {"title", "A"}}}), 2, 3));
    auto result = awaitTask(NotificationsApi::search(_context.get(), page, storeId, isRead, category));
    QVERIFY(result.finished && !result.error);
    QCOMPARE(_server->lastRequest().method, QByteArray("POST"));
    QCOMPARE(_server->lastRequest().body, body);
    // Two layers: the outer value says the task delivered a result, the inner one that the result
    // holds a page. A 401 fills the outer and leaves the inner empty.
    QVERIFY(result.value && result.value->has_value());
    const NotificationsApi::Page& answer = **result.value;
    QCOMPARE(answer.data->size(), 2);
    // The second id was sent as the text "6" and is read as a number.
    QCOMPARE((*answer.data)[1].id, qint64(6));
    QCOMPARE(answer.page, qint64(2));
    QCOMPARE(answer.lastPage, qint64(3));
    QCOMPARE(answer.total, qint64(41));
    QVERIFY(apiToasts().isEmpty());
  }

  // A page without its flags, or whose entries are no objects, is a failure with its own toast.
  void unreadablePage_data() {
    QTest::addColumn<QString>("data");
    QTest::newRow("no flags") << R"({"data":[],"total":0,"page":1,"last_page":1,"limit":20})";
    // Text is refused for a flag, although the total may arrive as text, as "41" does in apiPage.
    QTest::newRow("text flag")
        << R"({"data":[],"total":0,"page":1,"last_page":1,"limit":20,"has_next_page":"false","has_previous_page":false})";
    // One bad entry fails the whole page; it is not skipped.
    QTest::newRow("entry not an object")
        << R"({"data":[3],"total":1,"page":1,"last_page":1,"limit":20,"has_next_page":false,"has_previous_page":false})";
    QTest::newRow("data a list") << R"([1,2])";
  }
  void unreadablePage() {
    QFETCH(QString, data);
    // The status is 200, so the failure comes from reading the page, not from the HTTP answer.
    _server->on("POST", "/notifications/search")
        .reply(200, Json{{"data", Json::parse(data.toStdString())}});
    auto result = awaitTask(NotificationsApi::search(_context.get(), 1, QStringLiteral("7"), std::nullopt, std::nullopt));
    QVERIFY(result.finished);
    QCOMPARE(thrownMessage(result.error), NotificationsApi::kUnreadablePage);
    QCOMPARE(apiToasts(), QStringList{NotificationsApi::kUnreadablePage});
  }

  // The count's own body; "total" read from its text form; no toast, whatever the answer.
  void unreadCount() {
    // One row against a total of 41: the count is the total, not the number of rows.
    _server->on("POST", "/notifications/search").reply(200, apiPage(Json::array({Json{{"id", 1}}})));
    auto count = awaitTask(NotificationsApi::unreadCount(_context.get(), QStringLiteral("7")));
    QVERIFY(count.finished && !count.error);
    QCOMPARE(*count.value, qint64(41));
    // Unlike a search, the count sends no sort keys and asks for a single row, since only the
    // total matters.
    QCOMPARE(_server->lastRequest().body,
             QByteArray(R"({"page":1,"limit":1,"filters":{"store_id":"7","is_read":false}})"));

    auto noStore = awaitTask(NotificationsApi::unreadCount(_context.get(), std::nullopt));
    QVERIFY(noStore.finished && !noStore.error);
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"page":1,"limit":1,"filters":{"is_read":false}})"));

    // Registering the same verb and path again replaces the earlier answer, which the steps below
    // rely on. A total that is no number counts as 0, and the missing rows and flags that would
    // fail a search do not matter here.
    _server->on("POST", "/notifications/search").reply(200, Json{{"data", Json{{"total", "many"}}}});
    QCOMPARE(*awaitTask(NotificationsApi::unreadCount(_context.get(), QStringLiteral("7"))).value, qint64(0));

    // A failed count is silent for the user but still throws, so the caller can tell it from a
    // count of 0.
    _server->on("POST", "/notifications/search").reply(500, Json{{"message", "Count failed"}});
    auto failed = awaitTask(NotificationsApi::unreadCount(_context.get(), QStringLiteral("7")));
    QCOMPARE(thrownMessage(failed.error), QStringLiteral("Count failed"));
    // Checked before the 401 below, which does raise a toast.
    QVERIFY(apiToasts().isEmpty());

    // The session's end is announced once by the REST client, whatever the call; the count adds
    // nothing of its own.
    _server->on("POST", "/notifications/search").reply(401, Json{{"message", "Unauthenticated."}});
    auto expired = awaitTask(NotificationsApi::unreadCount(_context.get(), QStringLiteral("7")));
    QVERIFY(expired.finished && !expired.error);
    QCOMPARE(*expired.value, qint64(0));
    QCOMPARE(apiToasts(), QStringList{api_messages::kSessionExpired});
  }

  // The id as one encoded segment; PATCH and DELETE without a body, mark-all with "{}"; no
  // success toast although the server sends a message.
  void singleNotice() {
    // One answer serves all three changes; only mark-all reads "marked_count", here as text.
    const Json done{{"message", "Done"}, {"data", Json{{"marked_count", "3"}}}};
    _server->on("GET", "/notifications/42")
        .reply(200, Json{{"message", "Found"},
                         {"data", Json{{"notification", Json{{"id", 42}, {"title", "Low stock"}, {"is_read", true}}}}}});
    _server->on("PATCH", "/notifications/42/read").reply(200, done);
    _server->on("POST", "/notifications/mark-all-read").reply(200, done);
    _server->on("DELETE", "/notifications/42").reply(200, done);

    auto found = awaitTask(NotificationsApi::getById(_context.get(), 42));
    QVERIFY(found.finished && !found.error);
    QVERIFY(found.value && found.value->has_value());
    QCOMPARE((*found.value)->title, QStringLiteral("Low stock"));
    // Routes are registered without the API prefix, while the recorded target includes it.
    QCOMPARE(_server->lastRequest().target, QByteArray("/api/v1/notifications/42"));

    auto read = awaitTask(NotificationsApi::markAsRead(_context.get(), 42));
    QVERIFY(read.finished && !read.error && *read.value);
    QCOMPARE(_server->lastRequest().method, QByteArray("PATCH"));
    QVERIFY(_server->lastRequest().body.isEmpty());

    auto all = awaitTask(NotificationsApi::markAllAsRead(_context.get()));
    QVERIFY(all.finished && !all.error);
    QCOMPARE(*all.value, qint64(3));
    QCOMPARE(_server->lastRequest().body, QByteArray("{}"));

    auto removed = awaitTask(NotificationsApi::del(_context.get(), 42));
    QVERIFY(removed.finished && !removed.error && *removed.value);
    QCOMPARE(_server->lastRequest().method, QByteArray("DELETE"));
    QVERIFY(_server->lastRequest().body.isEmpty());
    // Four calls, four requests: no call re-reads or retries anything by itself.
    QCOMPARE(_server->requests().size(), 4);
    QVERIFY(apiToasts().isEmpty());
  }

  // An answer without a "notification" object is none, not a failure; "marked_count" missing 0.
  void answersWithoutTheirRecord() {
    _server->on("GET", "/notifications/8").reply(200, Json{{"data", Json{{"notification", nullptr}}}});
    _server->on("GET", "/notifications/9").reply(200, Json{{"data", Json{{"notification", "gone"}}}});
    _server->on("POST", "/notifications/mark-all-read").reply(200, Json{{"data", Json::object()}});
    // Null and text in place of the record both give an empty optional without an error, whereas a
    // misshapen search page throws.
    for (qint64 id : {qint64(8), qint64(9)}) {
      auto found = awaitTask(NotificationsApi::getById(_context.get(), id));
      QVERIFY(found.finished && !found.error);
      QVERIFY(found.value && !found.value->has_value());
    }
    QCOMPARE(*awaitTask(NotificationsApi::markAllAsRead(_context.get())).value, qint64(0));
    QVERIFY(apiToasts().isEmpty());
  }

  // A 401 gives each call's empty result after the one session-expired toast; another failure
  // throws the server's message, which is toasted.
  void failures() {
    for (const char* method : {"GET", "DELETE"})
      _server->on(method, "/notifications/5").reply(401, Json{{"message", "Unauthenticated."}});
    _server->on("PATCH", "/notifications/5/read").reply(401, Json{{"message", "Unauthenticated."}});
    _server->on("POST", "/notifications/search").reply(401, Json{{"message", "Unauthenticated."}});
    auto page = awaitTask(NotificationsApi::search(_context.get(), 1, std::nullopt, std::nullopt, std::nullopt));
    QVERIFY(page.finished && !page.error && !page.value->has_value());
    auto found = awaitTask(NotificationsApi::getById(_context.get(), 5));
    QVERIFY(found.finished && !found.error && !found.value->has_value());
    auto read = awaitTask(NotificationsApi::markAsRead(_context.get(), 5));
    // False stands for the expired session only; other failures throw, as the 500 below shows.
    QVERIFY(read.finished && !read.error && !*read.value);
    auto removed = awaitTask(NotificationsApi::del(_context.get(), 5));
    QVERIFY(removed.finished && !removed.error && !*removed.value);
    // Said once per sign-out: a slow machine may finish the expiry's sign-out between two calls,
    // and the next 401 then says it once more.
    QStringList toasts = apiToasts();
    // Only repeats are removed, so a different message, or none at all, still fails the
    // comparison.
    toasts.removeDuplicates();
    QCOMPARE(toasts, QStringList{api_messages::kSessionExpired});

    // Drops the expiry toasts, so the last comparison sees only what the failed delete raises.
    Toaster::clearHistory();
    _server->on("DELETE", "/notifications/6").reply(500, Json{{"message", "Could not delete"}});
    auto failed = awaitTask(NotificationsApi::del(_context.get(), 6));
    QVERIFY(failed.finished);
    QCOMPARE(thrownMessage(failed.error), QStringLiteral("Could not delete"));
    // The toast carries the same text as the exception, so a caller that also showed the exception
    // would say it twice.
    QCOMPARE(apiToasts(), QStringList{QStringLiteral("Could not delete")});
  }
};

// The Q_OBJECT class is defined in a .cpp, so its generated .moc has to be included after the
// class; without it the meta-object code is missing at link time.
TAVORO_TEST_MAIN(TstNotificationsApi)
#include "tst_notifications_api.moc"
