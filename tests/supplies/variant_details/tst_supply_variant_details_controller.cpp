// The supply variant page's controller against the fake REST server: the variant load (not
// found, kept on a failed reload, an overtaken answer dropped), the Units load once and on refresh,
// field saves (a reply without "variant" is a save; a failed one keeps nothing and says so),
// the base-unit option, the status change's order of requests and toasts, the picture's parts,
// and the unit writes (add on top, default flags and display unit, delete), without a store too.
#include <QtTest>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include "app/helpers/file_picker.h"
#include "screens/admin/supplies/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/supplies/supplies_api.h"
#include "support/await_task.h"
#include "supply_variant_test_env.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::supplies;
using namespace tavoro::test;

namespace {

// Picks the one file it was given, or cancels without one.
class SvFilePicker : public FilePicker {
 public:
  std::optional<QString> path;
  QCoro::Task<std::optional<QString>> openImageFile() override {
    const std::optional<QString> chosen = path;
    co_return chosen;
  }
  QCoro::Task<std::optional<QString>> savePath(QString) override { co_return std::nullopt; }
};

struct SvControllerEnv : SupplyVariantEnv {
  std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
  std::unique_ptr<ProductVariantDetailsController> controller =
      std::make_unique<ProductVariantDetailsController>(QStringLiteral("12"));

  using SupplyVariantEnv::SupplyVariantEnv;
  ~SvControllerEnv() {
    controller.reset();
    page.reset();
  }

  void open() {
    controller->init(page.get());
    QTRY_VERIFY_WITH_TIMEOUT(!controller->isLoading(), 5000);
  }
  template <typename T>
  TaskOutcome<T> run(QCoro::Task<T> task) {
    auto outcome = awaitTask(std::move(task));
    if (!outcome.finished) qWarning("task did not finish");
    return outcome;
  }
  void runVoid(QCoro::Task<void> task) { QVERIFY(awaitTask(std::move(task)).finished); }
  QStringList unitIds() const {
    QStringList ids;
    for (const VariantUnit& u : controller->variantUnits()) ids << u.id.toText();
    return ids;
  }
  QStringList defaults() const {
    QStringList ids;
    for (const VariantUnit& u : controller->variantUnits())
      if (u.isDefault) ids << u.id.toText();
    return ids;
  }
};

// A picker function that answers the given conversion and records the keys it was handed.
struct SvPickerProbe {
  std::optional<UnitConversionOption> answer;
  QSet<QString> keys;
  int calls = 0;
};

QCoro::Task<std::optional<UnitConversionOption>> svAnswer(SvPickerProbe* probe, QSet<QString> keys) {
  probe->keys = std::move(keys);
  ++probe->calls;
  co_return probe->answer;
}

}  // namespace

class TstSupplyVariantDetailsController : public QObject {
  Q_OBJECT

 private slots:
  // Opening reads the variant only; the display unit is chosen; "Variant not found" for a reply
  // without one. Tab switches read the units once; refresh reads them again only once loaded.
  void loadsAndUnitsOnce() {
    SvControllerEnv env;
    env.open();
    auto& c = *env.controller;
    QVERIFY(c.variant());
    QCOMPARE(c.variant()->name.value_or(QString()), QStringLiteral("Flour"));
    QVERIFY(!c.errorMessage());
    QCOMPARE(env.trail(), QStringList{"GET /admin/5/supplies/products/12"});
    QVERIFY(c.stockDisplayUnit());
    QCOMPARE(c.stockDisplayUnit()->idKey(), QStringLiteral("3"));

    env.runVoid(c.refresh());
    QCOMPARE(env.hits("POST", kSvUnitsSearchPath), 0);  // never shown: not read
    env.runVoid(c.loadTab(ProductVariantDetailsTab::units));
    env.runVoid(c.loadTab(ProductVariantDetailsTab::details));
    env.runVoid(c.loadTab(ProductVariantDetailsTab::units));
    QCOMPARE(env.hits("POST", kSvUnitsSearchPath), 1);
    QCOMPARE(QString::fromStdString(env.sent("POST", kSvUnitsSearchPath).first().json().dump()),
             QStringLiteral(R"({"keyword":"","page":1,"limit":100,"sort_by":"id","order_by":"ASC","filters":{}})"));
    QCOMPARE(env.unitIds(), (QStringList{"70", "71", "72"}));
    // 7, 8.0 (embedded) and 7.0 give two keys.
    QCOMPARE(c.excludedUnitConversionKeys(), (QSet<QString>{"7", "8"}));

    env.runVoid(c.refresh());
    QCOMPARE(env.hits("GET", kSvVariantPath), 3);
    QCOMPARE(env.hits("POST", kSvUnitsSearchPath), 2);
    QVERIFY(c.loadedTabs().contains(ProductVariantDetailsTab::units));
  }

