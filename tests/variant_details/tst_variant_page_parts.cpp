// The variant pages' shared parts driven through each page's controller (a product's, an
// inventory variant's, a supply's) against the fake REST server. Units: the list read and its
// failure, the attach body and the new row first, one unit change at a time, a confirmed detach,
// and a closed controller that an answer no longer touches. Picture: one upload at a time, the
// variant read again and the outcome toasted.
#include <QtTest>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>

#include "app/helpers/file_picker.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "variant_page_fixture.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// One page's controller as the test drives it.
struct VulRoute {
  // The variant's path; its units are below it.
  QByteArray variantPath;
  std::function<QObject*(QWidget* page)> open;
  std::function<QCoro::Task<void>(QObject*)> load;
  std::function<QList<VariantUnit>(QObject*)> units;
  std::function<std::optional<QString>(QObject*)> error;
  std::function<bool(QObject*)> updating;
  std::function<QCoro::Task<bool>(QObject*, Id)> add;
  std::function<QCoro::Task<bool>(QObject*, Id)> remove;
  std::function<void(QObject*)> close;
  // Where the picture goes.
  QByteArray imagesPath;
  std::function<QCoro::Task<void>(QObject*, QPointer<QWidget>)> pickPicture;
  std::function<bool(QObject*)> uploadingPicture;
};

class VulFilePicker : public FilePicker {
 public:
  std::optional<QString> path;
  QCoro::Task<std::optional<QString>> openImageFile() override {
    const std::optional<QString> chosen = path;
    co_return chosen;
  }
  QCoro::Task<std::optional<QString>> savePath(QString) override { co_return std::nullopt; }
};

template <class C>
VulRoute vulRoute(QByteArray imagesPath, QByteArray path, std::function<C*(QWidget*)> open,
                  std::function<QCoro::Task<void>(C*)> load, std::function<std::optional<QString>(C*)> error) {
  VulRoute r;
  r.variantPath = std::move(path);
  r.imagesPath = std::move(imagesPath);
  r.open = [open](QWidget* page) -> QObject* { return open(page); };
  r.load = [load](QObject* c) { return load(static_cast<C*>(c)); };
  r.units = [](QObject* c) { return static_cast<C*>(c)->variantUnits(); };
  r.error = [error](QObject* c) { return error(static_cast<C*>(c)); };
  r.updating = [](QObject* c) { return static_cast<C*>(c)->isUpdatingUnits(); };
  r.add = [](QObject* c, Id id) { return static_cast<C*>(c)->addUnitConversion(std::move(id)); };
  r.remove = [](QObject* c, Id id) { return static_cast<C*>(c)->deleteUnitConversion(std::move(id)); };
  r.close = [](QObject* c) { static_cast<C*>(c)->onClose(); };
  r.pickPicture = [](QObject* c, QPointer<QWidget> context) {
    if constexpr (requires(C* x) { x->pickAndUploadVariantImage(context); })
      return static_cast<C*>(c)->pickAndUploadVariantImage(std::move(context));
    else return static_cast<C*>(c)->pickAndUploadImage(std::move(context));
  };
  r.uploadingPicture = [](QObject* c) { return static_cast<C*>(c)->isUploadingImage(); };
  return r;
}

VulRoute vulProducts() {
  return vulRoute<VariantDetailsController>(
      "/admin/5/products/9/images", "/admin/5/products/9/variants/12",
      openProductVariant,
      [](VariantDetailsController* c) { return c->loadUnitConversions(true); },
      [](VariantDetailsController* c) { return c->unitsError(); });
}

VulRoute vulInventory() {
  return vulRoute<ProductVariantDetailsController>(
      "/admin/5/inventory/products/41/images", "/admin/5/inventory/products/41",
      openInventoryVariant,
      [](ProductVariantDetailsController* c) { return c->loadUnitConversions(); },
      [](ProductVariantDetailsController* c) { return c->unitsError(); });
}

VulRoute vulSupplies() {
  using Supply = supplies::ProductVariantDetailsController;
  return vulRoute<Supply>(
      "/admin/5/supplies/products/12/images", "/admin/5/supplies/products/12",
      openSupplyVariant,
      [](Supply* c) { return c->loadUnitConversions(); }, [](Supply* c) { return c->unitsError(); });
}

QStringList vulIds(const QList<VariantUnit>& units) {
  QStringList ids;
  for (const VariantUnit& unit : units) ids << unit.id.toText();
  return ids;
}

}  // namespace

Q_DECLARE_METATYPE(VulRoute)

class TstVariantPageParts : public QObject {
  Q_OBJECT

  VariantPageFixture _fx;

  QByteArray _unitsPath(const VulRoute& r) const { return r.variantPath + "/units"; }
  QString _lastBody(const QByteArray& method, const QByteArray& path) const {
    QString body;
    for (const RecordedRequest& r : _fx.server->requests())
      if (r.method == method && r.path == path) body = QString::fromStdString(r.json().dump());
    return body;
  }

  // The three pages, for every test of this class.
  static void _routes() {
    QTest::addColumn<VulRoute>("route");
    QTest::newRow("product") << vulProducts();
    QTest::newRow("inventory") << vulInventory();
    QTest::newRow("supply") << vulSupplies();
  }

