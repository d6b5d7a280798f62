// The one variant page controller under each route's configuration (a product's, an inventory
// variant's, a supply's) against the fake REST server: the status change (the body the server
// got, the variant read again, the route's own toasts; nothing on a route without one) and the
// default unit (the request, the flags that follow, its toasts; nothing on a route that keeps no
// default), the variant read (its messages, and whether a variant the server no longer finds
// leaves the page), the Details tab's read and the field save (the reply taken or the variant read
// again, the route's toasts, a refusal answered or passed on).
#include <QtTest>
#include <QWidget>

#include <functional>
#include <memory>

#include "screens/admin/variant_page/variant_page_controller.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "variant_page_fixture.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

struct VpcRoute {
  // Where the variant is read.
  QByteArray variantPath;
  std::function<VariantPageController*(QWidget* page)> open;
  // Reads the units the default-unit write works on.
  std::function<QCoro::Task<void>(VariantPageController*)> loadUnits;
  // Where the status goes (empty: the route has none) and its toasts.
  QByteArray statusPath;
  QString setAs;
  QString statusFailed;
  // The route keeps a default unit.
  bool keepsDefault = false;
  // A variant the server no longer finds clears the one shown.
  bool missingClears = false;
  // How the server answers a variant it does not find.
  int missingStatus = 404;
  // The record wraps the variant in "variant".
  bool wrapsVariant = false;
  // The route's extra reads beside the variant (POST paths answered with an empty page).
  QList<QByteArray> extraReads;
  // The Details tab reads the variant (else the page's bind does).
  bool readByDetailsTab = false;
  // After a field save the variant is read again (else the reply's is taken), the texts toasted
  // then, and whether a refused save reaches the caller.
  bool fieldsReadAgain = true;
  QString fieldsUpdated;
  QString fieldsFailed;
  bool passesFieldFailures = false;
  // The route keeps the stock lots, serial numbers and movements.
  bool keepsStocks = false;
};

VpcRoute vpcProducts() {
  VpcRoute r;
  r.variantPath = "/admin/5/products/9/variants/12";
  r.open = [](QWidget* page) -> VariantPageController* { return openProductVariant(page); };
  r.loadUnits = [](VariantPageController* c) { return static_cast<VariantDetailsController*>(c)->loadUnitConversions(true); };
  r.statusPath = r.variantPath + "/status";
  r.setAs = QStringLiteral("Variant set as ");
  r.statusFailed = QStringLiteral("Failed to update variant status");
  r.missingClears = true;
  r.missingStatus = 200;
  r.wrapsVariant = true;
  r.readByDetailsTab = true;
  r.passesFieldFailures = true;
  r.extraReads = {"/admin/5/products/9/variant-types/search", "/admin/5/products/units/search"};
  return r;
}

VpcRoute vpcInventory() {
  VpcRoute r;
  r.variantPath = "/admin/5/inventory/products/41";
  r.open = [](QWidget* page) -> VariantPageController* { return openInventoryVariant(page); };
  r.loadUnits = [](VariantPageController* c) {
    return static_cast<ProductVariantDetailsController*>(c)->loadUnitConversions();
  };
  r.keepsDefault = true;
  r.extraReads = {r.variantPath + "/stocks"};
  r.fieldsReadAgain = false;
  r.keepsStocks = true;
  r.fieldsUpdated = QStringLiteral("Variant updated");
  r.fieldsFailed = QStringLiteral("Failed to update variant");
  return r;
}

VpcRoute vpcSupplies() {
  using Supply = supplies::ProductVariantDetailsController;
  VpcRoute r;
  r.variantPath = "/admin/5/supplies/products/12";
  r.open = [](QWidget* page) -> VariantPageController* { return openSupplyVariant(page); };
  r.loadUnits = [](VariantPageController* c) { return static_cast<Supply*>(c)->loadUnitConversions(); };
  r.statusPath = r.variantPath;
  r.setAs = QStringLiteral("Supply set as ");
  r.statusFailed = QStringLiteral("Failed to update status");
  r.keepsDefault = true;
  r.fieldsFailed = QStringLiteral("Failed to update");
  return r;
}

QStringList vpcDefaults(const QList<VariantUnit>& units) {
  QStringList ids;
  for (const VariantUnit& unit : units)
    if (unit.isDefault) ids << unit.id.toText();
  return ids;
}

}  // namespace

Q_DECLARE_METATYPE(VpcRoute)

class TstVariantPageController : public QObject {
  Q_OBJECT

  VariantPageFixture _fx;