  // Nothing back: "Variant not found"; a failed units read: its error, the rows kept.
  void notFoundAndUnitErrors() {
    SvControllerEnv env;
    env.server->on("GET", kSvVariantPath).reply(404, Json{{"message", "Gone"}});
    env.open();
    QCOMPARE(env.controller->errorMessage().value_or(QString()), ProductVariantDetailsController::kVariantNotFound);
    QVERIFY(!env.controller->variant());
    QVERIFY(!env.toasts().contains(QStringLiteral("Gone")));  // the read is silent

    env.runVoid(env.controller->loadTab(ProductVariantDetailsTab::units));
    QCOMPARE(env.unitIds().size(), 3);
    env.server->on("POST", kSvUnitsSearchPath).reply(500, Json{{"message", "Down"}});
    env.runVoid(env.controller->loadUnitConversions());
    QCOMPARE(env.controller->unitsError().value_or(QString()), ProductVariantDetailsController::kUnitsFailed);
    QCOMPARE(env.unitIds().size(), 3);
    QVERIFY(!env.controller->isLoadingUnits());
  }

  // A shown variant stays when a reload fails (a server failure is no "not found"); an older answer
  // that arrives after a newer request is dropped.
  void reloadsKeepAndOvertake() {
    SvControllerEnv env;
    env.open();
    env.server->on("GET", kSvVariantPath).reply(500, Json{{"message", "Down"}});
    env.runVoid(env.controller->refresh());
    QCOMPARE(env.controller->errorMessage().value_or(QString()), ProductVariantDetailsController::kLoadFailed);
    QCOMPARE(env.controller->variant()->name.value_or(QString()), QStringLiteral("Flour"));

    Json older = svVariant();
    older["name"] = "Older";
    env.server->on("GET", kSvVariantPath).reply(200, svVariantReply(older)).delay(std::chrono::milliseconds(400));
    auto first = env.controller->readVariant();
    QTRY_COMPARE(env.hits("GET", kSvVariantPath), 3);
    Json newer = svVariant();
    newer["name"] = "Newer";
    env.server->on("GET", kSvVariantPath).reply(200, svVariantReply(newer));
    env.runVoid(env.controller->readVariant());
    QCOMPARE(env.controller->variant()->name.value_or(QString()), QStringLiteral("Newer"));
    QVERIFY(awaitTask(std::move(first)).finished);
    QCOMPARE(env.controller->variant()->name.value_or(QString()), QStringLiteral("Newer"));
    QVERIFY(!env.controller->isLoading());
  }

