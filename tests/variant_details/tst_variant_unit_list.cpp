// The Units tab's shared state driven through each variant page's controller (a product's, an
// inventory variant's, a supply's) against the fake REST server: the list read and its failure,
// the attach body and the new row first, one unit change at a time, a confirmed detach, and a
// closed controller that an answer no longer touches.
#include <QtTest>
#include <QWidget>

#include <functional>
#include <memory>

#include "auth_test_env.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/products/variant_details/variant_details_controller.h"
#include "screens/admin/supplies/product_variant_details/product_variant_details_controller.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// One page's controller as the test drives it.
struct VulRoute {
  // The variant's path; its units are below it.
  QByteArray variantPath;
  // The controller travels as a plain QObject*, so one route type can serve three unrelated
  // classes. The callables below cast it back without a check, so a controller may only go to the
  // route that opened it.
  std::function<QObject*(QWidget* page)> open;
  std::function<QCoro::Task<void>(QObject*)> load;
  std::function<QList<VariantUnit>(QObject*)> units;
  std::function<std::optional<QString>(QObject*)> error;
  std::function<bool(QObject*)> updating;
  std::function<QCoro::Task<bool>(QObject*, Id)> add;
  std::function<QCoro::Task<bool>(QObject*, Id)> remove;
  std::function<void(QObject*)> close;
};

// Erases the controller type C. The caller passes in `load` and `error` because those calls differ
// between the controllers (an argument to loadUnitConversions, unitsError instead of
// unitConversionsError). The members reached directly in the body must exist under the same name
// in each C.
template <class C>
VulRoute vulRoute(QByteArray path, std::function<C*(QWidget*)> open, std::function<QCoro::Task<void>(C*)> load,
                  std::function<std::optional<QString>(C*)> error) {
  VulRoute r;
  r.variantPath = std::move(path);
  r.open = [open](QWidget* page) -> QObject* { return open(page); };
  r.load = [load](QObject* c) { return load(static_cast<C*>(c)); };
  r.units = [](QObject* c) { return static_cast<C*>(c)->variantUnits(); };
  r.error = [error](QObject* c) { return error(static_cast<C*>(c)); };
  r.updating = [](QObject* c) {
    // The busy flag has two names. The condition depends on C, so the branch not chosen is never
    // instantiated and a controller needs only one of the two.
    if constexpr (requires(C* x) { x->isSavingUnitConversion(); }) return static_cast<C*>(c)->isSavingUnitConversion();
    else return static_cast<C*>(c)->isUpdatingUnits();
  };
  r.add = [](QObject* c, Id id) { return static_cast<C*>(c)->addUnitConversion(std::move(id)); };
  r.remove = [](QObject* c, Id id) { return static_cast<C*>(c)->deleteUnitConversion(std::move(id)); };
  r.close = [](QObject* c) { static_cast<C*>(c)->onClose(); };
  return r;
}

VulRoute vulProducts() {
  return vulRoute<VariantDetailsController>(
      "/admin/5/products/9/variants/12",
      [](QWidget* page) {
        auto* c = new VariantDetailsController(QStringLiteral("9"), QStringLiteral("12"), page);
        c->init(page);
        return c;
      },
      [](VariantDetailsController* c) { return c->loadUnitConversions(true); },
      [](VariantDetailsController* c) { return c->unitConversionsError(); });
}

VulRoute vulInventory() {
  return vulRoute<ProductVariantDetailsController>(
      "/admin/5/inventory/products/41",
      [](QWidget* page) {
        auto* c = new ProductVariantDetailsController(Id::ofInteger(41), page);
        c->init(page);
        return c;
      },
      [](ProductVariantDetailsController* c) { return c->loadUnitConversions(); },
      [](ProductVariantDetailsController* c) { return c->unitConversionsError(); });
}

// The supplies controller has the same class name as the inventory one and differs only by
// namespace, so the alias keeps the two routes from being mixed up.
VulRoute vulSupplies() {
  using Supply = supplies::ProductVariantDetailsController;
  return vulRoute<Supply>(
      "/admin/5/supplies/products/12",
      [](QWidget* page) {
        auto* c = new Supply(QStringLiteral("12"), page);
        c->init(page);
        return c;
      },
      [](Supply* c) { return c->loadUnitConversions(); }, [](Supply* c) { return c->unitsError(); });
}

