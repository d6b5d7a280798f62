// A store's services as the built demo server answers the client's own ServicesApi: the seeded
// list with the list's default filters (no archived service), status, keyword, category and sort;
// the categories; a new service on top of the list; one-key changes, the variant's price and the
// status, with the refused ones; a picture upload that becomes the thumbnail and is served back;
// and the bookings' service search reading the same records.
#include <QtTest>

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "demo_client_session.h"
#include "demo_server_process.h"
#include "screens/admin/services/services_api.h"
#include "screens/admin/services/services_rules.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The list body as the services list sends it: sort keys only when sorted.
Json serviceDemoBody(const Json& filters, const QString& keyword = {}, const QString& sortBy = {},
                     const QString& orderBy = QStringLiteral("ASC"), int page = 1, int limit = 20) {
  // Keyword, page and limit go out in every body, an empty keyword included, so a case without a
  // search word still sends "keyword": "".
  Json body{{"keyword", keyword.toStdString()}, {"page", page}, {"limit", limit}};
  // The order travels only together with a sort key. A caller that leaves sortBy empty gets
  // neither key, whatever orderBy holds, and the server falls back to its own order, newest first.
  if (!sortBy.isEmpty()) {
    body["sort_by"] = sortBy.toStdString();
    body["order_by"] = orderBy.toStdString();
  }
  // A null Json and an empty object both count as empty here, so "filters" is then left out of the
  // body instead of being sent as an empty value.
  if (!filters.empty()) body["filters"] = filters;
  return body;
}

// Names in the order the server sent them, which is what the order checks compare. A page without
// data gives an empty list. A service without a name adds an empty string, so the list keeps one
// entry per row.
QStringList serviceDemoNames(const PaginationResponse<Product>& page) {
  QStringList names;
  for (const Product& service : page.data.value_or(QList<Product>{})) names << service.name.value_or(QString());
  return names;
}

// Returns the first service of that name, or null when the page has no data or no match. The
// pointer leads into the page's own list, so the page must be a named object that outlives it, not
// the temporary a search returns.
const Product* serviceDemoNamed(const PaginationResponse<Product>& page, const QString& name) {
  if (!page.data) return nullptr;
  for (const Product& service : *page.data) {
    if (service.name == name) return &service;
  }
  return nullptr;
}