 private slots:
  void init() { _fx.start(); }
  void cleanup() { _fx.stop(); }

  void units_data() { _routes(); }
  void picture_data() { _routes(); }


  // Every page reads one page of 100 by id; a failed reread says so and keeps the rows shown.
  void units() {
    QFETCH(VulRoute, route);
    const QByteArray search = _unitsPath(route) + "/search";
    _fx.server->on("POST", search)
        .reply(200, variantRowsPage(Json::array({Json{{"id", 70}, {"unit_conversion_id", 7}},
                                         Json{{"id", 71}, {"unit_conversion_id", 8}}})));
    QObject* c = route.open(_fx.page.get());
    QVERIFY(awaitTask(route.load(c)).finished);
    QCOMPARE(vulIds(route.units(c)), (QStringList{"70", "71"}));
    QCOMPARE(_lastBody("POST", search),
             QStringLiteral(R"({"keyword":"","page":1,"limit":100,"sort_by":"id","order_by":"ASC","filters":{}})"));

    _fx.server->on("POST", search).reply(500, Json{{"message", "Down"}});
    QVERIFY(awaitTask(route.load(c)).finished);
    QCOMPARE(route.error(c).value_or(QString()), QStringLiteral("Failed to load unit conversions"));
    QCOMPARE(route.units(c).size(), 2);

    // Attach: while one runs, a second attach and a detach send nothing; the new row comes first.
    _fx.server->on("POST", _unitsPath(route))
        .reply(201, Json{{"data", Json{{"unit", Json{{"id", 90}, {"unit_conversion_id", 9}}}}}})
        .delay(std::chrono::milliseconds(100));
    QCoro::Task<bool> adding = route.add(c, Id::ofInteger(9));
    QVERIFY(route.updating(c));
    QVERIFY(!awaitTask(route.add(c, Id::ofInteger(10))).value.value_or(true));
    QVERIFY(!awaitTask(route.remove(c, Id::ofInteger(70))).value.value_or(true));
    QVERIFY(awaitTask(std::move(adding)).value.value_or(false));
    QCOMPARE(_fx.server->hits("POST", _unitsPath(route)), 1);
    QCOMPARE(_fx.server->hits("DELETE", _unitsPath(route) + "/70"), 0);
    QCOMPARE(_lastBody("POST", _unitsPath(route)), QStringLiteral(R"({"unit_conversion_id":9})"));
    QCOMPARE(vulIds(route.units(c)), (QStringList{"90", "70", "71"}));
    QVERIFY(!route.updating(c));

    _fx.server->on("DELETE", _unitsPath(route) + "/70").reply(200, Json{{"message", "Deleted"}, {"data", Json::object()}});
    QVERIFY(awaitTask(route.remove(c, Id::ofInteger(70))).value.value_or(false));
    QCOMPARE(vulIds(route.units(c)), (QStringList{"90", "71"}));

    // Closed while an attach runs: its answer changes nothing.
    QCoro::Task<bool> late = route.add(c, Id::ofInteger(9));
    route.close(c);
    QVERIFY(!awaitTask(std::move(late)).value.value_or(true));
    QCOMPARE(vulIds(route.units(c)), (QStringList{"90", "71"}));
    QCOMPARE(_fx.server->hits("POST", _unitsPath(route)), 2);
  }

  // A second pick while an upload runs sends nothing; a sent picture is followed by one read of the
  // variant and "Variant image updated"; a refused one by "Failed to upload image" and no read.
  void picture() {
    QFETCH(VulRoute, route);
    QObject* c = route.open(_fx.page.get());
    QTRY_VERIFY_WITH_TIMEOUT(_fx.server->hits("GET", route.variantPath) >= 1, 5000);
    QTest::qWait(50);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("red.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
    VulFilePicker picker;
    picker.path = path;
    FilePicker::setCurrent(&picker);
    QPointer<QWidget> context(_fx.page.get());

    _fx.server->on("POST", route.imagesPath)
        .reply(200, Json{{"data", Json{{"image", Json{{"id", 5}, {"url", "/u/red.png"}}}}}})
        .delay(std::chrono::milliseconds(100));
    const int reads = _fx.server->hits("GET", route.variantPath);
    QCoro::Task<void> uploading = route.pickPicture(c, context);
    QTRY_VERIFY_WITH_TIMEOUT(route.uploadingPicture(c), 5000);
    QVERIFY(awaitTask(route.pickPicture(c, context)).finished);
    QVERIFY(awaitTask(std::move(uploading)).finished);
    QCOMPARE(_fx.server->hits("POST", route.imagesPath), 1);
    QCOMPARE(_fx.server->hits("GET", route.variantPath), reads + 1);
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Variant image updated"));
    QVERIFY(!route.uploadingPicture(c));

    _fx.server->on("POST", route.imagesPath).reply(500, Json{{"message", "Too big"}});
    QVERIFY(awaitTask(route.pickPicture(c, context)).finished);
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Failed to upload image"));
    QCOMPARE(_fx.server->hits("GET", route.variantPath), reads + 1);
    QVERIFY(!route.uploadingPicture(c));
    FilePicker::setCurrent(nullptr);
  }
};

TAVORO_TEST_MAIN(TstVariantPageParts)
#include "tst_variant_page_parts.moc"