// The count is taken before `rows` is moved into the answer, since a moved-from value no longer
// has a reliable size.
Json vulPage(Json rows) {
  const int count = int(rows.size());
  return Json{{"data", Json{{"data", std::move(rows)}, {"total", count}, {"page", 1}, {"last_page", 1},
                            {"limit", 100}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

QStringList vulIds(const QList<VariantUnit>& units) {
  QStringList ids;
  for (const VariantUnit& unit : units) ids << unit.id.toText();
  return ids;
}

}  // namespace

// Lets a QVariant hold a route, which the data column and QFETCH rely on. It stands at global
// scope because the macro specialises a Qt template.
Q_DECLARE_METATYPE(VulRoute)

class TstVariantUnitList : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _auth;
  std::unique_ptr<QWidget> _page;

  QByteArray _unitsPath(const VulRoute& r) const { return r.variantPath + "/units"; }
  // Each match overwrites the one before, so the last recorded request wins. With no match the
  // result is an empty string, which fails a comparison with any real body.
  QString _lastBody(const QByteArray& method, const QByteArray& path) const {
    QString body;
    for (const RecordedRequest& r : _server->requests())
      if (r.method == method && r.path == path) body = QString::fromStdString(r.json().dump());
    return body;
  }

 private slots:
  // Runs before each data row. The server comes first because its URL becomes the API base, and
  // store 5 has to agree with the "/admin/5" in the route paths. The toast history is static, so
  // it is emptied here to keep rows apart.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    if (!useApiBase(_server->apiUrl())) qFatal("API base not taken");
    _auth = std::make_unique<AuthTestEnv>();
    _auth->auth().login(QStringLiteral("t"), false, {}, {}, userWith(QStringLiteral("admin")));
    _auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    _page = std::make_unique<QWidget>();
  }
  // Goes in reverse of init: the page ends while the session and the server it was opened against
  // still exist.
  void cleanup() {
    _page.reset();
    _auth.reset();
    _server.reset();
  }

  void routes_data() {
    QTest::addColumn<VulRoute>("route");
    QTest::newRow("product") << vulProducts();
    QTest::newRow("inventory") << vulInventory();
    QTest::newRow("supply") << vulSupplies();
  }

  // Every page reads one page of 100 by id; a failed reread says so and keeps the rows shown.
  void routes() {
    QFETCH(VulRoute, route);
    const QByteArray search = _unitsPath(route) + "/search";
    _server->on("POST", search)
        .reply(200, vulPage(Json::array({Json{{"id", 70}, {"unit_conversion_id", 7}},
                                         Json{{"id", 71}, {"unit_conversion_id", 8}}})));
    QObject* c = route.open(_page.get());
    QVERIFY(awaitTask(route.load(c)).finished);
    QCOMPARE(vulIds(route.units(c)), (QStringList{"70", "71"}));
    // Compared as text, so the order of the keys is pinned along with their values.
    QCOMPARE(_lastBody("POST", search),
             QStringLiteral(R"({"keyword":"","page":1,"limit":100,"sort_by":"id","order_by":"ASC","filters":{}})"));

    // Registering the same path again replaces the earlier answer. The error checked below is the
    // page's own text, not the server's "Down".
    _server->on("POST", search).reply(500, Json{{"message", "Down"}});
    QVERIFY(awaitTask(route.load(c)).finished);
    QCOMPARE(route.error(c).value_or(QString()), QStringLiteral("Failed to load unit conversions"));
    QCOMPARE(route.units(c).size(), 2);

    // Attach: while one runs, a second attach and a detach send nothing; the new row comes first.
    _server->on("POST", _unitsPath(route))
        .reply(201, Json{{"data", Json{{"unit", Json{{"id", 90}, {"unit_conversion_id", 9}}}}}})
        .delay(std::chrono::milliseconds(100));
    // Not awaited yet: a QCoro task runs up to its first suspension when called, so the busy flag
    // is already set on the next line. The 100 ms delay keeps the request open while the two
    // refused calls are made.
    QCoro::Task<bool> adding = route.add(c, Id::ofInteger(9));
    QVERIFY(route.updating(c));
    // A task that never finished has no value; value_or(true) turns that into a failure too, so
    // only a real `false` passes. Where success is expected the default is `false` for the same
    // reason.
    QVERIFY(!awaitTask(route.add(c, Id::ofInteger(10))).value.value_or(true));
    QVERIFY(!awaitTask(route.remove(c, Id::ofInteger(70))).value.value_or(true));
    QVERIFY(awaitTask(std::move(adding)).value.value_or(false));
    QCOMPARE(_server->hits("POST", _unitsPath(route)), 1);
    QCOMPARE(_server->hits("DELETE", _unitsPath(route) + "/70"), 0);
    QCOMPARE(_lastBody("POST", _unitsPath(route)), QStringLiteral(R"({"unit_conversion_id":9})"));
    QCOMPARE(vulIds(route.units(c)), (QStringList{"90", "70", "71"}));
    QVERIFY(!route.updating(c));

    _server->on("DELETE", _unitsPath(route) + "/70").reply(200, Json{{"message", "Deleted"}, {"data", Json::object()}});
    QVERIFY(awaitTask(route.remove(c, Id::ofInteger(70))).value.value_or(false));
    QCOMPARE(vulIds(route.units(c)), (QStringList{"90", "71"}));

    // Closed while an attach runs: its answer changes nothing.
    QCoro::Task<bool> late = route.add(c, Id::ofInteger(9));
    // The delayed answer from above still applies, so the controller closes before the reply
    // arrives.
    route.close(c);
    QVERIFY(!awaitTask(std::move(late)).value.value_or(true));
    QCOMPARE(vulIds(route.units(c)), (QStringList{"90", "71"}));
    // The second POST did go out, so the `false` above comes from closing and not from the busy
    // check refusing the call.
    QCOMPARE(_server->hits("POST", _unitsPath(route)), 2);
  }
};

TAVORO_TEST_MAIN(TstVariantUnitList)
#include "tst_variant_unit_list.moc"
