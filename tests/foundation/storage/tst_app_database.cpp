// The one-time preparation of the local databases folder.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/storage/app_database.h"
#include "screens/admin/inventory/stock_count/stock_count_draft_storage.h"
#include "storage_test_support.h"
#include "test_registry.h"

using namespace tavoro;

// Every test works on AppDatabase's static state, so each calls resetForTesting before
// ensureInitialized and none depends on what ran earlier.
class TestAppDatabase : public QObject {
  Q_OBJECT

 private slots:
  // Test mode moves the QStandardPaths locations away from the user's real ones; the first test
  // deletes the folder it finds there with all its contents.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void preparesTheFolderUnderApplicationSupport() {
    AppDatabase::resetForTesting(QString());
    AppDatabase::ensureInitialized();
    const QString expected = QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/databases");
    QVERIFY(AppDatabase::isAvailable());
    QCOMPARE(AppDatabase::databasesFolder(), expected);
    QVERIFY(QFileInfo(expected).isDir());
    QCOMPARE(AppDatabase::databasePath("stock_count_drafts.db"),
             QDir::toNativeSeparators(expected + "/stock_count_drafts.db"));
    QDir(expected).removeRecursively();
  }

  void runsOncePerProcess() {
    QTemporaryDir dir;
    AppDatabase::resetForTesting(dir.path());
    AppDatabase::ensureInitialized();
    const QString folder = dir.filePath("databases");
    QVERIFY(QFileInfo(folder).isDir());

    // Removing the folder makes a repeated run visible: had the second call done the work again,
    // the folder would be back.
    QVERIFY(QDir(folder).removeRecursively());
    AppDatabase::ensureInitialized();
    QVERIFY(!QFileInfo::exists(folder));
  }

  void failureIsLoggedAndLaterCallsDoNothing() {
    QTemporaryDir dir;
    // A plain file stands where the parent folder should be. No directory can be made beneath a
    // file, so creation fails whatever permissions the test runs with.
    const QString blocker = dir.filePath("not-a-dir");
    {
      QFile file(blocker);
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    AppDatabase::resetForTesting(blocker);
    // Must precede the call that warns. It also makes the test fail if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Local database unavailable: cannot create"));
    AppDatabase::ensureInitialized();
    QVERIFY(AppDatabase::isInitialized());
    QVERIFY(!AppDatabase::isAvailable());
    QVERIFY(AppDatabase::databasesFolder().isEmpty());

    // The flag was set before the work: no second attempt, even with the obstacle gone.
    QVERIFY(QFile::remove(blocker));
    AppDatabase::ensureInitialized();
    QVERIFY(!AppDatabase::isAvailable());

    // The drafts fail with an error of their own instead of taking start-up down.
    StockCountDraftStorage storage;
    // failureOf runs the task to its end and hands back the DatabaseError text; an empty text
    // would mean that clearAll succeeded.
    const QString error = tavoro::test::failureOf(storage.clearAll());
    QCOMPARE(error, QStringLiteral("The local databases folder is not available"));
    QVERIFY(!QFileInfo::exists(blocker));
  }
};

TAVORO_TEST_GUILESS_MAIN(TestAppDatabase)
#include "tst_app_database.moc"