  // One key per PATCH, then the variant again; a reply without "variant" is still a save; a
  // failed save or a 401 says "Failed to update" and reads nothing; one save at a time.
  void fieldSaves_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("saved");
    QTest::newRow("variant back") << 200 << R"({"data":{"variant":{"id":12,"name":"Rye"}}})" << true;
    QTest::newRow("no variant in the reply") << 200 << R"({"message":"Saved"})" << true;
    QTest::newRow("server error") << 500 << R"({"message":"Nope"})" << false;
    QTest::newRow("expired sign-in") << 401 << R"({"message":"Unauthenticated"})" << false;
  }
  void fieldSaves() {
    QFETCH(int, status);
    QFETCH(QString, reply);
    QFETCH(bool, saved);
    SvControllerEnv env;
    env.open();
    env.server->on("PATCH", kSvVariantPath).reply(status, Json::parse(reply.toStdString()));
    const auto outcome = env.run(env.controller->patchField(Json{{"name", "Rye"}}));
    QCOMPARE(outcome.value.value_or(!saved), saved);
    QCOMPARE(QString::fromStdString(env.sent("PATCH", kSvVariantPath).first().json().dump()),
             QStringLiteral(R"({"name":"Rye"})"));
    QCOMPARE(env.hits("GET", kSvVariantPath), saved ? 2 : 1);
    QCOMPARE(env.toasts().contains(ProductVariantDetailsController::kUpdateFailed), !saved);
    QVERIFY(!env.controller->isSavingField());
  }

  void oneSaveAtATime() {
    SvControllerEnv env;
    env.open();
    env.server->on("PATCH", kSvVariantPath).reply(200, Json::object()).delay(std::chrono::milliseconds(300));
    auto first = env.controller->patchField(Json{{"sku", "A"}});
    QTRY_VERIFY(env.controller->isSavingField());
    const auto second = env.run(env.controller->patchField(Json{{"sku", "B"}}));
    QCOMPARE(second.value, std::optional<bool>(false));
    QVERIFY(awaitTask(std::move(first)).finished);
    QCOMPARE(env.hits("PATCH", kSvVariantPath), 1);
  }

  // The base unit's option: matched by integer part among the units searched with a blank query,
  // else from the record, else the id alone; none without either.
  void unitForVariant_data() {
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::newRow("12 matches 12.0") << R"({"base_unit_id":3})" << "3.0" << "Kilogram" << "Kilogram";
    QTest::newRow("record without a match") << R"({"base_unit":{"id":9,"abbreviation":" pc "}})" << "9" << "" << "pc";
    QTest::newRow("id alone") << R"({"unit_id":"77"})" << "77" << "" << "";
    QTest::newRow("neither") << R"({})" << "<none>" << "" << "";
  }
  void unitForVariant() {
    QFETCH(QString, variant);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, label);
    SvControllerEnv env;
    env.open();
    const auto found = env.run(env.controller->searchUnits(QStringLiteral("  ")));
    QCOMPARE(found.value->size(), 2);
    QCOMPARE(env.controller->unitOptions().size(), 2);
    const Variant v = Variant::fromJson(Json::parse(variant.toStdString()));
    const std::optional<UnitOption> option = env.controller->unitForVariant(v);
    QCOMPARE(option ? option->id.toText() : QStringLiteral("<none>"), id);
    QCOMPARE(option ? option->name.value_or(QString()) : QString(), name);
    QCOMPARE(env.controller->baseUnitLabel(v), label);
    // A typed query searches as typed and leaves the options alone.
    env.server->on("POST", kSvUnitLookupPath).reply(200, svPage(Json::array()));
    (void)env.run(env.controller->searchUnits(QStringLiteral("gr")));
    QCOMPARE(env.controller->unitOptions().size(), 2);
    QCOMPARE(env.sent("POST", kSvUnitLookupPath).last().json()["keyword"].get<std::string>(), std::string("gr"));
  }

  // PATCH {"status": label}, the variant again, then "Supply set as <label>"; a reply without a
  // variant is a change too; a failure toasts "Failed to update status" and reads nothing.
  void statusChange_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("changed");
    QTest::newRow("variant back") << 200 << R"({"data":{"variant":{"id":12}}})" << true;
    QTest::newRow("no variant") << 200 << R"({"data":{}})" << true;
    QTest::newRow("failed") << 422 << R"({"message":"No"})" << false;
  }
  void statusChange() {
    QFETCH(int, status);
    QFETCH(QString, reply);
    QFETCH(bool, changed);
    SvControllerEnv env;
    env.open();
    env.server->clearRequests();
    env.server->on("PATCH", kSvVariantPath).reply(status, Json::parse(reply.toStdString()));
    QPointer<QWidget> context(env.page.get());
    env.runVoid(env.controller->updateVariantStatus(context, ProductStatus::fromLabel(QStringLiteral("Coming Soon"))));
    QCOMPARE(QString::fromStdString(env.sent("PATCH", kSvVariantPath).first().json().dump()),
             QStringLiteral(R"({"status":"Coming Soon"})"));
    if (changed) {
      QCOMPARE(env.trail(), (QStringList{"PATCH /admin/5/supplies/products/12", "GET /admin/5/supplies/products/12"}));
      QCOMPARE(env.toasts().last(), QStringLiteral("Supply set as Coming Soon"));
    } else {
      QCOMPARE(env.trail(), QStringList{"PATCH /admin/5/supplies/products/12"});
      QCOMPARE(env.toasts().last(), ProductVariantDetailsController::kStatusFailed);
    }
    QVERIFY(!env.controller->isUpdatingStatus());
  }

  // The picked file as the part "image" beside the text "is_thumbnail" = true, then the variant
  // again and "Variant image updated"; a failed upload says so; a cancelled pick sends nothing.
  void pictureUpload() {
    SvControllerEnv env;
    env.open();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("flour.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
    SvFilePicker picker;
    FilePicker::setCurrent(&picker);
    QPointer<QWidget> context(env.page.get());

    env.runVoid(env.controller->pickAndUploadImage(context));
    QCOMPARE(env.hits("POST", kSvImagesPath), 0);

    picker.path = path;
    env.server->on("POST", kSvImagesPath).reply(200, Json{{"data", Json{{"image", Json{{"id", 5}, {"url", "/u/f.png"}}}}}});
    env.runVoid(env.controller->pickAndUploadImage(context));
    const QList<RecordedRequest::Part> parts = env.sent("POST", kSvImagesPath).first().multipartParts();
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts.at(0).name, QStringLiteral("is_thumbnail"));
    QCOMPARE(parts.at(0).body, QByteArray("true"));
    QCOMPARE(parts.at(1).name, QStringLiteral("image"));
    QCOMPARE(parts.at(1).fileName, QStringLiteral("flour.png"));
    QCOMPARE(env.hits("GET", kSvVariantPath), 2);
    QVERIFY(env.toasts().contains(ProductVariantDetailsController::kImageUpdated));

    env.server->on("POST", kSvImagesPath).reply(500, Json{{"message", "Too big"}});
    env.runVoid(env.controller->pickAndUploadImage(context));
    QCOMPARE(env.toasts().last(), ProductVariantDetailsController::kImageFailed);
    QVERIFY(!env.controller->isUploadingImage());
    FilePicker::setCurrent(nullptr);
  }

  // The picker gets the attached keys; the new unit goes first without a reload, with "Unit
  // conversion added" only when the server gave one back; a failed POST clears the busy flag.
  void addUnit() {
    SvControllerEnv env;
    env.open();
    env.runVoid(env.controller->loadTab(ProductVariantDetailsTab::units));
    SvPickerProbe probe;
    probe.answer = UnitConversionOption::fromJson(Json{{"id", 9}});
    const auto picker = [&probe](QWidget*, QSet<QString> keys) { return svAnswer(&probe, std::move(keys)); };
    QPointer<QWidget> context(env.page.get());

    env.server->on("POST", kSvUnitsPath).reply(201, Json{{"message", "Attached"},
                                                         {"data", Json{{"unit", svUnit(73, 9, 44, "Bag", 5, false)}}}});
    env.runVoid(env.controller->pickAndAddUnitConversion(context, picker));
    QCOMPARE(probe.keys, (QSet<QString>{"7", "8"}));
    QCOMPARE(QString::fromStdString(env.sent("POST", kSvUnitsPath).first().json().dump()),
             QStringLiteral(R"({"unit_conversion_id":9})"));
    QCOMPARE(env.unitIds(), (QStringList{"73", "70", "71", "72"}));
    QCOMPARE(env.hits("POST", kSvUnitsSearchPath), 1);
    QVERIFY(env.toasts().contains(ProductVariantDetailsController::kUnitAdded));

    Toaster::clearHistory();
    env.server->on("POST", kSvUnitsPath).reply(200, Json{{"data", Json::object()}});
    env.runVoid(env.controller->pickAndAddUnitConversion(context, picker));
    QVERIFY(!env.toasts().contains(ProductVariantDetailsController::kUnitAdded));
    QVERIFY(env.toasts().contains(SuppliesApi::kNoRecordReturned));
    QCOMPARE(env.unitIds().size(), 4);
    Toaster::clearHistory();
    env.server->on("POST", kSvUnitsPath).reply(500, Json{{"message", "Broken"}});
    env.runVoid(env.controller->pickAndAddUnitConversion(context, picker));
    QCOMPARE(env.toasts(), QStringList{"Broken"});
    QVERIFY(!env.controller->isUpdatingUnits());
    QCOMPARE(env.unitIds().size(), 4);
    probe.answer.reset();
    env.runVoid(env.controller->pickAndAddUnitConversion(context, picker));
    QCOMPARE(env.hits("POST", kSvUnitsPath), 3);
  }

  // A bodyless PATCH; the default flag moves by integer-part id and the display unit is chosen
  // again from the new default; a reply without a unit says "Failed to set default unit".
  void setDefault() {
    SvControllerEnv env;
    Json variant = svVariant();
    variant.erase("base_unit");
    variant.erase("base_unit_id");
    env.server->on("GET", kSvVariantPath).reply(200, svVariantReply(variant));
    env.open();
    env.runVoid(env.controller->loadTab(ProductVariantDetailsTab::units));
    QCOMPARE(env.defaults(), QStringList{"70"});
    const QString before = env.controller->stockDisplayUnit() ? env.controller->stockDisplayUnit()->idKey() : QString();

    env.server->on("PATCH", svDefaultPath("72.0"))
        .reply(200, Json{{"data", Json{{"unit", svUnit(72, 7.0, 43, "Crate", 25, true)}}}});
    const auto done = env.run(env.controller->setDefaultUnitConversion(Id::fromJson(Json(72.0))));
    QCOMPARE(done.value, std::optional<bool>(true));
    const RecordedRequest sent = env.sent("PATCH", svDefaultPath("72.0")).value(0);
    QVERIFY2(!sent.method.isEmpty(), qPrintable(env.trail().join(", ")));
    QVERIFY(sent.body.isEmpty());
    QCOMPARE(env.defaults(), QStringList{"72"});
    QCOMPARE(env.unitIds(), (QStringList{"70", "71", "72"}));
    QCOMPARE(env.toasts().last(), ProductVariantDetailsController::kDefaultUpdated);
    // The display unit follows the new default's unit.
    QCOMPARE(before, QStringLiteral("41"));
    QCOMPARE(env.controller->stockDisplayUnit() ? env.controller->stockDisplayUnit()->idKey() : QString(),
             QStringLiteral("43"));

    env.server->on("PATCH", svDefaultPath("71")).reply(200, Json{{"data", Json::object()}});
    const auto refused = env.run(env.controller->setDefaultUnitConversion(Id::fromJson(Json(71))));
    QCOMPARE(refused.value, std::optional<bool>(false));
    QCOMPARE(env.defaults(), QStringList{"72"});
    QCOMPARE(env.toasts().last(), ProductVariantDetailsController::kDefaultFailed);
    QVERIFY(!env.controller->isUpdatingUnits());
  }

  // Removed only when the server confirms; a failure keeps the row and clears the busy flag.
  void deleteUnit() {
    SvControllerEnv env;
    env.open();
    env.runVoid(env.controller->loadTab(ProductVariantDetailsTab::units));
    env.server->on("DELETE", svUnitPath("71")).reply(500, Json{{"message", "In use"}});
    QCOMPARE(env.run(env.controller->deleteUnitConversion(Id::fromJson(Json(71)))).value, std::optional<bool>(false));
    QCOMPARE(env.unitIds().size(), 3);
    QCOMPARE(env.toasts(), QStringList{"In use"});
    env.server->on("DELETE", svUnitPath("71")).reply(200, Json{{"message", "Removed"}});
    QCOMPARE(env.run(env.controller->deleteUnitConversion(Id::fromJson(Json(71)))).value, std::optional<bool>(true));
    QCOMPARE(env.unitIds(), (QStringList{"70", "72"}));
    QVERIFY(!env.toasts().contains(QStringLiteral("Removed")));
    QVERIFY(!env.controller->isUpdatingUnits());
  }

  // Without a store nothing is sent: the page reads "Variant not found", units and writes fail quietly.
  void noStoreSendsNothing() {
    SvControllerEnv env(QStringLiteral("admin"), false);
    env.open();
    QCOMPARE(env.controller->errorMessage().value_or(QString()), ProductVariantDetailsController::kVariantNotFound);
    env.runVoid(env.controller->loadTab(ProductVariantDetailsTab::units));
    QCOMPARE(env.run(env.controller->patchField(Json{{"name", "X"}})).value, std::optional<bool>(false));
    QCOMPARE(env.run(env.controller->setDefaultUnitConversion(Id::fromJson(Json(70)))).value, std::optional<bool>(false));
    QCOMPARE(env.run(env.controller->deleteUnitConversion(Id::fromJson(Json(70)))).value, std::optional<bool>(false));
    QCOMPARE(env.server->requests().size(), 0);
    QVERIFY(env.toasts().contains(ProductVariantDetailsController::kDefaultFailed));
  }

  // A closed controller ignores answers that arrive later.
  void closedControllerStaysQuiet() {
    SvControllerEnv env;
    env.server->on("GET", kSvVariantPath).reply(200, svVariantReply()).delay(std::chrono::milliseconds(300));
    env.controller->init(env.page.get());
    QTRY_COMPARE(env.hits("GET", kSvVariantPath), 1);
    env.controller->onClose();
    QTest::qWait(500);
    QVERIFY(!env.controller->variant());
    QVERIFY(env.controller->isLoading());
  }
};

TAVORO_TEST_MAIN(TstSupplyVariantDetailsController)
#include "tst_supply_variant_details_controller.moc"
