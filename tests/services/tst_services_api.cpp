// The services REST calls against the fake server (store 5): the verb, path (ids percent-encoded)
// and body text of each, which toast on success, the result of a 401 and of no store; reading a
// single service, the categories and an upload; and the module's small rules as tables.
#include "screens/admin/services/services_api.h"
#include "screens/admin/services/services_rules.h"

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

// How a call ended; `result` names what came back (see `servicesApiResult`), empty for none.
struct ServicesApiEnd {
  // Checked before anything else is read from the end: a task that never came to its end has
  // neither an error nor a result worth comparing.
  bool finished = false;
  // True when the outcome carried an exception; `error` then holds its message, which the failure
  // tests compare with the server's text or the module's own.
  bool threw = false;
  QString error;
  QString result;
};

// One overload per value type, picked by `servicesApiEnd` at compile time. A missing service and a
// failed call both read as empty, so the tests look at `threw` as well.
QString servicesApiResult(const std::optional<Product>& service) { return service ? service->id.toText() : QString(); }
QString servicesApiResult(const ProductImage& image) { return image.id.toText(); }
// Ids are dumped as JSON, so the integer 3 reads as 3 while a text id would keep its quotes. An
// empty list gets words of its own, which tells "answered with none" apart from a call that gave
// nothing.
QString servicesApiResult(const QList<ServiceCategoryOption>& categories) {
  QStringList ids;
  for (const ServiceCategoryOption& option : categories) ids << QString::fromStdString(option.id.dump());
  return ids.isEmpty() ? QStringLiteral("no categories") : ids.join(QLatin1Char(','));
}
// Reads just the first row, enough to show that the page was parsed. An absent `data` and an empty
// one read alike.
template <typename T>
QString servicesApiResult(const PaginationResponse<T>& page) {
  return page.data && !page.data->isEmpty() ? page.data->first().id.toText() : QStringLiteral("empty page");
}

// Flattens outcomes of different types into one plain struct, so calls that return a service, a
// page, an image or nothing can share one table.
template <typename T>
ServicesApiEnd servicesApiEnd(TaskOutcome<T> outcome) {
  ServicesApiEnd end{outcome.finished, bool(outcome.error), thrownMessage(outcome.error), {}};
  // A void task has no value to name, so "done" marks its normal end; this is what the variant's
  // price change gives. The other branch is not instantiated for void, where there is no value to
  // read.
  if constexpr (std::is_void_v<T>) {
    if (outcome.finished && !outcome.error) end.result = QStringLiteral("done");
  } else {
    // After a failure there is no value, and `result` stays empty.
    if (outcome.value) end.result = servicesApiResult(*outcome.value);
  }
  return end;
}

// The argument text uses the lambda's parameter `c`, so the request is built when the row is run
// and not when the table is made. Each run starts a fresh task.
#define SERVICES_API_RUN(...) [](QObject* c) { return servicesApiEnd(awaitTask(__VA_ARGS__)); }

// The same row serves four tests: success, a refusal, a 401 and no store. Rows are filled by
// position, so a field added in the middle shifts the ones after it in every row.
struct ServicesApiCase {
  const char* name;
  QByteArray method;
  // Holds the encoded form: the id "a/b" has to show up as "a%2Fb", or its slash would split it
  // into two path segments.
  QByteArray path;       // below "/admin/5/services"
  const char* bodyText;  // nullptr: no JSON body (none, or the upload's multipart)
  bool successToast;
  // Goes out as the "data" of the 200 reply, beside a "message"; `okResult` is what the call
  // should read from it.
  Json okData;
  QString okResult;
  // A 401, and no store: a failure (`threw`), or this result.
  bool unauthorizedThrows;
  // Compared only when `unauthorizedThrows` is false, so the rows that throw leave it as {}.
  // `noStoreResult` works the same way.
  QString unauthorizedResult;
  bool noStoreThrows;
  QString noStoreResult;
  std::function<ServicesApiEnd(QObject*)> run;
};

