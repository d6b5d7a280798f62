// The set-up gate's rules, the deferral and the snooze.
#include <QSignalSpy>
#include <QtTest>

#include "auth_test_env.h"
#include "await_task.h"
#include "shared/helpers/store_products_setup_gate.h"
#include "shared/storage/local_storage.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

// Each test signs a user in through signIn() and then asks the gate's static functions.
// shouldShowSetup() depends on role, modules and store; shouldPushSetup() also gives way to a
// deferral or a snooze.
class TstStoreProductsSetupGate : public QObject {
  Q_OBJECT

  std::unique_ptr<AuthTestEnv> _env;

  // Logs in first and then selects the store; with no store given, none is selected. The returned
  // state belongs to _env, so it may be used only until cleanup().
  AuthState& signIn(const QString& role, QStringList modules, std::optional<Json> store) {
    AuthState& auth = _env->auth();
    auth.login("t", false, modules, {}, userWith(role));
    if (store) auth.setSelectedStore(Store::fromJson(*store), false);
    return auth;
  }

 private slots:
  void init() {
    _env = std::make_unique<AuthTestEnv>();
    // The deferral is set through a static call and not on _env, so it is cleared by hand; one
    // left by an earlier test would stop the push here.
    StoreProductsSetupGate::deferUntilNextEntry(std::nullopt);
  }
  void cleanup() { _env.reset(); }

  void eligibleRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("eligible");
    QTest::newRow("admin") << "admin" << true;
    QTest::newRow("Manager") << "Manager" << true;
    QTest::newRow("ADMIN") << "ADMIN" << true;
    // Case is ignored but spaces are not trimmed, so "ADMIN" passes and " admin" does not.
    QTest::newRow("padded") << " admin" << false;
    QTest::newRow("super admin") << "super admin" << false;
    QTest::newRow("cashier") << "cashier" << false;
  }
  void eligibleRole() {
    QFETCH(QString, role);
    QFETCH(bool, eligible);
    QCOMPARE(StoreProductsSetupGate::isEligibleRole(role), eligible);
  }

  void showSetup_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<bool>("hasStore");
    QTest::addColumn<bool>("productSetup");
    QTest::addColumn<bool>("shows");
    QTest::newRow("pending") << "admin" << QStringList{"products"} << true << false << true;
    QTest::newRow("done") << "admin" << QStringList{"products"} << true << true << false;
    // An empty module list grants nothing here: even an admin needs "products" in it.
    QTest::newRow("empty modules") << "admin" << QStringList{} << true << false << false;
    QTest::newRow("no products module") << "manager" << QStringList{"pos"} << true << false << false;
    QTest::newRow("no store") << "admin" << QStringList{"products"} << false << false << false;
    QTest::newRow("cashier") << "cashier" << QStringList{"products"} << true << false << false;
  }
  void showSetup() {
    QFETCH(QString, role);
    QFETCH(QStringList, modules);
    QFETCH(bool, hasStore);
    QFETCH(bool, productSetup);
    QFETCH(bool, shows);
    AuthState& auth = signIn(role, modules,
                             hasStore ? std::optional<Json>(Json{{"id", 4}, {"product_setup", productSetup}})
                                      : std::nullopt);
    QCOMPARE(StoreProductsSetupGate::shouldShowSetup(auth), shows);
    // With no deferral or snooze in force, the push follows the same answer as the show.
    QCOMPARE(StoreProductsSetupGate::shouldPushSetup(auth), shows);
  }

  void deferralAndSnoozeStopOnlyThePush() {
    // This store has no product_setup field and still counts as waiting for set-up.
    AuthState& auth = signIn("admin", {"products"}, Json{{"id", 4}});
    StoreProductsSetupGate::deferUntilNextEntry("4");
    QVERIFY(!StoreProductsSetupGate::shouldPushSetup(auth));
    QVERIFY(StoreProductsSetupGate::shouldShowSetup(auth));
    // Deferring store 5 replaces the deferral of store 4, so store 4 is pushed again.
    StoreProductsSetupGate::deferUntilNextEntry("5");  // one store at a time
    QVERIFY(StoreProductsSetupGate::shouldPushSetup(auth));

    // A snooze trims the id, " 4 " becoming "4", and sets the deferral as well as the stored
    // snooze.
    StoreProductsSetupGate::snoozeForStore(QStringLiteral(" 4 "));
    QCOMPARE(StoreProductsSetupGate::deferredStoreId(), std::optional<QString>("4"));
    // Dropping the deferral leaves the stored snooze as the only thing that can still hold back
    // the push.
    StoreProductsSetupGate::deferUntilNextEntry(std::nullopt);
    QVERIFY(!StoreProductsSetupGate::shouldPushSetup(auth));
    QVERIFY(LocalStorage::instance().isStoreProductsSetupSnoozed("4"));

    // An id of spaces only trims to nothing and must not end up as a deferral.
    StoreProductsSetupGate::snoozeForStore(QStringLiteral("  "));
    QCOMPARE(StoreProductsSetupGate::deferredStoreId(), std::optional<QString>());
  }

  void blankStoreIdAlwaysPushes() {
    AuthState& auth = signIn("admin", {"products"}, Json{{"id", " "}});
    // The deferral is given the very id of the store, yet a blank id never counts as a match, so
    // the push goes on.
    StoreProductsSetupGate::deferUntilNextEntry(" ");
    QVERIFY(StoreProductsSetupGate::shouldPushSetup(auth));
  }

  void serverVerdictUpdatesStoredStore() {
    AuthState& auth = signIn("admin", {"products"}, Json{{"id", 4}});
    QSignalSpy changed(&auth, &AuthState::changed);
    // The store is already pending, so this verdict changes nothing and must not emit changed.
    StoreProductsSetupSync::applyNeedsSetupFromServer(true);
    QCOMPARE(changed.count(), 0);
    // The flag is the reverse of the stored field: needing no set-up turns productSetup to true.
    // Both the signed-in state and the saved copy must take the new value, or the gate could open
    // again from the stale one.
    StoreProductsSetupSync::applyNeedsSetupFromServer(false);
    QCOMPARE(changed.count(), 1);
    QVERIFY(auth.selectedStore()->productSetup);
    QVERIFY(LocalStorage::instance().getSelectedStore()->productSetup);
    QVERIFY(!StoreProductsSetupGate::shouldShowSetup(auth));
  }
};

TAVORO_TEST_GUILESS_MAIN(TstStoreProductsSetupGate)
#include "tst_store_products_setup_gate.moc"
