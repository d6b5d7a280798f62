// The tenancy and sign-in records: decoding, fallbacks, failures and the stored round trips.
#include <QtTest>

#include "shared/models/auth_models.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/models/store_settings_models.h"
#include "shared/models/tenancy_models.h"
#include "test_registry.h"

using namespace tavoro;

namespace {

// Takes literals written in this file; Json::parse throws on malformed text, so a typo in a
// fixture ends the test as an error instead of reaching the checks.
Json tenancyJson(const char* text) { return Json::parse(text); }

// Returns the keys in the order the object iterates them. Comparing the result with a QStringList
// therefore pins the order of the written keys as well as their presence. The expected lists are
// not alphabetical, so Json has to keep insertion order; a sorted map would fail these checks.
QStringList tenancyKeysOf(const Json& object) {
  QStringList keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.append(QString::fromStdString(it.key()));
  return keys;
}

// A signed-in user as the sign-in answer carries it, every nested record included.
const char* const fullUser = R"({
  "id": 7, "username": "ann", "email": "ann@example.com", "phone": "0917", "first_name": "Ann",
  "last_name": "Lee", "picture": "p.png", "status": "active", "is_deleted": false, "role_id": 2,
  "company_id": "c-1", "store_id": 5, "storage_id": null, "email_verified_at": "2024-01-02T03:04:05Z",
  "role": {"id": 2, "name": "Admin"},
  "company": {"id": "c-1", "category_id": 3, "domain": "ann.shop", "name": "Ann's", "logo": null,
              "cover_photo": "c.png", "email": "hi@ann.shop", "phone": "1", "address": "Main St",
              "facebook": "fb", "twitter": null, "instagram": "ig", "youtube": "yt", "linkedin": "li",
              "currency": "USD", "timezone": "Asia/Manila", "color_theme": "#1B4444", "status": "active",
              "is_deleted": false,
              "company_settings": {"auto_complete_transfer": true, "auto_update_inventory_on_stock_count": "true"},
              "owner": {"id": 1, "code": "O1", "username": "own", "email": "o@x", "phone": "2",
                        "first_name": "Olga", "last_name": "Ng", "status": "active",
                        "created_at": "2023-05-06T07:08:09"},
              "created_at": "2023-01-01T00:00:00+08:00", "updated_at": "2023-06-01 12:30:00"},
  "store": {"id": 5, "name": "Main", "address": "Main St", "company_id": "c-1", "storage_id": 9,
            "type": "retail", "status": "active", "product_setup": true, "logo": 42, "cover_photo": null,
            "created_at": "2023-02-01T00:00:00.250", "updated_at": null,
            "company": {"id": "c-1", "name": "Ann's"}, "storage": {"id": 9, "name": "Back room"}},
  "storage": {"id": 9, "name": "Back room", "address": "rear", "is_deleted": false, "company_id": "c-1",
              "iclerk": {"id": 3, "email": "clerk@x"}, "users": [{"id": 3}],
              "store": {"id": 5, "name": "Main"}, "company": {"id": "c-1"}},
  "created_at": "2023-01-01T08:00:00", "updated_at": "2024-01-01T08:00:00Z"
})";

}  // namespace

// Qt Test runs each private slot as a test and feeds a slot named X with the rows of X_data, once
// per row. The tests share no mutable state, only the constant fullUser, which
// userDecodesEveryField, storedUserReadsBackTheSame and storeDatesAndCopy all read, so an edit to
// that text must satisfy all three. Q_OBJECT in a .cpp file needs the moc include at the end of
// the file.
class ModelTenancyTest : public QObject {
  Q_OBJECT

private slots:
  // Walks one complete answer from the user down through role, company, owner, store and storage.
  // The nested records are dereferenced without a prior check, so fullUser must go on supplying
  // each of them.
  void userDecodesEveryField() {
    const User user = User::fromJson(tenancyJson(fullUser));
    QVERIFY(user.id == Id::ofInteger(7));
    QVERIFY(user.companyId == Id::ofText("c-1"));
    // The id and the nested record are decoded independently: storage_id is null here while the
    // storage object with id 9 is still present and is read further down.
    QVERIFY(user.storageId.isNone());
    QCOMPARE(user.email, std::optional<QString>("ann@example.com"));
    QCOMPARE(user.isDeleted, std::optional<bool>(false));
    QCOMPARE(user.emailVerifiedAt->toUTC(), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC));
    // A timestamp without Z or an offset is taken as local time. Only the time spec is checked,
    // since the matching UTC instant would depend on the machine's time zone.
    QCOMPARE(user.createdAt->timeSpec(), Qt::LocalTime);
    QCOMPARE(user.role->name, std::optional<QString>("Admin"));