// The 5 has to be the store that `signInStoreAdmin` selects, since the calls take the store from
// the signed-in state and not from an argument.
const QByteArray kServicesApiPrefix = "/admin/5/services";
const Json kServicesApiService{{"id", 41}, {"name", "Haircut"}, {"variant_id", 9}};
// Serves both as the query given to `searchServices` and as the body expected from it, so the row
// shows that the caller's query goes out unchanged. The images text below is used in the same way.
const char* const kServicesApiListText = R"({"keyword":"","page":1,"limit":20,"filters":{"exclude_status":"Archived"}})";
const char* const kServicesApiImagesText = R"({"page":1,"limit":200,"sort_by":"id","order_by":"ASC"})";

// A last page that is also the first: one row gives a total of 1 with both flags false.
Json servicesApiPage(const Json& rows) {
  return Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1}, {"limit", 20},
              {"has_next_page", false}, {"has_previous_page", false}};
}

// In the create row " Haircut " and " 30 min " go out trimmed, and the text of two blanks leaves
// no key at all in the body. The variant row sends 12.346 with its three decimals, unrounded.
std::vector<ServicesApiCase> servicesApiCases() {
  // The answer shape shared by the calls that give back a single service: the record under
  // "product", read as "41".
  const Json one{{"product", kServicesApiService}};
  return {
      {"searchServices", "POST", "/all/search", kServicesApiListText, false,
       servicesApiPage(Json::array({kServicesApiService})), "41", true, {}, true, {},
       SERVICES_API_RUN(ServicesApi::searchServices(c, Json::parse(kServicesApiListText)))},
      {"searchCategoriesLookup", "POST", "/categories/search",
       R"({"keyword":"cut","page":1,"limit":100,"sort_by":"name","order_by":"ASC","filters":{}})", false,
       servicesApiPage(Json::array({Json{{"id", 3}, {"name", "Hair"}}})), "3", false, "no categories", false,
       "no categories", SERVICES_API_RUN(ServicesApi::searchCategoriesLookup(c, QStringLiteral("cut")))},
      {"getServiceById", "GET", "/a%2Fb", nullptr, false, one, "41", false, "", false, "",
       SERVICES_API_RUN(ServicesApi::getServiceById(c, Id::ofText("a/b")))},
      {"patchService", "PATCH", "/a%2Fb", R"({"show_in_counter":false})", false, one, "41", false, "", false, "",
       SERVICES_API_RUN(ServicesApi::patchService(c, Id::ofText("a/b"), Json{{"show_in_counter", false}}))},
      {"patchServiceVariant", "PATCH", "/a%2Fb/variants/v%2F1", R"({"price":12.346})", false, Json::object(), "done",
       false, "done", false, "done",
       SERVICES_API_RUN(ServicesApi::patchServiceVariant(c, Id::ofText("a/b"), Id::ofText("v/1"), 12.346))},
      {"updateServiceStatus", "PATCH", "/a%2Fb/status", R"({"status":"Active"})", false, one, "41", false, "", false,
       "", SERVICES_API_RUN(ServicesApi::updateServiceStatus(c, Id::ofText("a/b"), QStringLiteral("Active")))},
      {"createService", "POST", "", R"({"name":"Haircut","price":150.5,"variant_name":"30 min"})", true, one, "41",
       false, "", false, "",
       SERVICES_API_RUN(ServicesApi::createService(c, QStringLiteral(" Haircut "), 150.5, QStringLiteral("  "),
                                                   QStringLiteral(" 30 min ")))},
      {"uploadServiceImage", "POST", "/a%2Fb/images", nullptr, false, Json{{"image", Json{{"id", 77}}}}, "77", true,
       {}, true, {},
       SERVICES_API_RUN(ServicesApi::uploadServiceImage(c, Id::ofText("a/b"), QByteArray("PNG"), QStringLiteral("cut.png")))},
      {"searchImages", "POST", "/a%2Fb/images/search", kServicesApiImagesText, false,
       servicesApiPage(Json::array({Json{{"id", 77}}})), "77", true, {}, true, {},
       SERVICES_API_RUN(ServicesApi::searchImages(c, Id::ofText("a/b"), Json::parse(kServicesApiImagesText)))},
  };
}