  QStringList _writes() const {
    QStringList sent;
    for (const RecordedRequest& r : _fx.server->requests())
      if (r.method == "PATCH") sent << QString::fromLatin1(r.path) + QLatin1Char(' ') + QString::fromUtf8(r.body);
    return sent;
  }
  QString _lastToast() const { return Toaster::history().isEmpty() ? QString() : Toaster::history().last().message; }

  static void _routes() {
    QTest::addColumn<VpcRoute>("route");
    QTest::newRow("product") << vpcProducts();
    QTest::newRow("inventory") << vpcInventory();
    QTest::newRow("supply") << vpcSupplies();
  }

  VariantPageController* _open(const VpcRoute& route) {
    _fx.server->on("GET", route.variantPath).reply(200, Json{{"data", Json{{"variant", Json{{"id", 12}, {"name", "Rye"}}}}}});
    VariantPageController* c = route.open(_fx.page.get());
    if (!QTest::qWaitFor([&] { return _fx.server->hits("GET", route.variantPath) >= 1; }, 5000)) return nullptr;
    QTest::qWait(50);
    _fx.server->clearRequests();
    Toaster::clearHistory();
    return c;
  }

 private slots:
  void init() { _fx.start(); }
  void cleanup() { _fx.stop(); }

  void statusChange_data() { _routes(); }
  void defaultUnit_data() { _routes(); }
  void variantRead_data() { _routes(); }
  void detailsTab_data() { _routes(); }
  void fieldSave_data() { _routes(); }
  void stockLists_data() { _routes(); }

  // A refresh that finds no variant reads "Variant not found" (the one shown stays, or goes where
  // the route says so) and Details stays loaded; a failed read reads "Failed to load variant
  // details", keeps what was shown and leaves Details to load again; a good read clears the
  // message. Once closed nothing is read.
  void variantRead() {
    QFETCH(VpcRoute, route);
    for (const QByteArray& path : route.extraReads) _fx.server->on("POST", path).reply(200, variantRowsPage(Json::array()));
    _fx.server->on("GET", "/admin/5/counter/settings").reply(200, Json{{"data", Json::object()}});
    VariantPageController* c = _open(route);
    QVERIFY(c);
    QTRY_VERIFY(c->variant() && !c->errorMessage() && !c->isLoading());
    QVERIFY(c->loadedTabs().contains(VariantPageTab::details));

    _fx.server->on("GET", route.variantPath)
        .reply(route.missingStatus, route.missingStatus == 200 ? Json{{"data", Json::object()}} : Json{{"message", "Gone"}});
    QVERIFY(awaitTask(c->refresh()).finished);
    QCOMPARE(c->errorMessage(), std::optional<QString>(VariantPageController::kVariantNotFound));
    QCOMPARE(!c->variant(), route.missingClears);
    QVERIFY(c->loadedTabs().contains(VariantPageTab::details));

    const auto variant = [&route](int id) {
      const Json row{{"id", id}};
      return Json{{"data", route.wrapsVariant ? Json{{"variant", row}} : row}};
    };
    _fx.server->on("GET", route.variantPath).reply(200, variant(14));
    QVERIFY(awaitTask(c->refresh()).finished);
    _fx.server->on("GET", route.variantPath).reply(500, Json{{"message", "Down"}});
    QVERIFY(awaitTask(c->refresh()).finished);
    QCOMPARE(c->errorMessage(), std::optional<QString>(VariantPageController::kLoadFailed));
    QCOMPARE(c->variant() ? c->variant()->id.toText() : QString(), QStringLiteral("14"));
    QVERIFY(!c->loadedTabs().contains(VariantPageTab::details));
    QVERIFY(!c->isLoading());

    _fx.server->on("GET", route.variantPath).reply(200, variant(15));
    QVERIFY(awaitTask(c->readVariant()).finished);
    QVERIFY(!c->errorMessage());
    QCOMPARE(c->variant()->id.toText(), QStringLiteral("15"));

    c->onClose();
    _fx.server->clearRequests();
    QVERIFY(awaitTask(c->refresh()).finished);
    QCOMPARE(_fx.server->hits("GET", route.variantPath), 0);
  }

