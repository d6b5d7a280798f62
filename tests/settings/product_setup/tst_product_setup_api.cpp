// The product setup REST calls and controller against the fake server: every kind and
// operation (verb, path, no body where none, reply key or bare data, toasts), the failure rules
// (permanent delete false, archive false after a 401 and thrown otherwise), encoded ids, the
// controller's own toasts and list edits, the default variant type rule and a late answer.
#include "screens/admin/settings/product_setup/product_setup_api.h"
#include "screens/admin/settings/product_setup/product_setup_controller.h"

#include "app/interceptor/api/api_response.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include <QTest>

#include <functional>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Every route registered and every path compared below starts here; unlike the services paths it
// holds no store id.
const QByteArray kSetupBase = "/admin/settings/product-setup";

// The kinds have different record types, so each row hides its template instance behind one
// function type and the tests can loop over them.
struct SetupKindCase {
  const char* piece;     // "/brands"
  // The key under which a reply may wrap the record, as in {"data":{"brand":{...}}}.
  const char* replyKey;  // "brand"
  // Runs one operation and gives the id text of the record it produced ("" for none).
  std::function<TaskOutcome<QString>(QObject*, QString op)> run;
};

// Takes the task by value and moves it into the await, so the coroutine owns it until it ends. An
// exception passes through to the outcome untouched.
template <typename T>
QCoro::Task<QString> setupIdOfRecord(QCoro::Task<T> task) {
  co_return productSetupIdText(co_await std::move(task));
}
// Turns the flag into text, so the operations that give true or false fit the same outcome type as
// those that give a record.
QCoro::Task<QString> setupIdOfFlag(QCoro::Task<bool> task) {
  co_return (co_await std::move(task)) ? QStringLiteral("true") : QStringLiteral("false");
}
// An empty page, or one without "data", gives "" and not an error.
template <typename T>
QCoro::Task<QString> setupIdOfPage(QCoro::Task<PaginationResponse<T>> task) {
  const PaginationResponse<T> page = co_await std::move(task);
  co_return page.data && !page.data->isEmpty() ? productSetupIdText(page.data->first()) : QString();
}

// The operation is picked by its name in `kSetupOps`. The last line takes any name not matched
// above it, so a new operation needs its own line before that one.
template <typename T>
TaskOutcome<QString> setupRunOp(QObject* context, const QString& op) {
  using A = ProductSetupApi;
  // The same id stands in the "/5" tails of `kSetupOps`; changing one without the other sends the
  // calls to routes that nobody set up.
  const QString id = QStringLiteral("5");
  if (op == "search") return awaitTask(setupIdOfPage(A::search<T>(context, "", 1, 20, "DESC", false, std::nullopt)));
  if (op == "create") return awaitTask(setupIdOfRecord(A::create<T>(context, Json{{"name", "N"}})));
  if (op == "update") return awaitTask(setupIdOfRecord(A::update<T>(context, id, Json{{"name", "N"}})));
  if (op == "archive") return awaitTask(setupIdOfFlag(A::archive<T>(context, id)));
  if (op == "restore") return awaitTask(setupIdOfRecord(A::restore<T>(context, id)));
  return awaitTask(setupIdOfFlag(A::permanentlyDelete<T>(context, id)));
}

// Built once and kept, so references to a row stay valid and the data-driven test can pass a row's
// index instead of the row.
const QList<SetupKindCase>& setupKindCases() {
  static const QList<SetupKindCase> cases{
      {"/brands", "brand", setupRunOp<Brand>},
      {"/categories", "category", setupRunOp<Category>},
      {"/variant-types", "variant_type", setupRunOp<VariantType>},
      {"/units", "unit", setupRunOp<Unit>},
      {"/unit-conversions", "unit_conversion", setupRunOp<UnitConversion>},
  };
  return cases;
}

// What one operation looks like on the wire, the same for all five kinds; the full path is the
// base, the kind's piece and this tail.
struct SetupOpCase {
  const char* op;
  QByteArray method;
  QByteArray tail;  // after the kind's piece
  bool sendsBody;
  bool toastsSuccess;
};