// Parsing and dumping again drops the layout of the literal, so the comparison is with compact
// text as a request carries it. A null text gives an empty body.
QByteArray servicesApiExpected(const char* text) {
  return text ? QByteArray::fromStdString(Json::parse(text).dump()) : QByteArray();
}

}  // namespace

// QTest runs `init` and `cleanup` around each test function and each data row, so no route,
// request or sign-in passes from one to the next.
class TstServicesApi : public QObject {
  Q_OBJECT

 private slots:
  // The order matters: the API base needs the address of a running server, and the sign-in comes
  // after the base points there.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*_env);
    // The test object lives through the whole run, so the toasts of the previous test are dropped
    // before the sink starts adding new ones.
    _toasts.clear();
    // The kind of a message is ignored; the texts are kept in the order they were shown.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _context = std::make_unique<QObject>();
  }
  void cleanup() {
    // The sink holds `this`, so it is cut first, and a message raised while the rest is taken down
    // no longer reaches the list.
    UserMessages::connectSink({});
    // Taken down in the reverse order of `init`: the context the tasks were given goes first and
    // the server last.
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // One request each, with its verb, path and body text in order; the answer read; only the
  // create shows the server's message on success.
  void eachCallSendsItsRequest() {
    for (const ServicesApiCase& call : servicesApiCases()) {
      const QByteArray path = kServicesApiPrefix + call.path;
      // Every reply carries the message "Saved", also for calls that must stay silent, so a toast
      // on the wrong call would show up below.
      _server->on(call.method, path).reply(200, Json{{"message", "Saved"}, {"data", call.okData}});
      // Cleared for each row, so the count of one further down covers this call alone.
      _server->clearRequests();
      _toasts.clear();
      const ServicesApiEnd end = call.run(_context.get());
      QVERIFY2(end.finished && !end.threw, qPrintable(QString(call.name) + ": " + end.error));
      QVERIFY2(end.result == call.okResult, qPrintable(QString(call.name) + ": " + end.result));
      // More than one would mean a retry or an extra read behind the call.
      QVERIFY2(_server->requests().size() == 1, call.name);
      const RecordedRequest sent = _server->lastRequest();
      QVERIFY2(sent.method == call.method, call.name);
      QVERIFY2(sent.path == path, (QByteArray(call.name) + ": " + sent.path).constData());
      // The upload matches neither branch: it has no JSON text and is not a GET. Its body is taken
      // apart in `uploadIsMultipart`.
      if (call.bodyText) QVERIFY2(sent.body == servicesApiExpected(call.bodyText), (QByteArray(call.name) + ": " + sent.body).constData());
      else if (call.method == "GET") QVERIFY2(sent.body.isEmpty(), call.name);
      // The whole list is compared, so a second toast fails the row just as a missing one does.
      QVERIFY2(_toasts == (call.successToast ? QStringList{"Saved"} : QStringList()), call.name);
    }
  }

  // A refusal toasts the server's message and fails the call with it.
  void failuresToastAndThrow() {
    for (const ServicesApiCase& call : servicesApiCases()) {
      _server->on(call.method, kServicesApiPrefix + call.path).reply(422, Json{{"message", "Boom"}});
      _toasts.clear();
      const ServicesApiEnd end = call.run(_context.get());
      QVERIFY2(end.finished && end.threw && end.error == QStringLiteral("Boom"), call.name);
      // Exactly one toast: the message must not be shown once by the request layer and again by
      // the call.
      QVERIFY2(_toasts == QStringList{"Boom"}, call.name);
    }
  }

  // A 401 gives the empty result; the searches and the upload fail, since nothing came back.
  void unauthorizedGivesTheEmptyResult() {
    for (const ServicesApiCase& call : servicesApiCases()) {
      // Without this the next row would run signed out and would no longer test how the call takes
      // a 401.
      signInStoreAdmin(*_env);  // each 401 signs out
      _server->on(call.method, kServicesApiPrefix + call.path).reply(401, Json{{"message", "Unauthenticated"}});
      const ServicesApiEnd end = call.run(_context.get());
      // Checked apart from the result, so a task left hanging after the sign-out is told from one
      // that ended with the wrong answer.
      QVERIFY2(end.finished, call.name);
      QVERIFY2(end.threw == call.unauthorizedThrows, call.name);
      // For example `getServiceById` gives none, read as "", while the variant's price change ends
      // as "done" although the server refused it.
      if (!call.unauthorizedThrows) QVERIFY2(end.result == call.unauthorizedResult, qPrintable(QString(call.name) + ": " + end.result));
    }
  }

  // Without a store nothing goes out: the searches (and the upload) fail with "No store
  // selected", the others give their empty result without a word.
  void withoutStoreNothingIsSent() {
    _env->auth().clearSelectedStore();
    // Makes sure of the starting point: with no base there is no path to send to. If this held a
    // value, the rows below would test something else.
    QVERIFY(!ServicesApi::_base());
    for (const ServicesApiCase& call : servicesApiCases()) {
      const ServicesApiEnd end = call.run(_context.get());
      QVERIFY2(end.finished && end.threw == call.noStoreThrows, call.name);
      // The failure has to be the module's own text; an error from the network would show that a
      // request had been tried.
      if (call.noStoreThrows) QVERIFY2(end.error == ServicesApi::kNoStoreSelected, call.name);
      else QVERIFY2(end.result == call.noStoreResult, qPrintable(QString(call.name) + ": " + end.result));
    }
    QVERIFY(_server->requests().isEmpty());
    // The "No store selected" failures reach the caller only as an exception, unlike a refusal by
    // the server, which is also toasted.
    QVERIFY(_toasts.isEmpty());
  }

  // A single service is the answer's "product", else its "service"; anything else is none for a
  // read. A create answered with anything else was taken by the server: it fails with
  // RecordMissing and its own text, toasted alone.
  void singleServiceReading_data() {
    // `data` is the text of the answer's "data" member; an empty `id` means that no service can be
    // read from it.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("id");
    QTest::newRow("product") << QByteArray(R"({"product":{"id":1}})") << "1";
    QTest::newRow("service") << QByteArray(R"({"service":{"id":2}})") << "2";
    QTest::newRow("product before service") << QByteArray(R"({"service":{"id":2},"product":{"id":1}})") << "1";
    // The record has a proper id, 3, but lies directly in "data" and not under one of the two
    // keys, so it is not taken.
    QTest::newRow("bare service") << QByteArray(R"({"id":3,"name":"Cut"})") << "";
    QTest::newRow("product not an object") << QByteArray(R"({"product":"1"})") << "";
  }
  void singleServiceReading() {
    QFETCH(QByteArray, data);
    QFETCH(QString, id);
    // One answer for both calls, which shows the difference: what is a plain "none" for the read
    // is an error for the create.
    const Json answer{{"message", "Created"}, {"data", Json::parse(data.toStdString())}};
    _server->on("GET", kServicesApiPrefix + "/1").reply(200, answer);
    _server->on("POST", kServicesApiPrefix).reply(200, answer);
    // The path id is always 1, whatever id the row's answer holds; the result comes from the
    // answer.
    const ServicesApiEnd got = servicesApiEnd(awaitTask(ServicesApi::getServiceById(_context.get(), Id::ofInteger(1))));
    QVERIFY(got.finished && !got.threw);
    QCOMPARE(got.result, id);
    const ServicesApiEnd created = servicesApiEnd(awaitTask(
        ServicesApi::createService(_context.get(), QStringLiteral("Cut"), 0, QString(), QString())));
    QVERIFY(created.finished);
    // In the "bare service" row `id` is empty, so the create must throw, while the read above
    // ended without an error on the same data.
    QCOMPARE(created.threw, id.isEmpty());
    QCOMPARE(created.result, id);
    QCOMPARE(created.error, id.isEmpty() ? ServicesApi::kCreatedUnreadable : QString());
    // The list is not cleared between the two calls, so a single entry also proves that the read
    // showed nothing. For unreadable data "Created" must not appear.
    QCOMPARE(_toasts, QStringList{id.isEmpty() ? ServicesApi::kCreatedUnreadable : QStringLiteral("Created")});
    // The price 0 goes out as 0.0, a floating-point number, and the two null texts leave no key.
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"name":"Cut","price":0.0})"));
  }

  // The categories in the server's order: digit texts as integers, other ids as they came, the
  // label trimmed or "Unnamed category"; a page without "data" is no categories.
  void categoriesLookup() {
    _server->on("POST", kServicesApiPrefix + "/categories/search")
        .reply(200, Json{{"data", servicesApiPage(Json::array({Json{{"id", "12"}, {"name", " Hair "}, {"description", "x"}},
                                                                Json{{"id", "ab"}, {"name", nullptr}},
                                                                Json{{"id", 7}, {"name", "  "}}}))}});
    auto got = awaitTask(ServicesApi::searchCategoriesLookup(_context.get()));
    QVERIFY(got.finished && !got.error && got.value);
    const QList<ServiceCategoryOption>& categories = *got.value;
    QCOMPARE(categories.size(), 3);
    // Compared as JSON values, where the number 12 and the text "12" differ, so this fails if the
    // id is left as the server sent it.
    QCOMPARE(categories[0].id, Json(12));
    QCOMPARE(categories[1].id, Json("ab"));
    QCOMPARE(categories[2].id, Json(7));
    QCOMPARE(categories[0].displayLabel(), QStringLiteral("Hair"));
    QCOMPARE(categories[1].displayLabel(), QStringLiteral("Unnamed category"));
    QCOMPARE(categories[2].displayLabel(), QStringLiteral("Unnamed category"));
    // With no keyword given the key is still sent, as an empty text.
    QCOMPARE(_server->lastRequest().json()["keyword"], Json(""));

    Json page = servicesApiPage(Json::array());
    // Drops the rows' key but keeps total, page and the flags, so the answer is still an object
    // that looks like a page.
    page.erase("data");
    _server->on("POST", kServicesApiPrefix + "/categories/search").reply(200, Json{{"data", page}});
    auto empty = awaitTask(ServicesApi::searchCategoriesLookup(_context.get()));
    QVERIFY(empty.finished && !empty.error && empty.value && empty.value->isEmpty());
  }

  // The upload is multipart: the text field "is_thumbnail" "true" and the file in "image"; an
  // answer without "image" fails after the file went out.
  void uploadIsMultipart() {
    const QByteArray path = kServicesApiPrefix + "/41/images";
    _server->on("POST", path).reply(200, Json{{"data", Json{{"image", Json{{"id", 5}, {"url", "/i/5.png"}}}}}});
    // The first byte, 0x89, is not valid UTF-8 on its own, so the content would be changed if it
    // were passed through a text type on the way.
    auto uploaded = awaitTask(ServicesApi::uploadServiceImage(_context.get(), Id::ofInteger(41), QByteArray("\x89PNG-bytes"),
                                                              QStringLiteral("cut.png")));
    QVERIFY(uploaded.finished && !uploaded.error && uploaded.value);
    QCOMPARE(uploaded.value->id.toText(), QStringLiteral("5"));
    const QList<RecordedRequest::Part> parts = _server->lastRequest().multipartParts();
    QCOMPARE(parts.size(), 2);
    bool sawText = false, sawFile = false;
    // Parts are found by name, so their order is free. With exactly two parts and both flags set,
    // there is one of each.
    for (const RecordedRequest::Part& part : parts) {
      if (part.name == QStringLiteral("is_thumbnail")) {
        // A text field must carry no file name, or it would be a file part.
        sawText = part.fileName.isEmpty() && part.body == "true";
      } else if (part.name == QStringLiteral("image")) {
        sawFile = part.fileName == QStringLiteral("cut.png") && part.body == QByteArray("\x89PNG-bytes");
      }
    }
    QVERIFY(sawText && sawFile);

    // The image's record lies directly in "data", so an id is there but the "image" key is not,
    // and the call must fail.
    _server->on("POST", path).reply(200, Json{{"message", "Uploaded"}, {"data", Json{{"id", 5}}}});
    auto broken = awaitTask(ServicesApi::uploadServiceImage(_context.get(), Id::ofInteger(41), QByteArray("x"),
                                                            QStringLiteral("cut.png")));
    QVERIFY(broken.finished && broken.error);
    // Both uploads arrived, once each: the second failed on reading its answer and was not sent
    // again.
    QCOMPARE(_server->hits("POST", path), 2);
  }

  void displayServiceValue_data() {
    // A row cannot leave a QString out, so this flag stands for the missing optional and `value`
    // is ignored when it is false.
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << false << "" << "—";
    QTest::newRow("empty") << true << "" << "—";
    QTest::newRow("blanks") << true << "   " << "—";
    QTest::newRow("word with blanks") << true << "  Cut " << "Cut";
  }
  void displayServiceValue() {
    QFETCH(bool, present);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    // The test slot has the same name as the function, so the namespace is needed to reach the
    // function.
    QCOMPARE(tavoro::displayServiceValue(present ? std::optional<QString>(value) : std::nullopt, QStringLiteral("—")), shown);
  }

  // The list's API filters: the first category whose label matches gives "category_id" (a
  // category without id gives none), then "status" or else "exclude_status" "Archived".
  void apiFilters_data() {
    QTest::addColumn<QString>("category");  // empty: none chosen
    QTest::addColumn<QString>("status");
    QTest::addColumn<QByteArray>("filters");
    QTest::newRow("nothing chosen") << "" << "" << QByteArray(R"({"exclude_status":"Archived"})");
    QTest::newRow("status") << "" << "Archived" << QByteArray(R"({"status":"Archived"})");
    // Both 12 and 13 show as "Hair" once the blank in " Hair" is trimmed; the list order decides
    // for 12.
    QTest::newRow("first match wins") << "Hair" << "" << QByteArray(R"({"category_id":12,"exclude_status":"Archived"})");
    QTest::newRow("unnamed label") << "Unnamed category" << "Active" << QByteArray(R"({"category_id":"ab","status":"Active"})");
    // "Nails" matches a category whose id is null, so "category_id" is left out rather than sent
    // as null.
    QTest::newRow("no id") << "Nails" << "" << QByteArray(R"({"exclude_status":"Archived"})");
    QTest::newRow("unknown label") << "Spa" << "" << QByteArray(R"({"exclude_status":"Archived"})");
  }
  void apiFilters() {
    QFETCH(QString, category);
    QFETCH(QString, status);
    QFETCH(QByteArray, filters);
    const QList<ServiceCategoryOption> categories{ServiceCategoryOption{Json(12), QStringLiteral(" Hair")},
                                                  ServiceCategoryOption{Json(13), QStringLiteral("Hair")},
                                                  ServiceCategoryOption{Json("ab"), std::nullopt},
                                                  ServiceCategoryOption{Json(), QStringLiteral("Nails")}};
    AppFilterValues values;
    // An empty text means nothing chosen, so the key is left unset instead of being set to "".
    if (!category.isEmpty()) values.set(service_rules::kCategoryKey, category);
    if (!status.isEmpty()) values.set(service_rules::kStatusKey, status);
    QCOMPARE(QByteArray::fromStdString(service_rules::servicesApiFilters(values, categories).dump()), filters);
  }

  void tagSplitting() {
    // Five commas cut the text into six pieces; the three that are blank after trimming fall away
    // and the others keep their order.
    QCOMPARE(service_rules::splitServiceTags(QStringLiteral(" hair, ,nails ,, spa,")), (QStringList{"hair", "nails", "spa"}));
    QVERIFY(service_rules::splitServiceTags(QStringLiteral(" , ")).isEmpty());
  }

  // Which status moves are offered: the list by the exact label (an unknown one reads as
  // Draft), the details menu ignoring case (none reads as Draft).
  void statusMovesOffered_data() {
    QTest::addColumn<QString>("current");  // "<none>": absent
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("listEnabled");
    QTest::addColumn<bool>("detailsEnabled");
    QTest::newRow("Active, to Active") << "Active" << int(ProductStatus::active) << false << false;
    QTest::newRow("Active, to Draft") << "Active" << int(ProductStatus::draft) << true << true;
    // The list does not know "active" and takes it for Draft, so a move to Active is offered. The
    // details menu reads it as Active and offers none.
    QTest::newRow("active, to Active") << "active" << int(ProductStatus::active) << true << false;
    QTest::newRow("active, to Draft") << "active" << int(ProductStatus::draft) << false << true;
    // "Pending" is no known label: the list reads it as Draft and refuses the move to Draft, while
    // the details menu sees a text other than "Draft" and allows it.
    QTest::newRow("Pending, to Draft") << "Pending" << int(ProductStatus::draft) << false << true;
    QTest::newRow("Pending, to Active") << "Pending" << int(ProductStatus::active) << true << true;
    QTest::newRow("none, to Draft") << "<none>" << int(ProductStatus::draft) << false << false;
    QTest::newRow("Coming Soon") << "Coming Soon" << int(ProductStatus::comingSoon) << false << false;
  }
  void statusMovesOffered() {
    QFETCH(QString, current);
    QFETCH(int, target);
    QFETCH(bool, listEnabled);
    QFETCH(bool, detailsEnabled);
    // The marker text stands for an absent status, which a QString column cannot hold.
    const std::optional<QString> text = current == QStringLiteral("<none>") ? std::nullopt : std::optional<QString>(current);
    const ProductStatus status(static_cast<ProductStatus::Value>(target));
    QCOMPARE(service_rules::listStatusActionEnabled(text, status), listEnabled);
    QCOMPARE(service_rules::detailsStatusEntryEnabled(text, status), detailsEnabled);
  }

  void initialTab_data() {
    QTest::addColumn<QString>("query");  // "<none>": absent
    QTest::addColumn<int>("tab");
    QTest::newRow("none") << "<none>" << 0;
    QTest::newRow("images") << "images" << 1;
    QTest::newRow("blanks and capitals") << "  IMAGES " << 1;
    QTest::newRow("details") << "details" << 0;
    // Close is not enough: "image" without its last letter opens the first tab, like an unknown
    // word.
    QTest::newRow("other") << "image" << 0;
  }
  void initialTab() {
    QFETCH(QString, query);
    QFETCH(int, tab);
    QCOMPARE(service_rules::serviceDetailsInitialTab(query == QStringLiteral("<none>") ? std::nullopt : std::optional<QString>(query)), tab);
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  // Filled by the sink that `init` connects; tests that make several calls clear it themselves
  // where they compare the toasts of one call.
  QStringList _toasts;
};

TAVORO_TEST_MAIN(TstServicesApi)
#include "tst_services_api.moc"