  // After a failed first read, showing Details reads the variant again on the route whose Details
  // tab reads it; on the others the tab counts as loaded at once and nothing is asked. A loaded
  // Details tab asks nothing when shown again.
  void detailsTab() {
    QFETCH(VpcRoute, route);
    for (const QByteArray& path : route.extraReads) _fx.server->on("POST", path).reply(200, variantRowsPage(Json::array()));
    _fx.server->on("GET", "/admin/5/counter/settings").reply(200, Json{{"data", Json::object()}});
    _fx.server->on("GET", route.variantPath).reply(500, Json{{"message", "Down"}});
    VariantPageController* c = route.open(_fx.page.get());
    QTRY_VERIFY(_fx.server->hits("GET", route.variantPath) == 1 && !c->isLoading());
    QCOMPARE(c->errorMessage(), std::optional<QString>(VariantPageController::kLoadFailed));
    QVERIFY(!c->loadedTabs().contains(VariantPageTab::details));

    const Json row{{"id", 12}};
    _fx.server->on("GET", route.variantPath).reply(200, Json{{"data", route.wrapsVariant ? Json{{"variant", row}} : row}});
    QVERIFY(awaitTask(c->loadTab(VariantPageTab::details)).finished);
    QVERIFY(c->loadedTabs().contains(VariantPageTab::details));
    QCOMPARE(_fx.server->hits("GET", route.variantPath), route.readByDetailsTab ? 2 : 1);
    QCOMPARE(!c->errorMessage(), route.readByDetailsTab);
    QVERIFY(awaitTask(c->loadTab(VariantPageTab::details)).finished);
    QCOMPARE(_fx.server->hits("GET", route.variantPath), route.readByDetailsTab ? 2 : 1);
  }

  // A field save PATCHes the body on the variant's path; the inventory page takes the reply's
  // variant, the others read it again; each toasts its own texts. A refused save answers false
  // with the route's failure text, or reaches the caller on the page that passes it on. Once
  // closed nothing is sent.
  void fieldSave() {
    QFETCH(VpcRoute, route);
    for (const QByteArray& path : route.extraReads) _fx.server->on("POST", path).reply(200, variantRowsPage(Json::array()));
    _fx.server->on("GET", "/admin/5/counter/settings").reply(200, Json{{"data", Json::object()}});
    VariantPageController* c = _open(route);
    QVERIFY(c);
    const Json row{{"id", 12}, {"name", "Rye"}};
    _fx.server->on("GET", route.variantPath).reply(200, Json{{"data", route.wrapsVariant ? Json{{"variant", row}} : row}});
    _fx.server->on("PATCH", route.variantPath)
        .reply(200, Json{{"data", Json{{"variant", Json{{"id", 12}, {"name", "Saved"}}}}}});
    QCOMPARE(awaitTask(c->patchField(Json{{"name", "Saved"}})).value, std::optional<bool>(true));
    QCOMPARE(_writes(), QStringList{QString::fromLatin1(route.variantPath) + QStringLiteral(R"( {"name":"Saved"})")});
    QCOMPARE(_fx.server->hits("GET", route.variantPath), route.fieldsReadAgain ? 1 : 0);
    QCOMPARE(c->variant()->name.value_or(QString()), route.fieldsReadAgain ? QStringLiteral("Rye") : QStringLiteral("Saved"));
    QCOMPARE(_lastToast(), route.fieldsUpdated);
    QVERIFY(!c->isSavingField());

    Toaster::clearHistory();
    _fx.server->on("PATCH", route.variantPath).reply(422, Json{{"message", "Refused"}});
    const auto refused = awaitTask(c->patchField(Json{{"sku", "X"}}));
    QVERIFY(refused.finished);
    QCOMPARE(bool(refused.error), route.passesFieldFailures);
    if (!route.passesFieldFailures) {
      QCOMPARE(refused.value, std::optional<bool>(false));
      QCOMPARE(_lastToast(), route.fieldsFailed);
    }
    QVERIFY(!c->isSavingField());

    c->onClose();
    QCOMPARE(awaitTask(c->patchField(Json{{"sku", "Y"}})).value, std::optional<bool>(false));
    QCOMPARE(_fx.server->hits("PATCH", route.variantPath), 2);
  }

  // The stock lists are the inventory page's: showing Movements reads their first page (20 a page)
  // there, and nothing on the other routes, whose lists stay empty.
  void stockLists() {
    QFETCH(VpcRoute, route);
    for (const QByteArray& path : route.extraReads) _fx.server->on("POST", path).reply(200, variantRowsPage(Json::array()));
    _fx.server->on("GET", "/admin/5/counter/settings").reply(200, Json{{"data", Json::object()}});
    const QByteArray movementsPath = route.variantPath + "/movements";
    _fx.server->on("POST", movementsPath).reply(200, onePageReply(Json::array({Json{{"id", 5}}})));
    VariantPageController* c = _open(route);
    QVERIFY(c);
    QVERIFY(awaitTask(c->loadTab(VariantPageTab::movements)).finished);
    QCOMPARE(c->movements().size(), qsizetype(route.keepsStocks ? 1 : 0));
    QCOMPARE(c->loadedTabs().contains(VariantPageTab::movements), route.keepsStocks);
    QCOMPARE(_fx.server->hits("POST", movementsPath), route.keepsStocks ? 1 : 0);
    if (route.keepsStocks)
      QCOMPARE(QString::fromStdString(_fx.server->lastRequest().json().dump()),
               QString::fromStdString(Json{{"page", 1}, {"limit", 20}}.dump()));
  }