// Archive and permanent delete share the verb DELETE and differ only in "/hard", so the path check
// is what keeps them apart.
const SetupOpCase kSetupOps[] = {
    {"search", "POST", "/search", true, false},  {"create", "POST", "", true, true},
    {"update", "PUT", "/5", true, true},         {"archive", "DELETE", "/5", false, true},
    {"restore", "PATCH", "/5/restore", false, true}, {"permanentlyDelete", "DELETE", "/5/hard", false, true},
};

// Gives the bare page, which the callers wrap in "data" themselves. A negative total means the
// number of items: two items give a total of 2.
Json setupPageOf(const Json& items, int page = 1, int lastPage = 1, int total = -1) {
  return Json{{"data", items},       {"total", total < 0 ? int(items.size()) : total},
              {"page", page},        {"last_page", lastPage},
              {"limit", 20},         {"has_next_page", page < lastPage},
              {"has_previous_page", page > 1}};
}

QString setupErrorOf(const TaskOutcome<QString>& outcome) {
  return thrownMessage(outcome.error);
}

}  // namespace

// Each test gets its own server and toast list through `init`; the controller tests make their own
// controller, so no list state carries over.
class TstProductSetupApi : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  QStringList _toasts;

  // Without a tail this is the kind's collection, the route of a create.
  QByteArray path(const char* piece, const QByteArray& tail = {}) { return kSetupBase + piece + tail; }

 private slots:
  void init() {
    // The server comes first, since the API base is taken from its address and the environment is
    // made after that base is set.
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    // The object is shared by all the tests of the run, so old toasts are removed by hand.
    _toasts.clear();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _context = std::make_unique<QObject>();
  }
  void cleanup() {
    // Disconnected before the rest goes, since the sink writes to this object's list.
    UserMessages::connectSink({});
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // Every kind × operation: verb, path, a body only where one belongs, the record read from the
  // kind's key and from bare data alike, and the success toast on all but the search.
  void everyKindAndOperation() {
    for (const SetupKindCase& kind : setupKindCases()) {
      for (const SetupOpCase& op : kSetupOps) {
        // With five kinds and six operations this makes sixty runs. For the search the flag
        // changes nothing, as a page has no kind's key.
        for (const bool keyed : {true, false}) {
          const QByteArray route = path(kind.piece, op.tail);
          const Json record{{"id", 5}, {"name", "N"}};
          // `keyed` decides between {"brand":{"id":5,...}} and the record itself; both must give
          // "5".
          const Json data = QByteArray(op.op) == "search" ? setupPageOf(Json::array({record}))
                            : keyed                       ? Json{{kind.replyKey, record}}
                                                          : record;
          _server->on(op.method, route).reply(200, Json{{"message", "Done"}, {"data", data}});
          // Without this the count of one request below would hold for the first run only.
          _server->clearRequests();
          _toasts.clear();
          const QString label = QStringLiteral("%1 %2 keyed=%3").arg(kind.piece, op.op).arg(keyed);
          const TaskOutcome<QString> outcome = kind.run(_context.get(), op.op);
          QVERIFY2(outcome.finished && !outcome.error, qPrintable(label + " " + setupErrorOf(outcome)));
          // These two give a flag instead of a record, so the record in the reply is not looked
          // at.
          const QString expected = QByteArray(op.op) == "archive" || QByteArray(op.op) == "permanentlyDelete"
                                       ? QStringLiteral("true")
                                       : QStringLiteral("5");
          QVERIFY2(*outcome.value == expected, qPrintable(label + " gave " + *outcome.value));
          QCOMPARE(_server->requests().size(), 1);
          const RecordedRequest sent = _server->lastRequest();
          QVERIFY2(sent.method == op.method && sent.path == route, qPrintable(label + " " + sent.path));
          // Unequal means in order: with `sendsBody` true the body must not be empty, and with
          // false it must be.
          QVERIFY2(op.sendsBody != sent.body.isEmpty(), qPrintable(label + " body " + sent.body));
          // All replies carry "Done", so the search proves that it stays silent even when there is
          // a message to show.
          QVERIFY2(_toasts == (op.toastsSuccess ? QStringList{"Done"} : QStringList()),
                   qPrintable(label + ": " + _toasts.join("|")));
        }
      }
    }
  }

  void threePatchActionsWithoutBody() {
    using A = ProductSetupApi;
    // The call sits in a function, so it starts inside the loop, after its route has been set up.
    struct Case { QByteArray route; const char* key; std::function<TaskOutcome<QString>()> run; };
    QObject* c = _context.get();
    const Case cases[] = {
        {path("/variant-types", "/5/set-default"), "variant_type",
         [c] { return awaitTask(setupIdOfRecord(A::setVariantTypeAsDefault(c, "5"))); }},
        {path("/unit-conversions", "/5/apply-to-all"), "unit_conversion",
         [c] { return awaitTask(setupIdOfRecord(A::applyUnitConversionToAll(c, "5"))); }},
        {path("/unit-conversions", "/5/remove-from-all"), "unit_conversion",
         [c] { return awaitTask(setupIdOfRecord(A::removeUnitConversionFromAll(c, "5"))); }},
    };
    for (const Case& one : cases) {
      _server->on("PATCH", one.route).reply(200, Json{{"data", Json{{one.key, Json{{"id", 5}}}}}});
      _server->clearRequests();
      const auto outcome = one.run();
      // Comparing the optional itself means a missing value simply fails the check instead of
      // being dereferenced.
      QVERIFY2(!outcome.error && outcome.value == QStringLiteral("5"), one.route.constData());
      QVERIFY(_server->lastRequest().body.isEmpty());
    }
  }

  // Permanent delete gives false on any failure; archive gives false after a 401 and throws on
  // other failures; record calls fail after a 401 and on data that is not an object; an id goes
  // into the path encoded.
  void failureRules() {
    using A = ProductSetupApi;
    QObject* c = _context.get();
    // Even a server error ends as a plain false; the toast is then the only place where the reason
    // "Broken" can be seen.
    _server->on("DELETE", path("/brands", "/5/hard")).reply(500, Json{{"message", "Broken"}});
    auto hard = awaitTask(setupIdOfFlag(A::permanentlyDelete<Brand>(c, "5")));
    QVERIFY(!hard.error && hard.value == QStringLiteral("false"));
    QCOMPARE(_toasts, QStringList{"Broken"});

    // An expired sign-in counts as "not archived", so the caller gets false and no exception to
    // handle.
    _server->on("DELETE", path("/units", "/5")).reply(401, Json{{"message", "Unauthenticated"}});
    auto expired = awaitTask(setupIdOfFlag(A::archive<Unit>(c, "5")));
    QVERIFY(!expired.error && expired.value == QStringLiteral("false"));
    // Setting the same verb and path again replaces the reply, so the next archive gets the 422
    // and must throw.
    _server->on("DELETE", path("/units", "/5")).reply(422, Json{{"message", "In use"}});
    QCOMPARE(setupErrorOf(awaitTask(setupIdOfFlag(A::archive<Unit>(c, "5")))), QStringLiteral("In use"));

    // A record call has no value that could stand for "nothing came back", so the same 401 that
    // gives an archive false is an error here. The search below follows suit.
    _server->on("PATCH", path("/units", "/5/restore")).reply(401, Json{{"message", "Unauthenticated"}});
    QVERIFY(awaitTask(setupIdOfRecord(A::restore<Unit>(c, "5"))).error);
    _server->on("POST", path("/units", "/search")).reply(401, Json{{"message", "Unauthenticated"}});
    QVERIFY(awaitTask(setupIdOfPage(A::searchUnits(c, "kg", 1))).error);
    // The status is a success, but an empty array cannot be read as a record, so the create still
    // fails.
    _server->on("POST", path("/units")).reply(200, Json{{"data", Json::array()}});
    QVERIFY(awaitTask(setupIdOfRecord(A::create<Unit>(c, Json::object()))).error);

    // The id "a/b c" must arrive as one segment: the slash as %2F and the blank as %20. A raw
    // slash would name a different route.
    _server->on("PUT", path("/brands", "/a%2Fb%20c")).reply(200, Json{{"data", Json{{"brand", Json{{"id", 1}}}}}});
    QVERIFY(!awaitTask(setupIdOfRecord(A::update<Brand>(c, "a/b c", Json::object()))).error);
    QCOMPARE(_server->hits("PUT", path("/brands", "/a%2Fb%20c")), 1);
  }

  // A create whose success holds no record with an id fails with its own message, toasted, for
  // every kind; the form never takes it for a created record.
  void createWithoutItsRecordFails_data() {
    // The kind travels as an index into `setupKindCases`, which spares the row from holding a
    // function.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("reply");
    for (int kind = 0; kind < setupKindCases().size(); ++kind) {
      const SetupKindCase& c = setupKindCases().at(kind);
      const std::string key(c.replyKey);
      // Each of the five kinds gets three replies, fifteen rows in all: no "data", a null under
      // the kind's key, and a record with a name but no id.
      QTest::addRow("%s message only", c.replyKey) << kind << QByteArray(R"({"message":"ok"})");
      QTest::addRow("%s null record", c.replyKey)
          << kind << QByteArray::fromStdString(Json{{"data", Json{{key, nullptr}}}}.dump());
      QTest::addRow("%s record without id", c.replyKey)
          << kind << QByteArray::fromStdString(Json{{"data", Json{{key, Json{{"name", "N"}}}}}}.dump());
    }
  }
  void createWithoutItsRecordFails() {
    QFETCH(int, kind);
    QFETCH(QByteArray, reply);
    const SetupKindCase& c = setupKindCases().at(kind);
    // The 201 is a success, so the failure can come only from what the reply holds.
    _server->on("POST", path(c.piece)).reply(201, Json::parse(reply.toStdString()));
    const TaskOutcome<QString> created = c.run(_context.get(), QStringLiteral("create"));
    QVERIFY(created.finished && created.error);
    QCOMPARE(setupErrorOf(created), ProductSetupApi::kNoRecordReturned);
    QVERIFY(!_toasts.isEmpty());
    // Only the last toast is fixed, which leaves room for the server's own message before it.
    QCOMPARE(_toasts.last(), ProductSetupApi::kNoRecordReturned);
  }

  // The unit search's defaults: page size 20, active records, newest first.
  void searchUnitsDefaults() {
    _server->on("POST", path("/units", "/search")).reply(200, Json{{"data", setupPageOf(Json::array())}});
    // Just the keyword and the page are given; the other values in the expected body are the
    // call's defaults.
    QVERIFY(!awaitTask(setupIdOfPage(ProductSetupApi::searchUnits(_context.get(), "kg", 1))).error);
    // Compared as raw text, so the order of the keys and the form of the numbers count too.
    QCOMPARE(QString::fromUtf8(_server->lastRequest().body),
             QStringLiteral(R"({"keyword":"kg","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC",)"
                            R"("filters":{"is_deleted":false}})"));
  }

  // The controller's actions: each kind's own toasts beside the server's, rows leaving the list,
  // and false results without a throw where the rules say so.
  void controllerActions() {
    ProductSetupController controller;
    QObject* c = _context.get();
    _server->on("POST", path("/categories", "/search"))
        .reply(200, Json{{"data", setupPageOf(Json::array({Json{{"id", 1}}, Json{{"id", 2}}}))}});
    // The true asks for archived rows, the only ones for which restore and permanent delete make
    // sense; the body is checked for it below.
    QVERIFY(awaitTask(controller.loadCategories(c, true)).finished);
    QCOMPARE(controller.categories().size(), 2);
    QCOMPARE(QString::fromUtf8(_server->lastRequest().body).contains(R"("is_deleted":true)"), true);

    _server->on("PATCH", path("/categories", "/1/restore")).reply(200, Json{{"message", "OK"}, {"data", Json{{"id", 1}}}});
    _toasts.clear();
    QCOMPARE(awaitTask(controller.restoreCategory(c, "1")).value, std::optional<bool>(true));
    // The server's message comes first and the controller's own after it; both are expected.
    QCOMPARE(_toasts, (QStringList{"OK", "Category restored"}));
    QCOMPARE(controller.categories().size(), 1);
    // The server would still answer a search with two rows, so a total of 1 shows that the list
    // was edited in place and not loaded again.
    QCOMPARE(controller.categoriesList().total(), 1);

    _server->on("PATCH", path("/categories", "/2/restore")).reply(500, Json{{"message", "No"}});
    _toasts.clear();
    // The failure is swallowed into false, and the two toasts tell the user about it.
    QCOMPARE(awaitTask(controller.restoreCategory(c, "2")).value, std::optional<bool>(false));
    QCOMPARE(_toasts, (QStringList{"No", "Failed to restore category"}));

    _server->on("DELETE", path("/categories", "/2/hard")).reply(200, Json{{"message", "Gone"}});
    _toasts.clear();
    QCOMPARE(awaitTask(controller.permanentlyDeleteCategory(c, "2")).value, std::optional<bool>(true));
    QCOMPARE(_toasts, (QStringList{"Gone", "Category deleted permanently"}));
    QVERIFY(controller.categories().isEmpty());
    // The total follows the rows: 2 after the load, 1 after the restore, 0 now.
    QCOMPARE(controller.categoriesList().total(), 0);

    _server->on("POST", path("/brands", "/search"))
        .reply(200, Json{{"data", setupPageOf(Json::array({Json{{"id", 7}}}))}});
    QVERIFY(awaitTask(controller.loadBrands(c)).finished);
    // The route is "/7" without "/hard": `deleteBrand` archives. A 401 gives false and the row
    // must stay.
    _server->on("DELETE", path("/brands", "/7")).reply(401, Json{{"message", "Unauthenticated"}});
    QCOMPARE(awaitTask(controller.deleteBrand(c, "7")).value, std::optional<bool>(false));
    QCOMPARE(controller.brands().size(), 1);
    _server->on("DELETE", path("/brands", "/7")).reply(409, Json{{"message", "In use"}});
    // Any other refusal reaches the caller as an exception, unlike the restore above, and again
    // leaves the row in place.
    QVERIFY(awaitTask(controller.deleteBrand(c, "7")).error);
    QCOMPARE(controller.brands().size(), 1);
    _server->on("DELETE", path("/brands", "/7")).reply(200, Json{{"message", "Archived"}});
    QCOMPARE(awaitTask(controller.deleteBrand(c, "7")).value, std::optional<bool>(true));
    QVERIFY(controller.brands().isEmpty());
    QCOMPARE(controller.brandsList().total(), 0);

    // No conversions were loaded here, so the action has to work, and report its failure, with an
    // empty list.
    _server->on("PATCH", path("/unit-conversions", "/3/apply-to-all")).reply(500, Json{{"message", "No"}});
    _toasts.clear();
    QCOMPARE(awaitTask(controller.applyUnitConversionToAll(c, "3")).value, std::optional<bool>(false));
    QCOMPARE(_toasts, (QStringList{"No", "Failed to apply to all variants"}));
  }

  // Set as default: the new default replaces its row and the old default loses its mark, with
  // no reload; an edited non-default row is replaced alone; an unknown id changes nothing.
  void defaultVariantTypeRule() {
    ProductSetupController controller;
    QObject* c = _context.get();
    // Two rows start out as default, 1 and 3, so the test shows that every old mark is cleared and
    // not just the first one found.
    _server->on("POST", path("/variant-types", "/search"))
        .reply(200, Json{{"data", setupPageOf(Json::array({Json{{"id", 1}, {"name", "Size"}, {"is_default", true}},
                                                          Json{{"id", 2}, {"name", "Colour"}},
                                                          Json{{"id", 3}, {"name", "Old"}, {"is_default", true}}}))}});
    QVERIFY(awaitTask(controller.loadVariantTypes(c)).finished);
    _server->on("PATCH", path("/variant-types", "/2/set-default"))
        .reply(200, Json{{"message", "Set"}, {"data", Json{{"variant_type", Json{{"id", 2}, {"name", "Colour"}, {"is_default", true}}}}}});
    _server->clearRequests();
    _toasts.clear();
    QCOMPARE(awaitTask(controller.setVariantTypeAsDefault(c, "2")).value, std::optional<bool>(true));
    // The single request is the PATCH itself; a reload of the list would make it two.
    QCOMPARE(_server->requests().size(), 1);
    QVERIFY(_server->lastRequest().body.isEmpty());
    QCOMPARE(_toasts, (QStringList{"Set", "Default variant type updated"}));
    const QList<VariantType>& rows = controller.variantTypes();
    QCOMPARE(rows.size(), 3);
    QVERIFY(!rows.at(0).isDefault && rows.at(1).isDefault && !rows.at(2).isDefault);
    // Only the mark of the old default changes; its name and place stay as they were loaded.
    QCOMPARE(rows.at(0).name, std::optional<QString>(QStringLiteral("Size")));

    // The new record has no "is_default" and so counts as not default; row 2 must keep its mark.
    controller.replaceVariantType(VariantType::fromJson(Json{{"id", 1}, {"name", "Sizes"}}));
    QCOMPARE(controller.variantTypes().at(0).name, std::optional<QString>(QStringLiteral("Sizes")));
    QVERIFY(controller.variantTypes().at(1).isDefault);
    // Id 9 is not in the list, so nothing is added, and its default mark must not take the one on
    // row 2 either.
    controller.replaceVariantType(VariantType::fromJson(Json{{"id", 9}, {"is_default", true}}));
    QCOMPARE(controller.variantTypes().size(), 3);
    QVERIFY(controller.variantTypes().at(1).isDefault);

    _server->on("PATCH", path("/variant-types", "/1/set-default")).reply(500, Json{{"message", "No"}});
    _toasts.clear();
    // The row is there, but the server refused, so the answer is false and the failure is toasted
    // twice over, once in each side's words.
    QCOMPARE(awaitTask(controller.setVariantTypeAsDefault(c, "1")).value, std::optional<bool>(false));
    QCOMPARE(_toasts, (QStringList{"No", "Failed to update default variant type"}));
  }

  // Two overlapping loads of one list: the older answer, arriving last, is dropped.
  void lateAnswerDropped() {
    ProductSetupController controller;
    QObject* c = _context.get();
    // The two routes differ only in the filter of the body they match, which lets the first search
    // be slow and the second quick on the same path.
    _server->on("POST", path("/units", "/search"), Json{{"filters", Json{{"is_deleted", false}}}})
        .reply(200, Json{{"data", setupPageOf(Json::array({Json{{"id", 1}}}))}})
        .delay(std::chrono::milliseconds(300));
    _server->on("POST", path("/units", "/search"), Json{{"filters", Json{{"is_deleted", true}}}})
        .reply(200, Json{{"data", setupPageOf(Json::array({Json{{"id", 2}}, Json{{"id", 3}}}))}});
    // Declared before the runner that fills it, so it is still there for as long as the runner may
    // write to it.
    TaskOutcome<void> older;
    auto olderRunner = captureTask(controller.loadUnits(c, false), &older);
    // Waits until the first search has really gone out; without this the order of the two requests
    // would be left to chance.
    QVERIFY(_server->waitForRequests(1));
    QVERIFY(awaitTask(controller.loadUnits(c, true)).finished);
    // Keeps the event loop going until the slow answer has come in, since the checks below mean
    // nothing before that.
    QTRY_VERIFY(older.finished);
    // The newer answer had two rows and the older one had one, so a size of 1 would mean that the
    // late answer had won.
    QCOMPARE(controller.units().size(), 2);
    QCOMPARE(controller.unitsList().total(), 2);
    // The dropped answer must not leave the list marked as loading.
    QVERIFY(!controller.unitsLoading());
  }

  // The list's sort and archived filter reach the kind's search body.
  void listSortReachesTheRequest() {
    ProductSetupController controller;
    _server->on("POST", path("/units", "/search")).reply(200, Json{{"data", setupPageOf(Json::array())}});
    QVERIFY(awaitTask(controller.loadUnits(_context.get(), true)).finished);
    // The sort starts a search of its own. It is not told about archived rows, so the true filter
    // in the body shows that the list kept the mode of the load before.
    QVERIFY(awaitTask(controller.unitsList().applySort(_context.get(), QStringLiteral("name"), true)).finished);
    QCOMPARE(QString::fromUtf8(_server->lastRequest().body),
             QStringLiteral(R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC",)"
                            R"("filters":{"is_deleted":true}})"));
  }

  // A blank id never goes out as a path ("/brands/" would name the whole collection): the record
  // calls and the archive fail without a toast of their own, the permanent delete answers false.
  void blankIdsSendNothing() {
    using A = ProductSetupApi;
    QObject* c = _context.get();
    // The calls below take turns with this blank and a null text, as both must count as no id.
    const QString blank = QStringLiteral(" ");
    const TaskOutcome<Brand> updated = awaitTask(A::update<Brand>(c, blank, Json{{"name", "N"}}));
    const TaskOutcome<bool> archived = awaitTask(A::archive<Category>(c, QString()));
    const TaskOutcome<Unit> restored = awaitTask(A::restore<Unit>(c, blank));
    const TaskOutcome<VariantType> madeDefault = awaitTask(A::setVariantTypeAsDefault(c, QString()));
    const TaskOutcome<UnitConversion> applied = awaitTask(A::applyUnitConversionToAll(c, blank));
    // The outcomes have different types, but their errors do not, so one loop can check the five
    // of them.
    for (const std::exception_ptr& error :
         {updated.error, archived.error, restored.error, madeDefault.error, applied.error}) {
      QVERIFY(error);
      QCOMPARE(thrownMessage(error), QStringLiteral("No record selected"));
    }
    const TaskOutcome<bool> deleted = awaitTask(A::permanentlyDelete<UnitConversion>(c, blank));
    // The value must be present and false: an outcome without a value would mean that the call had
    // not answered at all.
    QVERIFY(deleted.finished && !deleted.error && deleted.value && !*deleted.value);
    QVERIFY(_toasts.isEmpty());
    QVERIFY(_server->requests().isEmpty());
  }

  // Show-archived reloads only the named tab in the new mode; reset loads nothing.
  void toggleShowArchived() {
    ProductSetupController controller;
    _server->on("POST", path("/unit-conversions", "/search")).reply(200, Json{{"data", setupPageOf(Json::array())}});
    // Tab 4 is the unit conversions, the one kind with a route here. The reload is not handed back
    // to wait for, hence the wait on the server.
    controller.toggleShowArchived(_context.get(), 4);
    QVERIFY(controller.showArchived());
    QVERIFY(_server->waitForRequests(1));
    QCOMPARE(_server->requests().size(), 1);
    // The whole filter object is compared, so an extra key in it would fail the test.
    QVERIFY(_server->lastRequest().json()["filters"] == Json({{"is_deleted", true}}));
    _server->clearRequests();
    controller.resetShowArchived();
    QVERIFY(!controller.showArchived());
    // Gives a stray request the time to arrive; checking at once would pass even if the reset had
    // started one.
    QTest::qWait(50);
    QVERIFY(_server->requests().isEmpty());
  }
};

TAVORO_TEST_MAIN(TstProductSetupApi)
#include "tst_product_setup_api.moc"
