// The rules of a supplier's page as tables: the title, editing and deleting by role and the
// deleted flag, and the purchases search body over supplier ids and sorts.
#include "screens/admin/suppliers/supplier_details/supplier_details_rules.h"
#include "screens/admin/suppliers/supplier_details/supplier_goods_receipts_controller.h"

#include "test_registry.h"

#include <QTest>

using namespace tavoro;

namespace {

std::optional<SupplierDetail> supRulesSupplier(std::optional<QString> name, bool deleted = false) {
  SupplierDetail supplier;
  supplier.id = Id::ofInteger(7);
  supplier.name = std::move(name);
  supplier.isDeleted = deleted;
  return supplier;
}

}  // namespace

class TstSupplierDetailsRules : public QObject {
  Q_OBJECT

 private slots:
  // The held name, else the route's, else "Supplier Details"; blanks never count.
  void title() {
    struct Case {
      const char* name;
      std::optional<SupplierDetail> supplier;
      std::optional<QString> route;
      QString title;
    };
    const QList<Case> cases{
        {"loading, route name", std::nullopt, QStringLiteral(" Acme "), QStringLiteral("Acme")},
        {"held name wins", supRulesSupplier(QStringLiteral("  Acme Supply ")), QStringLiteral("Acme"),
         QStringLiteral("Acme Supply")},
        {"blank held name", supRulesSupplier(QStringLiteral("   ")), QStringLiteral("Acme"), QStringLiteral("Acme")},
        {"no held name", supRulesSupplier(std::nullopt), QStringLiteral("Acme"), QStringLiteral("Acme")},
        {"neither", supRulesSupplier(QString()), QStringLiteral("  "), QStringLiteral("Supplier Details")},
        {"nothing at all", std::nullopt, std::nullopt, QStringLiteral("Supplier Details")},
    };
    for (const Case& c : cases) QVERIFY2(supplierDetailsTitle(c.supplier, c.route) == c.title, c.name);
  }

  // Edit and delete go together: a role that manages inventory, a supplier held, not deleted.
  void editAndDeleteByRoleAndDeletedFlag_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("admin, live") << QStringLiteral("admin") << true << false << true;
    QTest::newRow("admin, deleted") << QStringLiteral("admin") << true << true << false;
    QTest::newRow("Manager, live") << QStringLiteral("Manager") << true << false << true;
    QTest::newRow("inventory clerk, live") << QStringLiteral("inventory clerk") << true << false << true;
    QTest::newRow("inventory clerk, deleted") << QStringLiteral("inventory clerk") << true << true << false;
    QTest::newRow("cashier, live") << QStringLiteral("cashier") << true << false << false;
    QTest::newRow("super admin, live") << QStringLiteral("super admin") << true << false << false;
    QTest::newRow("no role") << QString() << true << false << false;
    QTest::newRow("admin, none held") << QStringLiteral("admin") << false << false << false;
  }
  void editAndDeleteByRoleAndDeletedFlag() {
    QFETCH(QString, role);
    QFETCH(bool, held);
    QFETCH(bool, deleted);
    QFETCH(bool, allowed);
    const std::optional<SupplierDetail> supplier =
        held ? supRulesSupplier(QStringLiteral("Acme"), deleted) : std::nullopt;
    QCOMPARE(supplierDetailsCanEdit(role, supplier), allowed);
    QCOMPARE(supplierDetailsCanDelete(role, supplier), allowed);
  }

  // The body over ids and sorts: "received_at" / "DESC" without a sort, the chosen key and
  // direction with one; "supplier_id" last, over any filter of the same name, a number for an
  // integer id and the text otherwise.
  void purchasesBody_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QString>("body");
    QTest::newRow("digits, no sort")
        << QStringLiteral("12") << QString() << false
        << R"({"keyword":"","page":1,"limit":20,"sort_by":"received_at","order_by":"DESC","filters":{"supplier_id":12}})";
    QTest::newRow("uuid")
        << QStringLiteral("5f1c-aa") << QString() << false
        << R"({"keyword":"","page":1,"limit":20,"sort_by":"received_at","order_by":"DESC","filters":{"supplier_id":"5f1c-aa"}})";
    QTest::newRow("digits and letters")
        << QStringLiteral("12a") << QStringLiteral("reference") << true
        << R"({"keyword":"","page":1,"limit":20,"sort_by":"reference","order_by":"ASC","filters":{"supplier_id":"12a"}})";
    QTest::newRow("received descending")
        << QStringLiteral("7") << QStringLiteral("received_at") << false
        << R"({"keyword":"","page":1,"limit":20,"sort_by":"received_at","order_by":"DESC","filters":{"supplier_id":7}})";
    QTest::newRow("decimal is text")
        << QStringLiteral("7.5") << QStringLiteral("status") << false
        << R"({"keyword":"","page":1,"limit":20,"sort_by":"status","order_by":"DESC","filters":{"supplier_id":"7.5"}})";
  }
  void purchasesBody() {
    QFETCH(QString, id);
    QFETCH(QString, sort);
    QFETCH(bool, ascending);
    QFETCH(QString, body);
    SupplierGoodsReceiptsController controller(id);
    if (!sort.isEmpty()) controller.stageSort(ascending, sort);
    const Json sent = controller.searchBody(std::nullopt, QString(), 20, 1);
    QCOMPARE(QString::fromStdString(sent.dump()), QString::fromStdString(Json::parse(body.toStdString()).dump()));
    // A filter of the same name never wins, and "supplier_id" stays last.
    const Json filtered = controller.searchBody(Json{{"supplier_id", 99}, {"status", "Completed"}}, QStringLiteral("gr"), 20, 2);
    QCOMPARE(filtered["filters"].begin().key(), std::string("status"));
    QCOMPARE(filtered["filters"]["supplier_id"], supplierGoodsReceiptsSupplierId(id));
    QCOMPARE(filtered["keyword"], Json("gr"));
  }
};

TAVORO_TEST_MAIN(TstSupplierDetailsRules)
#include "tst_supplier_details_rules.moc"