  // The label goes out as {"status": label} on the route's path, the variant is read again and
  // the route's "… set as <label>" is toasted; a refusal toasts the route's failure and reads
  // nothing. A route without a status change sends and toasts nothing.
  void statusChange() {
    QFETCH(VpcRoute, route);
    VariantPageController* c = _open(route);
    QVERIFY(c);
    QPointer<QWidget> context(_fx.page.get());
    const ProductStatus archived = ProductStatus::fromLabel(QStringLiteral("Archived"));
    if (route.statusPath.isEmpty()) {
      QVERIFY(awaitTask(c->updateVariantStatus(context, archived)).finished);
      QVERIFY(_writes().isEmpty());
      QVERIFY(Toaster::history().isEmpty());
      QVERIFY(!c->isUpdatingStatus());
      return;
    }
    _fx.server->on("PATCH", route.statusPath).reply(200, Json{{"data", Json{{"variant", Json{{"id", 12}}}}}})
        .delay(std::chrono::milliseconds(100));
    QCoro::Task<void> changing = c->updateVariantStatus(context, archived);
    QVERIFY(c->isUpdatingStatus());
    // One change at a time.
    QVERIFY(awaitTask(c->updateVariantStatus(context, ProductStatus::fromLabel(QStringLiteral("Draft")))).finished);
    QVERIFY(awaitTask(std::move(changing)).finished);
    QCOMPARE(_writes(), QStringList{QString::fromLatin1(route.statusPath) + QStringLiteral(R"( {"status":"Archived"})")});
    QCOMPARE(_fx.server->hits("GET", route.variantPath), 1);
    QCOMPARE(_lastToast(), route.setAs + QStringLiteral("Archived"));
    QVERIFY(!c->isUpdatingStatus());

    _fx.server->on("PATCH", route.statusPath).reply(500, Json{{"message", "Down"}});
    QVERIFY(awaitTask(c->updateVariantStatus(context, archived)).finished);
    QCOMPARE(_lastToast(), route.statusFailed);
    QCOMPARE(_fx.server->hits("GET", route.variantPath), 1);
    QVERIFY(!c->isUpdatingStatus());

    // Closed: nothing goes out.
    c->onClose();
    QVERIFY(awaitTask(c->updateVariantStatus(context, archived)).finished);
    QCOMPARE(_fx.server->hits("PATCH", route.statusPath), 2);
  }

  // A confirmed default moves the flag to that unit and toasts "Default unit updated"; a refusal
  // keeps the flags and toasts "Failed to set default unit". A route that keeps no default sends
  // and toasts nothing.
  void defaultUnit() {
    QFETCH(VpcRoute, route);
    _fx.server->on("POST", route.variantPath + "/units/search")
        .reply(200, variantRowsPage(Json::array({Json{{"id", 70}, {"unit_conversion_id", 7}, {"is_default", true}},
                                         Json{{"id", 71}, {"unit_conversion_id", 8}, {"is_default", false}}})));
    VariantPageController* c = _open(route);
    QVERIFY(c);
    QVERIFY(awaitTask(route.loadUnits(c)).finished);
    QCOMPARE(c->variantUnits().size(), 2);
    const QByteArray path = route.variantPath + "/units/71/default";
    _fx.server->on("PATCH", path).reply(200, Json{{"data", Json{{"unit", Json{{"id", 71}, {"is_default", true}}}}}});
    const auto made = awaitTask(c->setDefaultUnitConversion(Id::ofInteger(71)));
    QCOMPARE(made.value, std::optional<bool>(route.keepsDefault));
    if (!route.keepsDefault) {
      QVERIFY(_writes().isEmpty());
      QVERIFY(Toaster::history().isEmpty());
      return;
    }
    QCOMPARE(_writes(), QStringList{QString::fromLatin1(path) + QLatin1Char(' ')});
    QCOMPARE(vpcDefaults(c->variantUnits()), QStringList{"71"});
    QCOMPARE(_lastToast(), QStringLiteral("Default unit updated"));

    _fx.server->on("PATCH", route.variantPath + "/units/70/default").reply(500, Json{{"message", "Down"}});
    QVERIFY(!awaitTask(c->setDefaultUnitConversion(Id::ofInteger(70))).value.value_or(true));
    QCOMPARE(vpcDefaults(c->variantUnits()), QStringList{"71"});
    QCOMPARE(_lastToast(), QStringLiteral("Failed to set default unit"));
    QVERIFY(!c->isUpdatingUnits());
  }
};

TAVORO_TEST_MAIN(TstVariantPageController)
#include "tst_variant_page_controller.moc"