    const Company& company = *user.company;
    QCOMPARE(company.timezone, std::optional<QString>("Asia/Manila"));
    QVERIFY(!company.logo && !company.twitter);
    QVERIFY(company.autoCompleteTransfer);
    QVERIFY(!company.autoUpdateInventoryOnStockCount);  // the text "true" is not the boolean
    QCOMPARE(company.owner->firstName, std::optional<QString>("Olga"));
    // The +08:00 offset has to be honoured: midnight on 1 January 2023 less eight hours is 16:00
    // on 31 December 2022 in UTC.
    QCOMPARE(company.createdAt->toUTC(), QDateTime(QDate(2022, 12, 31), QTime(16, 0), Qt::UTC));

    const Store& store = *user.store;
    QVERIFY(store.productSetup);
    QCOMPARE(store.logo, std::optional<QString>("42"));  // any text
    QVERIFY(!store.coverPhoto);
    // The fraction .250 must survive as 250 milliseconds. The text has no offset, so the local
    // clock time equals the written one in whatever zone the test runs.
    QCOMPARE(store.createdAt->time(), QTime(0, 0, 0, 250));
    QVERIFY(!store.updatedAt);
    QCOMPARE(store.company->name, std::optional<QString>("Ann's"));
    QCOMPARE(store.storage->name, std::optional<QString>("Back room"));
    QCOMPARE(user.storage->address, std::optional<QString>("rear"));
  }

  // Checks what toJson writes and then that reading it gives the same record. Writing is narrower
  // than reading: some nested records are decoded but left out, so the comparison is between two
  // written forms and not with fullUser itself.
  void storedUserReadsBackTheSame() {
    const User user = User::fromJson(tenancyJson(fullUser));
    const Json written = user.toJson();
    QCOMPARE(tenancyKeysOf(written),
             QStringList({"id", "username", "email", "phone", "first_name", "last_name", "picture", "status",
                          "is_deleted", "role_id", "company_id", "store_id", "storage_id", "email_verified_at",
                          "role", "company", "store", "storage", "created_at", "updated_at"}));
    // The owner is decoded from the answer but is not among the written keys, so it is lost after
    // a round trip. The order also differs from the input, with currency ahead of facebook, which
    // shows that toJson sets it and does not echo what was read.
    QCOMPARE(tenancyKeysOf(written["company"]),
             QStringList({"id", "category_id", "domain", "name", "logo", "cover_photo", "email", "phone",
                          "address", "currency", "timezone", "color_theme", "status", "is_deleted", "facebook",
                          "twitter", "instagram", "youtube", "linkedin", "company_settings", "created_at",
                          "updated_at"}));
    QCOMPARE(tenancyKeysOf(written["store"]),
             QStringList({"id", "name", "address", "company_id", "storage_id", "type", "status", "product_setup",
                          "logo", "cover_photo", "created_at", "updated_at"}));
    // The clerk, users, store and company of a storage are dropped on writing. The two dates
    // appear although fullUser gives none for this storage, so an absent value still gets its key.
    QCOMPARE(tenancyKeysOf(written["storage"]),
             QStringList({"id", "name", "address", "is_deleted", "company_id", "created_at", "updated_at"}));
    // An id without a value is written as an explicit null, and the other ids keep their JSON
    // kind: company_id stays text and role_id stays an integer. Mixing these up would break the Id
    // comparisons after reading back.
    QVERIFY(written["storage_id"].is_null());
    QVERIFY(written["company_id"].is_string() && written["role_id"].is_number_integer());
    // The text "true" was decoded as false, and the written form holds that decoded boolean, not
    // the original text.
    QCOMPARE(written["company"]["company_settings"].dump(),
             std::string(R"({"auto_complete_transfer":true,"auto_update_inventory_on_stock_count":false})"));

    // Goes through dump and parse so that the value passes through real text, as a stored record
    // does, and not merely through an in-memory Json.
    const User back = User::fromJson(Json::parse(written.dump()));
    QCOMPARE(QString::fromStdString(back.toJson().dump()), QString::fromStdString(written.dump()));
    QCOMPARE(back.createdAt, user.createdAt);
    // QDateTime equality compares instants, so equal values could still differ in time spec. This
    // separate check makes sure that a local time is not turned into UTC by being written and
    // read.
    QCOMPARE(back.createdAt->timeSpec(), Qt::LocalTime);
    QCOMPARE(back.company->createdAt, user.company->createdAt);
    QCOMPARE(back.store->createdAt, user.store->createdAt);
    QVERIFY(back.roleId == user.roleId && back.companyId == user.companyId);
    QCOMPARE(back.company->autoCompleteTransfer, true);
  }

  // Each row names a decoder and gives it one value of the wrong shape. One bad field must fail
  // the whole record with JsonTypeError, not be replaced by a default.
  void wrongShapesFailTheRecord_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("json");
    // Strictness is decided per field: a number is refused for the email, while the store logo in
    // fullUser accepts 42 and turns it into text.
    QTest::newRow("user email number") << "User" << R"({"email": 5})";
    QTest::newRow("user flag as text") << "User" << R"({"is_deleted": "false"})";
    QTest::newRow("user role as id") << "User" << R"({"role": 2})";
    QTest::newRow("user unparsable date") << "User" << R"({"created_at": "yesterday"})";
    QTest::newRow("user date as number") << "User" << R"({"updated_at": 1700000000})";
    QTest::newRow("nested company text") << "User" << R"({"company": {"currency": 608}})";
    QTest::newRow("company settings list") << "Company" << R"({"company_settings": []})";
    QTest::newRow("store updated date") << "Store" << R"({"created_at": "2024-01-01", "updated_at": "x"})";
    QTest::newRow("storage clerk text") << "Storage" << R"({"iclerk": "x"})";
    // The first element is valid and the second is not, so the decoder has to check the list
    // beyond its first entry.
    QTest::newRow("storage users element") << "Storage" << R"({"users": [{"id": 1}, 2]})";
    // The fault sits two levels down, in the company of the store of a storage, and must still
    // surface from Storage::fromJson.
    QTest::newRow("storage store shape") << "Storage" << R"({"store": {"company": []}})";
    // The permission rows differ from a complete permission in one place each: no action, a text
    // id, or a resource without a name. They also omit conditions, but that alone is no error, as
    // authAnswer decodes a permission without it.
    QTest::newRow("permission without action")
        << "Permission" << R"({"id": 1, "action_key": "k", "description": "d", "resource": {"name": "r"}})";
    QTest::newRow("permission text id")
        << "Permission" << R"({"id": "1", "action": "a", "action_key": "k", "description": "d", "resource": {"name": "r"}})";
    QTest::newRow("permission resource without name")
        << "Permission" << R"({"id": 1, "action": "a", "action_key": "k", "description": "d", "resource": {}})";
    // An Auth needs user, token and permissions. The stores and package_modules may be absent, but
    // when present they must be lists, which the later rows check with an object and a text.
    QTest::newRow("auth without token") << "Auth" << R"({"user": {}, "permissions": []})";
    QTest::newRow("auth without permissions") << "Auth" << R"({"user": {}, "token": "t"})";
    QTest::newRow("auth user null") << "Auth" << R"({"user": null, "token": "t", "permissions": []})";
    QTest::newRow("auth stores object") << "Auth" << R"({"user": {}, "token": "t", "permissions": [], "stores": {}})";
    QTest::newRow("auth modules text")
        << "Auth" << R"({"user": {}, "token": "t", "permissions": [], "package_modules": "pos"})";
    QTest::newRow("option labels list") << "AuthStoreOption" << R"({"module_labels": ["x"]})";
    QTest::newRow("option modules text") << "AuthStoreOption" << R"({"effective_modules": "pos"})";
    // An object is refused for package_modules, whereas the storeModules row "modules not a list"
    // shows that an object under modules is merely ignored.
    QTest::newRow("store modules package object") << "StoreModulesContext" << R"({"package_modules": {}})";
    QTest::newRow("record is a list") << "User" << R"([])";
  }
  void wrongShapesFailTheRecord() {
    QFETCH(QString, model);
    QFETCH(QString, json);
    // Parsed outside the exception check, so malformed row text shows up as an error and cannot
    // pass for the expected JsonTypeError.
    const Json value = Json::parse(json.toStdString());
    // The lambdas capture value by reference and run only when called, so building the map decodes
    // nothing. A model name missing from the map makes at() throw std::out_of_range, which is not
    // the expected type and fails the row.
    const std::map<QString, std::function<void()>> decoders{
        {"User", [&] { User::fromJson(value); }},
        {"Company", [&] { Company::fromJson(value); }},
        {"Store", [&] { Store::fromJson(value); }},
        {"Storage", [&] { Storage::fromJson(value); }},
        {"Permission", [&] { Permission::fromJson(value); }},
        {"Auth", [&] { Auth::fromJson(value); }},
        {"AuthStoreOption", [&] { AuthStoreOption::fromJson(value); }},
        {"StoreModulesContext", [&] { StoreModulesContext::fromJson(value); }},
    };
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, decoders.at(model)());
  }

  // The two parts are joined by a space only when both have text. A missing part and an empty one
  // count the same, so an empty first name with "Lee" gives "Lee" without a leading space.
  void fullName_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expected");
    QTest::newRow("both") << R"({"first_name": "Ann", "last_name": "Lee"})" << "Ann Lee";
    QTest::newRow("last only") << R"({"last_name": "Lee"})" << "Lee";
    QTest::newRow("empty first") << R"({"first_name": "", "last_name": "Lee"})" << "Lee";
    QTest::newRow("first only") << R"({"first_name": "Ann"})" << "Ann";
    QTest::newRow("neither") << R"({})" << "";
  }
  void fullName() {
    QFETCH(QString, json);
    QFETCH(QString, expected);
    QCOMPARE(User::fromJson(Json::parse(json.toStdString())).getFullName(), expected);
  }

  // Covers three things: each date is optional on its own, copyWith changes the setup flag and
  // nothing else, and a stored Store comes back without its nested records.
  void storeDatesAndCopy() {
    const Store onlyCreated = Store::fromJson(tenancyJson(R"({"id": 1, "created_at": "2024-01-01T00:00:00Z", "updated_at": null})"));
    QVERIFY(onlyCreated.createdAt && !onlyCreated.updatedAt);
    const Store neither = Store::fromJson(tenancyJson(R"({"id": 1})"));
    QVERIFY(!neither.createdAt && !neither.updatedAt && !neither.productSetup);

    // Must be a copy and not a reference, because the User it is taken from is a temporary that is
    // gone at the end of this statement.
    const Store full = *User::fromJson(tenancyJson(fullUser)).store;
    const Store copy = full.copyWith(false);
    QVERIFY(!copy.productSetup && full.productSetup);
    // The expectation starts from the full written record with a single key changed, so any other
    // written field that copyWith lost or altered would show up here.
    Json expected = full.toJson();
    expected["product_setup"] = false;
    QCOMPARE(copy.toJson(), expected);
    // Checked apart from the JSON comparison, since toJson leaves out both nested records and
    // could not reveal that the copy had dropped them.
    QVERIFY(copy.company && copy.storage);

    const Store back = Store::fromJson(Json::parse(full.toJson().dump()));
    QCOMPARE(back.toJson(), full.toJson());
    QVERIFY(!back.company && !back.storage);  // the nested records are not kept in storage
  }

  void storageAndCategoryWriteTheirKeys() {
    const StorageCategory sc = StorageCategory::fromJson(tenancyJson(
        R"({"id": 1, "storage_id": "9", "category_id": 4, "created_at": "2024-01-01T00:00:00Z",
            "category": {"id": "4", "name": "Drinks", "description": "", "is_deleted": false}})"));
    // The nested category accepts its id as the text "4" and holds it as the integer 4, so it is
    // written back as a number. A Permission id given as text is refused instead.
    QCOMPARE(sc.category->id, std::optional<qint64>(4));
    const Json written = sc.toJson();
    QCOMPARE(tenancyKeysOf(written), QStringList({"id", "storage_id", "category_id", "created_at", "updated_at", "category"}));
    QCOMPARE(tenancyKeysOf(written["category"]),
             QStringList({"id", "name", "description", "is_deleted", "created_at", "updated_at"}));
    QVERIFY(written["category"]["id"].is_number_integer());
    QCOMPARE(StorageCategory::fromJson(written).toJson(), written);
  }

  // Mixes valid and odd entries in the lists to show which are converted and which are skipped,
  // then checks that the written answer reads back equal to itself.
  void authAnswer() {
    const Auth auth = Auth::fromJson(tenancyJson(R"({
      "user": {"id": 1, "role": {"id": 2, "name": "Cashier"}}, "token": "tok",
      "permissions": [{"id": 3, "action": "read", "action_key": "orders.read", "description": "Read",
                       "resource": {"name": "orders"}}],
      "package_modules": ["pos", 7],
      "stores": [{"id": 5, "name": " Main "}, 12, "x", {"id": 6, "effective_modules": ["pos"],
                  "module_labels": {"pos": "Till", "kitchen": null}}]})"));
    QCOMPARE(auth.token, "tok");
    QCOMPARE(auth.permissions.size(), std::size_t(1));
    QVERIFY(!auth.permissions[0].conditions);
    QCOMPARE(auth.permissions[0].resource.name, "orders");
    // Module keys are converted to text and not filtered by type, so the number 7 is kept as "7".
    QCOMPARE(auth.packageModules, QStringList({"pos", "7"}));
    // Of the four entries, 12 and "x" are not objects and are skipped without failing the answer,
    // which leaves the stores with ids 5 and 6. The second store is therefore at index 1, not 3.
    QCOMPARE(auth.stores.size(), std::size_t(2));
    QCOMPARE(auth.stores[0].displayLabel(), "Main");
    // A null label becomes the text "null"; the entry is neither dropped nor left empty.
    QCOMPARE(auth.stores[1].moduleLabels.value("kitchen"), "null");

    const Json written = auth.toJson();
    QCOMPARE(tenancyKeysOf(written), QStringList({"user", "token", "permissions", "package_modules", "stores"}));
    QCOMPARE(tenancyKeysOf(written["permissions"][0]),
             QStringList({"id", "action", "action_key", "conditions", "description", "resource"}));
    QCOMPARE(tenancyKeysOf(written["stores"][0]),
             QStringList({"id", "name", "address", "type", "status", "company_id", "storage_id", "product_setup",
                          "effective_modules", "module_labels"}));
    QCOMPARE(Auth::fromJson(written).toJson(), written);

    // Without package_modules and stores the answer still decodes, and both come out as empty
    // lists.
    const Auth bare = Auth::fromJson(tenancyJson(R"({"user": {}, "token": "", "permissions": []})"));
    QVERIFY(bare.packageModules.isEmpty() && bare.stores.empty());
  }

  // The label trims the name and falls back to "Unnamed Store" when nothing remains. The fallback
  // is for display only: toStore passes on the three spaces as they were received.
  void storeOptionLabelAndStore() {
    const AuthStoreOption blank = AuthStoreOption::fromJson(tenancyJson(
        R"({"id": "s1", "name": "   ", "address": 12, "type": "retail", "status": "active", "company_id": 1,
            "storage_id": 2, "product_setup": 1})"));
    QCOMPARE(blank.displayLabel(), "Unnamed Store");
    QCOMPARE(AuthStoreOption::fromJson(tenancyJson("{}")).displayLabel(), "Unnamed Store");
    QVERIFY(!blank.productSetup);  // only the boolean true
    const Store store = blank.toStore();
    QCOMPARE(store.name, std::optional<QString>("   "));
    QCOMPARE(store.address, std::optional<QString>("12"));
    QVERIFY(store.id == Id::ofText("s1") && store.storageId == Id::ofInteger(2));
    QVERIFY(!store.logo && !store.createdAt && !store.company && !store.storage);
  }

  // The result starts from package_modules, loses the keys that the rows under modules switch off,
  // gains effective_modules, and ends sorted without repeats. In the first row kitchen is switched
  // off and products is added, giving orders and products; reports is enabled but was not in the
  // package, so the row alone does not add it.
  void storeModules_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("modules");
    QTest::newRow("overrides and effective")
        << R"({"package_modules": ["orders", "kitchen"],
               "modules": [{"module_key": "kitchen", "is_enabled": false}, {"module_key": "reports", "is_enabled": true}],
               "effective_modules": ["products"]})"
        << QStringList({"orders", "products"});
    // Rows for the same key override one another in list order: pos is first off, then on, and
    // stays. Removing a key at the first false would break this.
    QTest::newRow("later row wins")
        << R"({"package_modules": ["pos"], "modules": [{"module_key": "pos", "is_enabled": false},
               {"module_key": "pos", "is_enabled": true}]})"
        << QStringList({"pos"});
    // A row whose is_enabled is 1 counts as switched off, so pos goes. The bare 5, the row without
    // a key and the row with an empty key are ignored, so orders stays.
    QTest::newRow("switch needs the boolean")
        << R"({"package_modules": ["pos", "orders"], "modules": [{"module_key": "pos", "is_enabled": 1}, 5,
               {"is_enabled": false}, {"module_key": "", "is_enabled": false}]})"
        << QStringList({"orders"});
    // The effective keys are added after the removals, so pos comes back although its row switched
    // it off. The reverse order would give an empty list.
    QTest::newRow("effective keys beat a switched-off row")
        << R"({"package_modules": ["pos"], "modules": [{"module_key": "pos", "is_enabled": false}],
               "effective_modules": ["pos"]})"
        << QStringList({"pos"});
    QTest::newRow("sorted without repeats")
        << R"({"package_modules": ["pos", "b", "pos"], "effective_modules": ["zeta", "b", 1]})"
        << QStringList({"1", "b", "pos", "zeta"});
    QTest::newRow("modules not a list") << R"({"package_modules": ["pos"], "modules": {"pos": false}})"
                                        << QStringList({"pos"});
    QTest::newRow("nothing") << R"({})" << QStringList();
  }
  void storeModules() {
    QFETCH(QString, json);
    QFETCH(QStringList, modules);
    const auto context = StoreModulesContext::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(context.modules, modules);
    QVERIFY(context.moduleLabels.isEmpty());
    // Labels are kept exactly as received, spaces included, unlike the store name, which
    // displayLabel trims.
    QCOMPARE(StoreModulesContext::fromJson(tenancyJson(R"({"module_labels": {"pos": " Till "}})")).moduleLabels,
             (QMap<QString, QString>{{"pos", " Till "}}));
  }

  // The enum columns are held as int, so the rows need no metatype for the enums. The first row
  // fixes the defaults that later rows fall back to: category, brands, carts saved, brand shown,
  // special price off.
  void counterSettings_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<bool>("saveCarts");
    QTest::addColumn<bool>("brandInName");
    QTest::addColumn<bool>("allowSpecialPrice");
    QTest::newRow("empty") << "{}" << int(CounterTopAppBar::category) << int(CounterBottomAppBar::brands) << true
                           << true << false;
    QTest::newRow("bar words exact") << R"({"top_app_bar": "classification", "bottom_app_bar": "none"})"
                                     << int(CounterTopAppBar::classification) << int(CounterBottomAppBar::none)
                                     << true << true << false;
    // Bar words are matched by exact case, and an unrecognised word gives the default bar, not an
    // error.
    QTest::newRow("bar words case counts") << R"({"top_app_bar": "Classification", "bottom_app_bar": "Categories"})"
                                           << int(CounterTopAppBar::category) << int(CounterBottomAppBar::brands)
                                           << true << true << false;
    // Flag words are more forgiving than bar words: " T " is trimmed and matched without regard to
    // case, and "Yes" counts as true.
    QTest::newRow("words") << R"({"save_carts": "no", "show_brand_in_item_name": " T ", "allow_special_price": "Yes"})"
                           << int(CounterTopAppBar::category) << int(CounterBottomAppBar::brands) << false << true
                           << true;
    // A value that is present but not understood is false, even for save_carts and the brand flag,
    // whose default is true. The single letter "y" is not an accepted word, although "T" is.
    QTest::newRow("unknown words are false") << R"({"save_carts": "maybe", "show_brand_in_item_name": [1],
                                                     "allow_special_price": "y"})"
                                             << int(CounterTopAppBar::category) << int(CounterBottomAppBar::brands)
                                             << false << false << false;
    QTest::newRow("numbers") << R"({"top_app_bar": "none", "save_carts": 0, "show_brand_in_item_name": 2.5,
                                    "allow_special_price": 1})"
                             << int(CounterTopAppBar::none) << int(CounterBottomAppBar::brands) << false << true
                             << true;
    // Null behaves like a missing key and keeps the default, so save_carts is true here but false
    // for "maybe".
    QTest::newRow("null is absent") << R"({"save_carts": null, "allow_special_price": null})"
                                    << int(CounterTopAppBar::category) << int(CounterBottomAppBar::brands) << true
                                    << true << false;
  }
  void counterSettings() {
    QFETCH(QString, json);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(bool, saveCarts);
    QFETCH(bool, brandInName);
    QFETCH(bool, allowSpecialPrice);
    const auto s = CounterSettings::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(int(s.topAppBar), top);
    QCOMPARE(int(s.bottomAppBar), bottom);
    QCOMPARE(s.saveCarts, saveCarts);
    QCOMPARE(s.showBrandInItemName, brandInName);
    QCOMPARE(s.allowSpecialPrice, allowSpecialPrice);
    QVERIFY(!s.posDisabled && !s.itemScanner);
  }

  // A label is trimmed, and when nothing remains the trimmed code takes its place. The two flags
  // lean opposite ways: is_enabled is true unless it is exactly false, so 0 leaves the method
  // enabled, while requires_reference is false unless it is exactly true, so the text "true" does
  // not set it.
  void paymentMethods_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("requiresReference");
    QTest::newRow("label kept trimmed") << R"({"code": " gcash ", "label": " GCash "})" << "GCash" << true << false;
    QTest::newRow("blank label shows code") << R"({"code": " gcash ", "label": "   "})" << "gcash" << true << false;
    QTest::newRow("no label no code") << R"({})" << "" << true << false;
    QTest::newRow("enabled zero stays enabled") << R"({"code": "c", "is_enabled": 0, "requires_reference": "true"})"
                                                << "c" << true << false;
    QTest::newRow("only false disables") << R"({"code": "c", "is_enabled": false, "requires_reference": true})"
                                         << "c" << false << true;
  }
  void paymentMethods() {
    QFETCH(QString, json);
    QFETCH(QString, label);
    QFETCH(bool, enabled);
    QFETCH(bool, requiresReference);
    const auto m = StorePaymentMethod::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(m.label, label);
    QCOMPARE(m.isEnabled, enabled);
    QCOMPARE(m.requiresReference, requiresReference);
    QVERIFY(!m.isDefault);
  }

  // An unparsable date here gives no date and the record survives, whereas the same kind of text
  // in created_at fails a User. A numeric account number is accepted as text.
  void paymentMethodDateIsLenient() {
    const auto m = StorePaymentMethod::fromJson(tenancyJson(R"({"created_at": "soon", "account_number": 1234})"));
    QVERIFY(!m.createdAt);
    QCOMPARE(m.accountNumber, std::optional<QString>("1234"));
  }

  // The password is read from the input but toJson leaves it out, so an account that is written
  // and read back has an empty one. A missing email becomes empty text, while a missing picture or
  // company name stays without a value, and the numeric user_id is held as text.
  void quickLoginAccountNeverWritesThePassword() {
    const auto account = QuickLoginAccount::fromJson(tenancyJson(
        R"({"user_id": 12, "display_name": "Ann", "password": "s3cret", "role_name": "Admin"})"));
    QCOMPARE(account.email, "");
    QCOMPARE(account.userId, "12");
    QCOMPARE(account.password, "s3cret");
    QVERIFY(!account.picture && !account.companyName);
    const Json written = account.toJson();
    QCOMPARE(tenancyKeysOf(written), QStringList({"user_id", "email", "display_name", "picture", "company_name", "role_name"}));
    // Searches the whole written text and not just the password key, so the value would also be
    // found under another name.
    QVERIFY(written.dump().find("s3cret") == std::string::npos);
    const auto back = QuickLoginAccount::fromJson(written);
    QCOMPARE(back.toJson(), written);
    QCOMPARE(back.password, "");
  }
};

TAVORO_TEST_APPLESS_MAIN(ModelTenancyTest)
#include "tst_models_tenancy.moc"
