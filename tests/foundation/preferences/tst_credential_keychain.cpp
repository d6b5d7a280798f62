// The credential store through the operating system's store: a real Secret Service when the
// run provides one (TAVORO_EXPECT_SECRET_SERVICE=1), and no store at all otherwise.
#include <QTest>

#include <qcoro/qcorotask.h>

#include "app/storage/credential_store.h"
#include "test_registry.h"

using namespace tavoro;
using Result = CredentialBackend::Result;

class CredentialKeychainTest : public QObject {
  Q_OBJECT

 private slots:
  void secretsGoToTheSystemStoreOrStayInMemory() {
    const bool expectService = qgetenv("TAVORO_EXPECT_SECRET_SERVICE") == "1";
    auto backend = makeKeychainBackend(QStringLiteral("Tavoro"));
    const Result written = QCoro::waitFor(backend->write(QStringLiteral("probe"), QStringLiteral("s3cret")));
    QCOMPARE(written, expectService ? Result::Ok : Result::Unavailable);
    if (expectService) {
      // A second connection to the store finds it: it was really stored there.
      auto other = makeKeychainBackend(QStringLiteral("Tavoro"));
      const auto read = QCoro::waitFor(other->read(QStringLiteral("probe")));
      QCOMPARE(read.result, Result::Ok);
      QCOMPARE(read.secret, QStringLiteral("s3cret"));
      QCOMPARE(QCoro::waitFor(other->remove(QStringLiteral("probe"))), Result::Ok);
      QCOMPARE(QCoro::waitFor(other->read(QStringLiteral("probe"))).result, Result::NotFound);
    }

    // Either way the app's store gives the secret back for this run, and forgets it on removal.
    auto& store = CredentialStore::instance();
    QCoro::waitFor(store.write(CredentialStore::sessionKey(), QStringLiteral("token-1")));
    QCOMPARE(QCoro::waitFor(store.read(CredentialStore::sessionKey())), std::optional<QString>("token-1"));
    QCoro::waitFor(store.remove(CredentialStore::sessionKey()));
    QCOMPARE(QCoro::waitFor(store.read(CredentialStore::sessionKey())), std::nullopt);
  }

  // A read started early gives its answer to the next read of the key, unless the key was
  // written or removed in between: then the store is asked again.
  void aPrefetchedReadNeverGivesAStaleSecret() {
    auto& store = CredentialStore::instance();
    const QString key = CredentialStore::sessionKey();
    QCoro::waitFor(store.write(key, QStringLiteral("token-1")));
    store.prefetch(key);
    QCOMPARE(QCoro::waitFor(store.read(key)), std::optional<QString>("token-1"));

    store.prefetch(key);
    QCoro::waitFor(store.write(key, QStringLiteral("token-2")));
    QCOMPARE(QCoro::waitFor(store.read(key)), std::optional<QString>("token-2"));

    store.prefetch(key);
    QCoro::waitFor(store.remove(key));
    QCOMPARE(QCoro::waitFor(store.read(key)), std::nullopt);

    // Another key's read is not taken by a prefetch.
    QCoro::waitFor(store.write(QStringLiteral("other"), QStringLiteral("x")));
    store.prefetch(key);
    QCOMPARE(QCoro::waitFor(store.read(QStringLiteral("other"))), std::optional<QString>("x"));
    QCOMPARE(QCoro::waitFor(store.read(key)), std::nullopt);
    QCoro::waitFor(store.remove(QStringLiteral("other")));
  }
};

TAVORO_TEST_GUILESS_MAIN(CredentialKeychainTest)

#include "tst_credential_keychain.moc"