// A small one-colour picture, encoded to PNG in memory through a QBuffer that writes into the
// returned array. The upload test keeps these bytes to compare them with what the server sends
// back.
QByteArray serviceDemoPng(const QColor& colour) {
  QImage image(24, 16, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// GET of an image address without the session, as the picture loader fetches it: status and bytes.
std::pair<int, QByteArray> serviceDemoFetch(const QString& address) {
  // A manager of its own shares no cookies or headers with the signed-in client, so a 200 here
  // means that the address alone is enough.
  QNetworkAccessManager network;
  QNetworkReply* reply = network.get(QNetworkRequest(QUrl(address)));
  QEventLoop loop;
  // Ends the wait after ten seconds if the reply does not finish. No status attribute is there
  // when no answer came, and toInt() then gives 0, so a silent server fails the callers' status
  // checks instead of hanging the run. The loop is the timer's receiver, so the timer dies with
  // it.
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // The body is read for error answers too. It must be copied out before the return, because the
  // reply is a child of the local manager and goes with it at the latest.
  const QByteArray bytes = reply->readAll();
  reply->deleteLater();
  return {status, bytes};
}

}  // namespace

// The slots share one server and its records, and Qt Test runs them in the order they are
// declared. The checks of the seeded list must therefore stay ahead of the slots that create and
// change services: after createdServiceListed the default list would have eleven names, not nine.
// A new slot that changes seeded records belongs below them.
class DemoServerServicesTest : public QObject {
  Q_OBJECT

 private:
  // Declared before _env, so it is destroyed after it and the client's environment does not
  // outlive its server.
  DemoServerProcess _server;
  std::unique_ptr<AuthTestEnv> _env;
  QObject _context;
  // Filled by the client set up in initTestCase and emptied by init() before every test function
  // and data row, so a check on it speaks of the current row alone.
  QStringList _toasts;
  // Loaded once in initTestCase. The list cases hand these to the filter rules, since their rows
  // name a category by its label while the server is asked by id.
  QList<ServiceCategoryOption> _categories;

  // The message of a failed call, or an empty string when nothing was thrown. Comparing the result
  // with QString() thus asserts success, as priceAndStatus does for the accepted price.
  template <typename T>
  static QString thrownBy(TaskOutcome<T> outcome) {
    return outcome.error ? thrownMessage(outcome.error) : QString();
  }

  // A page of services; an empty page when the call failed (the failure is in the toasts).
  PaginationResponse<Product> search(const Json& body) {
    auto outcome = awaitTask(ServicesApi::searchServices(&_context, body));
    return outcome.value ? *outcome.value : PaginationResponse<Product>{};
  }

  // Two optionals are folded into one: the outer is empty when the call failed, the inner when it
  // answered without a service. Both come back as nullopt, so callers that need the reason use
  // thrownBy on the call itself.
  std::optional<Product> serviceById(qint64 id) {
    auto outcome = awaitTask(ServicesApi::getServiceById(&_context, Id::ofInteger(id)));
    return outcome.value ? *outcome.value : std::nullopt;
  }

 private slots:
  void initTestCase() {
    const QString failure = startSignedInClient(_server, _env, _toasts);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // A failed QVERIFY returns from the function, so the value is only dereferenced below once it
    // is known to be there.
    auto categories = awaitTask(ServicesApi::searchCategoriesLookup(&_context));
    QVERIFY(categories.value);
    _categories = *categories.value;
  }
  void cleanupTestCase() { stopSignedInClient(_env); }
  void init() { _toasts.clear(); }

  // The store has the module that puts the services in the drawer.
  void storeHasTheModule() {
    // Asked of the server directly, not through the client's API, so the status and the raw keys
    // can be checked.
    const auto modules = _server.call("GET", QStringLiteral("/admin/stores/1/modules"));
    QCOMPARE(modules.status, 200);
    const Json& keys = modules.data()["package_modules"];
    QVERIFY2(std::find(keys.begin(), keys.end(), Json("services")) != keys.end(), keys.dump().c_str());
  }

  // The three service categories by name, with integer ids the list's filter sends back.
  void categoriesByName() {
    QStringList labels;
    for (const ServiceCategoryOption& option : _categories) labels << option.displayLabel();
    QCOMPARE(labels, (QStringList{"Fitness", "Hair & Beauty", "Wellness"}));
    // Json compares by type as well as value: an id sent as the text "33" would not equal the
    // integer 33 and would fail here.
    QCOMPARE(_categories.first().id, Json(33));
    // The lower-case "well" has to find "Wellness", so the lookup must ignore case and accept a
    // part of the name.
    AWAIT_OK(found, ServicesApi::searchCategoriesLookup(&_context, QStringLiteral("well")));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().displayLabel(), QStringLiteral("Wellness"));
  }

  // The seeded list as the list's filters ask for it (newest first without a sort).
  void listCases_data() {
    // An empty string in a column means that the filter, keyword or sort is not used in that row.
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("sortBy");
    QTest::addColumn<QString>("orderBy");
    QTest::addColumn<QStringList>("names");
    // The Active services in newest-first order. The order matters, because this list is compared
    // as it stands in the status row and forms the tail of the default row.
    const QStringList active{"Manicure", "Facial", "Personal Training", "Massage", "Haircut"};
    // Four services of other statuses followed by the five Active ones make nine. "Yoga Drop-in"
    // is missing, as it is archived and shows up only when that status is asked for.
    QTest::newRow("default hides the archived") << "" << "" << "" << "" << ""
        << QStringList{"Aromatherapy", "Sauna Session", "Hair Colour", "Monthly Gym Access"} + active;
    QTest::newRow("archived alone") << "" << "Archived" << "" << "" << "" << QStringList{"Yoga Drop-in"};
    QTest::newRow("status") << "" << "Active" << "" << "" << "" << active;
    QTest::newRow("keyword in the name, any case") << "" << "" << "MASSAGE" << "" << "" << QStringList{"Massage"};
    QTest::newRow("keyword in the code") << "" << "" << "srv-003" << "" << "" << QStringList{"Personal Training"};
    QTest::newRow("keyword misses the archived") << "" << "" << "yoga" << "" << "" << QStringList{};
    QTest::newRow("category without the archived") << "Fitness" << "" << "" << "" << ""
        << QStringList{"Monthly Gym Access", "Personal Training"};
    // Newest first would give Manicure, Facial, Haircut, so the expected order can only come from
    // the sort by name.
    QTest::newRow("category and status") << "Hair & Beauty" << "Active" << "" << "name" << "ASC"
        << QStringList{"Facial", "Haircut", "Manicure"};
    QTest::newRow("name descending") << "Wellness" << "" << "" << "name" << "DESC"
        << QStringList{"Sauna Session", "Massage", "Aromatherapy"};
    // Without a sort the same category lists Monthly Gym Access first, as the category row above
    // shows. Here the Active service comes first, so the row fails if the sort key is ignored.
    QTest::newRow("status sort") << "Fitness" << "" << "" << "status" << "ASC"
        << QStringList{"Personal Training", "Monthly Gym Access"};
  }
  void listCases() {
    QFETCH(QString, category);
    QFETCH(QString, status);
    QFETCH(QString, keyword);
    QFETCH(QString, sortBy);
    QFETCH(QString, orderBy);
    QFETCH(QStringList, names);
    AppFilterValues values;
    if (!category.isEmpty()) values.set(service_rules::kCategoryKey, category);
    if (!status.isEmpty()) values.set(service_rules::kStatusKey, status);
    // The filters are built by the client's own rules rather than written by hand, so the rows
    // test those rules and the server together, including what the rules send when nothing is
    // chosen.
    const Json filters = service_rules::servicesApiFilters(values, _categories);
    const PaginationResponse<Product> page = search(serviceDemoBody(filters, keyword, sortBy, orderBy));
    // Checked before the names, because search() turns a failed call into an empty page. Without
    // this, the row that expects no names could take a failure for a correct empty result.
    QVERIFY2(_toasts.isEmpty(), qPrintable(_toasts.join(u'|')));
    QCOMPARE(serviceDemoNames(page), names);
    // The total counts all matches, not just this page. The two agree because the longest case has
    // nine names and the page limit is 20.
    QCOMPARE(page.total, qint64(names.size()));
  }

  // What the list and the details show of the seeded services, and pages of the list.
  void seededRecordsAndPages() {
    // The filter is written out here, so this test does not depend on the filter rules. The page
    // stays in a local variable because haircut points into it until the thumbnail is fetched.
    const PaginationResponse<Product> page = search(serviceDemoBody(Json{{"exclude_status", "Archived"}}));
    const Product* haircut = serviceDemoNamed(page, QStringLiteral("Haircut"));
    QVERIFY(haircut);
    QCOMPARE(haircut->code, std::optional<QString>(QStringLiteral("SRV-001")));
    QCOMPARE(haircut->category->name, std::optional<QString>(QStringLiteral("Hair & Beauty")));
    QCOMPARE(haircut->variantId.toText(), QStringLiteral("2011"));
    QCOMPARE(haircut->variants.size(), std::size_t(1));
    // With a single variant the range has one end, so the text is one amount behind the peso sign
    // and not two.
    QCOMPARE(haircut->getPriceRange(), QStringLiteral("\u20B1150.00"));
    QCOMPARE(haircut->images.size(), std::size_t(2));
    QVERIFY(!serviceDemoNamed(page, QStringLiteral("Sauna Session"))->showInCounter);
    QCOMPARE(serviceDemoNamed(page, QStringLiteral("Monthly Gym Access"))->isMembership, std::optional<bool>(true));
    QCOMPARE(serviceDemoNamed(page, QStringLiteral("Massage"))->isMembership, std::optional<bool>(false));

    // The seeded thumbnail is served by the demo server itself.
    const auto [status, bytes] = serviceDemoFetch(haircut->completeThumbnailUrl());
    QCOMPARE(status, 200);
    // Bytes that are not a picture decode to a null image of size 0 by 0, so this checks both that
    // the file is an image and that it has the expected size.
    QCOMPARE(QImage::fromData(bytes).size(), QSize(320, 240));

    // Nine services by name, four to a page: page 1 ends with Haircut, page 2 holds the four names
    // below and page 3 is left with Sauna Session, hence a last page of 3.
    const PaginationResponse<Product> second =
        search(serviceDemoBody(Json{{"exclude_status", "Archived"}}, {}, QStringLiteral("name"), "ASC", 2, 4));
    QCOMPARE(serviceDemoNames(second), (QStringList{"Manicure", "Massage", "Monthly Gym Access", "Personal Training"}));
    QCOMPARE(second.lastPage, qint64(3));

    // Unknown services are not found; a list body with filters of the wrong kind is refused.
    QCOMPARE(thrownBy(awaitTask(ServicesApi::getServiceById(&_context, Id::ofInteger(9999)))),
             QStringLiteral("Service not found."));
    // The body is passed through as given, so a string can stand where the server expects an
    // object.
    QCOMPARE(thrownBy(awaitTask(ServicesApi::searchServices(&_context, Json{{"filters", "Active"}}))),
             QStringLiteral("The filters must be an object."));
  }

  // A new service is a Draft with one variant, on top of the list and found by its name.
  void createdServiceListed() {
    // The spaces around the name and description are there to be trimmed by the time the service
    // is answered. The empty last argument leaves the variant unnamed, which gives it the name
    // "Standard".
    AWAIT_OK(created, ServicesApi::createService(&_context, QStringLiteral("  Acupressure "), 420.5,
                                                 QStringLiteral(" Pressure points, 30 minutes. "), QString()));
    QVERIFY(created);
    QCOMPARE(_toasts, QStringList{QStringLiteral("Service created")});
    QCOMPARE(created->name, std::optional<QString>(QStringLiteral("Acupressure")));
    QCOMPARE(created->description, std::optional<QString>(QStringLiteral("Pressure points, 30 minutes.")));
    QCOMPARE(created->status, QStringLiteral("Draft"));
    QVERIFY(created->showInCounter);
    QCOMPARE(created->variants.size(), std::size_t(1));
    QCOMPARE(created->variants.front().name, std::optional<QString>(QStringLiteral("Standard")));
    // The service's variantId must be the id of its one variant, since priceAndStatus uses that id
    // to change a price.
    QCOMPARE(created->variants.front().id, created->variantId);
    QCOMPARE(created->minPrice, std::optional<double>(420.5));

    const Json defaults{{"exclude_status", "Archived"}};
    // value(0) gives an empty string for an empty list, so a failed search ends in a failed
    // comparison and not in an out-of-range access. Acupressure is first here as the newest and in
    // the next check by name, ahead of Aromatherapy.
    QCOMPARE(serviceDemoNames(search(serviceDemoBody(defaults))).value(0), QStringLiteral("Acupressure"));
    QCOMPARE(serviceDemoNames(search(serviceDemoBody(defaults, {}, QStringLiteral("name")))).value(0),
             QStringLiteral("Acupressure"));
    QCOMPARE(serviceDemoNames(search(serviceDemoBody(defaults, QStringLiteral("acupress")))),
             QStringList{QStringLiteral("Acupressure")});
    // Read again by id to show that the service was stored and not merely echoed in the answer.
    const std::optional<Product> read = serviceById(created->id.toText().toLongLong());
    QVERIFY(read);
    QCOMPARE(read->variantId, created->variantId);

    // A variant name of its own; variant ids do not repeat.
    AWAIT_OK(named, ServicesApi::createService(&_context, QStringLiteral("Kids Haircut"), 100, QString(),
                                               QStringLiteral(" Under 12 ")));
    QVERIFY(named);
    QCOMPARE(named->variants.front().name, std::optional<QString>(QStringLiteral("Under 12")));
    QVERIFY(!(named->variantId == created->variantId));
  }

  void createRefused_data() {
    // The bodies are raw JSON because createService takes the price as a number, so a missing
    // price or one sent as text cannot be expressed through it.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank name") << R"({"name":"  ","price":10})" << "The name field is required.";
    QTest::newRow("no price") << R"({"name":"Nap"})" << "The price field is required.";
    QTest::newRow("price as text") << R"({"name":"Nap","price":"ten"})" << "The price must be a number.";
    QTest::newRow("negative price") << R"({"name":"Nap","price":-1})" << "The price must be at least 0.";
  }
  void createRefused() {
    QFETCH(QString, body);
    QFETCH(QString, message);
    // Posted straight to the server for the same reason, which also lets the test see the 422
    // status itself.
    const auto answer = _server.call("POST", QStringLiteral("/admin/1/services"), Json::parse(body.toStdString()));
    QCOMPARE(answer.status, 422);
    QCOMPARE(QString::fromStdString(answer.body.value("message", "")), message);
  }

  // One-key changes as the details tab sends them, each read back; the other fields stay.
  void patchRoundTrips() {
    const Id id = Id::ofInteger(209);
    // Pairs a patch body with a test of the service that must hold once the patch is applied.
    struct Change {
      Json body;
      std::function<bool(const Product&)> holds;
    };
    // The first entry also covers trimming, and the empty description must come back as no
    // description at all, not as an empty text. The changes add up on one service, so their order
    // decides what the checks after the loop find.
    const std::vector<Change> changes{
        {Json{{"name", " Aroma Massage "}}, [](const Product& s) { return s.name == QStringLiteral("Aroma Massage"); }},
        {Json{{"code", "SRV-AROMA"}}, [](const Product& s) { return s.code == QStringLiteral("SRV-AROMA"); }},
        {Json{{"description", ""}}, [](const Product& s) { return !s.description; }},
        {Json{{"tags", Json::array({"oil", "relax"})}},
         [](const Product& s) { return s.tags == QStringList{"oil", "relax"}; }},
        {Json{{"category_id", 31}},
         [](const Product& s) { return s.category && s.category->name == QStringLiteral("Hair & Beauty"); }},
        {Json{{"show_in_counter", false}}, [](const Product& s) { return !s.showInCounter; }},
    };
    // Each change is tested on the answer and again on a fresh read, so a server that answers with
    // the new value but does not store it fails.
    for (const Change& change : changes) {
      AWAIT_OK(answered, ServicesApi::patchService(&_context, id, change.body));
      QVERIFY2(answered && change.holds(*answered), change.body.dump().c_str());
      const std::optional<Product> read = serviceById(209);
      QVERIFY2(read && change.holds(*read), change.body.dump().c_str());
    }
    // The name was set by the first change and must have survived the five that followed. No
    // change touched the status or the price, so both still have their old values.
    const std::optional<Product> after = serviceById(209);
    QCOMPARE(after->name, std::optional<QString>(QStringLiteral("Aroma Massage")));
    QCOMPARE(after->status, QStringLiteral("Draft"));
    QCOMPARE(after->minPrice, std::optional<double>(950));
    // The switch back on, and the category cleared.
    AWAIT_OK(cleared, ServicesApi::patchService(&_context, id, Json{{"category_id", nullptr}, {"show_in_counter", true}}));
    // A null category_id removes the category, and both keys of the one patch have to take effect.
    QVERIFY(cleared && !cleared->category && cleared->showInCounter);
    QVERIFY2(_toasts.isEmpty(), qPrintable(_toasts.join(u'|')));
  }

  // Refused changes store nothing, not even their valid keys.
  void patchRefused_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("message");
    // The status has a call of its own, updateServiceStatus, and this patch does not accept it,
    // even with a valid label.
    QTest::newRow("status is not a field") << R"({"status":"Active"})" << "The status field cannot be changed.";
    QTest::newRow("blank name") << R"({"name":" "})" << "The name field is required.";
    // The name is valid and only the category is wrong. If the server stored keys as it went, the
    // name would already be "Renamed" when the category is refused, and the comparison with the
    // earlier record would fail.
    QTest::newRow("unknown category with a name") << R"({"name":"Renamed","category_id":999})"
                                                  << "The selected category is invalid.";
    QTest::newRow("switch as text") << R"({"show_in_counter":"no"})" << "The show in counter field must be true or false.";
    QTest::newRow("tags as text") << R"({"tags":"a, b"})" << "The tags must be a list.";
    QTest::newRow("nothing") << R"({})" << "Nothing to change.";
  }
  void patchRefused() {
    QFETCH(QString, body);
    QFETCH(QString, message);
    // Taken anew for each row, so a row is measured against the state just before its own patch.
    const std::optional<Product> before = serviceById(204);
    QCOMPARE(thrownBy(awaitTask(ServicesApi::patchService(&_context, Id::ofInteger(204), Json::parse(body.toStdString())))),
             message);
    const std::optional<Product> after = serviceById(204);
    QCOMPARE(after->toJson().dump(), before->toJson().dump());
    // The switch and the tags are compared on their own as well, so the check does not rest on
    // toJson() including them.
    QCOMPARE(after->showInCounter, before->showInCounter);
    QCOMPARE(after->tags, before->tags);
  }

  // The price goes to the service's variant and its range; the status takes the five labels only.
  void priceAndStatus() {
    const std::optional<Product> facial = serviceById(204);
    QVERIFY(facial);
    // 725.456 is stored rounded to two decimals, 725.46. As the service has one variant, the
    // lowest and highest price both move to that value.
    QCOMPARE(thrownBy(awaitTask(ServicesApi::patchServiceVariant(&_context, facial->id, facial->variantId, 725.456))),
             QString());
    const std::optional<Product> read = serviceById(204);
    QCOMPARE(read->minPrice, std::optional<double>(725.46));
    QCOMPARE(read->maxPrice, std::optional<double>(725.46));
    QCOMPARE(read->variants.front().price, std::optional<double>(725.46));
    // A variant id that does not belong to the service is refused, even though the service itself
    // exists.
    QCOMPARE(thrownBy(awaitTask(ServicesApi::patchServiceVariant(&_context, facial->id, Id::ofInteger(1), 5))),
             QStringLiteral("Variant not found."));
    QCOMPARE(thrownBy(awaitTask(ServicesApi::patchServiceVariant(&_context, facial->id, facial->variantId, -5))),
             QStringLiteral("The price must be at least 0."));
    // Neither refused call may have touched the price, so it still has the value of the accepted
    // one.
    QCOMPARE(serviceById(204)->minPrice, std::optional<double>(725.46));

    AWAIT_OK(coming, ServicesApi::updateServiceStatus(&_context, facial->id, QStringLiteral("Coming Soon")));
    QVERIFY(coming);
    QCOMPARE(coming->status, QStringLiteral("Coming Soon"));
    // Unlike the keyword search, the status is matched with its case: "active" is refused although
    // "Active" is a valid label. An empty status is refused too, and does not reset anything.
    for (const char* refused : {"Paused", "active", ""}) {
      QCOMPARE(thrownBy(awaitTask(ServicesApi::updateServiceStatus(&_context, facial->id, QString::fromUtf8(refused)))),
               QStringLiteral("The status must be Draft, Active, Archived, Discontinued or Coming Soon."));
    }
    QCOMPARE(serviceById(204)->status, QStringLiteral("Coming Soon"));
    // Archiving takes the service out of the default list without deleting it: the next call finds
    // it by the same id and makes it Active again.
    AWAIT_OK(archived, ServicesApi::updateServiceStatus(&_context, facial->id, QStringLiteral("Archived")));
    QVERIFY(archived);
    QVERIFY(!serviceDemoNames(search(serviceDemoBody(Json{{"exclude_status", "Archived"}}))).contains("Facial"));
    AWAIT_OK(back, ServicesApi::updateServiceStatus(&_context, facial->id, QStringLiteral("Active")));
    QVERIFY(back);
    QCOMPARE(thrownBy(awaitTask(ServicesApi::updateServiceStatus(&_context, Id::ofInteger(9999), "Active"))),
             QStringLiteral("Service not found."));
  }

  // An uploaded picture becomes the thumbnail (the others lose the flag), is listed in id order
  // and is served at its address.
  void uploadedPictureServed() {
    const QByteArray png = serviceDemoPng(Qt::darkCyan);
    AWAIT_OK(image, ServicesApi::uploadServiceImage(&_context, Id::ofInteger(202), png, QStringLiteral("room.png")));
    QVERIFY(image.isThumbnail);
    QCOMPARE(image.name, std::optional<QString>(QStringLiteral("room.png")));
    const auto [status, bytes] = serviceDemoFetch(image.completeUrl());
    QCOMPARE(status, 200);
    // Byte for byte the same, so the server has to keep the uploaded file as it is. Encoding it
    // anew could give the same picture but different bytes.
    QCOMPARE(bytes, png);

    // Ascending ids put the newest picture last, which is why the upload is expected at the end of
    // the list below.
    const Json imagesBody{{"page", 1}, {"limit", 200}, {"sort_by", "id"}, {"order_by", "ASC"}};
    AWAIT_OK(images, ServicesApi::searchImages(&_context, Id::ofInteger(202), imagesBody));
    // The picture the service already had plus the upload. The older one comes first and must have
    // lost its thumbnail flag.
    QCOMPARE(images.total, qint64(2));
    QCOMPARE(images.data->last().id, image.id);
    QVERIFY(!images.data->first().isThumbnail);
    const std::optional<Product> massage = serviceById(202);
    QCOMPARE(massage->completeThumbnailUrl(), image.completeUrl());
    // Checked before the refused calls that follow, as a failed call may leave a toast of its own.
    QVERIFY2(_toasts.isEmpty(), qPrintable(_toasts.join(u'|')));

    QCOMPARE(thrownBy(awaitTask(ServicesApi::uploadServiceImage(&_context, Id::ofInteger(202), "not a picture",
                                                                QStringLiteral("notes.txt")))),
             QStringLiteral("The image must be a PNG, JPEG, GIF or WebP picture."));
    QCOMPARE(thrownBy(awaitTask(ServicesApi::uploadServiceImage(&_context, Id::ofInteger(9999), png,
                                                                QStringLiteral("room.png")))),
             QStringLiteral("Service not found."));
    QCOMPARE(thrownBy(awaitTask(ServicesApi::searchImages(&_context, Id::ofInteger(9999), imagesBody))),
             QStringLiteral("Service not found."));
    // Digits added to a valid address name a picture that does not exist, which must give 404 and
    // not the nearest match or a default picture.
    QCOMPARE(serviceDemoFetch(image.completeUrl() + QStringLiteral("999")).first, 404);
  }

  // The bookings offer the store's Active services: a service made Active here is bookable there.
  void bookingsReadTheSameServices() {
    const Json bookable{{"keyword", ""}, {"page", 1}, {"limit", 100}, {"filters", Json{{"status", "Active"}}}};
    // Asks the server anew on every call, so the same lambda gives the list before and after the
    // status change.
    const auto names = [&] {
      QStringList out;
      const auto answer = _server.call("POST", QStringLiteral("/admin/1/bookings/services/search"), bookable);
      for (const Json& service : answer.data()["data"]) out << QString::fromStdString(service["name"].get<std::string>());
      return out;
    };
    // The lists are compared in order, so the services are sorted by id to match the bookings'
    // answer. The limits differ, 100 there and 20 here, so the comparison holds as long as no more
    // than 20 services are Active.
    QCOMPARE(names(), serviceDemoNames(search(serviceDemoBody(Json{{"status", "Active"}}, {}, "id", "ASC"))));
    // Service 207 was not Active in the seeded list. Nothing is done on the bookings' side, so its
    // appearance there shows that both read the same records.
    AWAIT_OK(active, ServicesApi::updateServiceStatus(&_context, Id::ofInteger(207), QStringLiteral("Active")));
    QVERIFY(active);
    QVERIFY(names().contains(QStringLiteral("Hair Colour")));
  }
};

// The class has Q_OBJECT inside a .cpp file, so the moc include below is needed and must come
// after the class definition.
TAVORO_TEST_MAIN(DemoServerServicesTest)
#include "tst_demo_server_services.moc"
