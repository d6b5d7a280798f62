// The service registry: lazy factories, tags, the permanent flag and screen leases.
#include <QtTest>

#include "shared/services/locator_setup.h"
#include "locator.h"
#include "shared/services/auth_service.h"
#include "test_registry.h"

using namespace tavoro;

namespace {

// The counters are static, so one total covers every instance and shows how often the registry
// built or closed one.
struct Counted {
  static inline int built = 0;
  static inline int closed = 0;
  int value = 0;
  Counted() { ++built; }
  void onClose() { ++closed; }
};

}  // namespace

class TstLocator : public QObject {
  Q_OBJECT

 private slots:
  // The registry outlives each test. It is reset before the counters are zeroed, so a close set
  // off by the reset is not counted in the next test.
  void init() {
    Locator::instance().reset();
    Counted::built = Counted::closed = 0;
  }

  void lazyFactoryBuildsOnceOnFirstLookup() {
    Locator& l = Locator::instance();
    l.registerLazySingleton<Counted>([] { return std::make_unique<Counted>(); });
    QCOMPARE(Counted::built, 0);
    Counted* first = l.find<Counted>();
    QCOMPARE(l.find<Counted>(), first);
    QCOMPARE(Counted::built, 1);
    // The tag is part of the lookup: the untagged factory does not answer for "other". For that
    // same miss find() gives null and get() throws.
    QVERIFY(!l.find<Counted>("other"));
    QVERIFY_THROWS_EXCEPTION(LocatorError, l.get<Counted>("other"));
  }

  void permanentSurvivesUnforcedRemove() {
    Locator& l = Locator::instance();
    setupLocator();
    AuthService* service = l.find<AuthService>();
    QVERIFY(service);
    QVERIFY(!l.remove<AuthService>());
    QCOMPARE(l.find<AuthService>(), service);
    l.put(std::make_unique<AuthService>());  // a permanent one is not replaced
    QCOMPARE(l.find<AuthService>(), service);
    QVERIFY(l.remove<AuthService>({}, true));
    QVERIFY(!l.isRegistered<AuthService>());
  }

  void leaseRemovesOnlyItsOwnInstance() {
    Locator& l = Locator::instance();
    {
      auto lease = l.lease(std::make_unique<Counted>(), "a");
      lease->value = 1;
      QCOMPARE(l.get<Counted>("a").value, 1);
      QVERIFY(!l.isRegistered<Counted>());
    }
    // The end of the inner scope ends the lease, which takes the instance out and calls onClose(),
    // so closed goes from 0 to 1.
    QVERIFY(!l.isRegistered<Counted>("a"));
    QCOMPARE(Counted::closed, 1);

    auto old = l.lease(std::make_unique<Counted>());
    l.put(std::make_unique<Counted>()).value = 2;  // a reopened screen's controller
    // By now the slot holds a newer object, so the release must leave it registered; value 2 tells
    // it from a fresh Counted, which has 0.
    old.release();
    QCOMPARE(l.get<Counted>().value, 2);
  }
};

TAVORO_TEST_GUILESS_MAIN(TstLocator)
#include "tst_locator.moc"
