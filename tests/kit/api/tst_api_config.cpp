// The environment and server addresses: the ".env" asset and the defaults behind it.
#include <QTest>

#include "api_test_env.h"
#include "app/config/app_config.h"
#include "app/config/dot_env.h"
#include "test_registry.h"

using namespace tavoro;

namespace {
// Stands for "no value" in the comparisons, so a key that is absent and a key set to an empty
// string would give different results.
const QString kNone = QStringLiteral("<none>");
QString env(const char* key) { return AppConfig::envValue(QString::fromLatin1(key)).value_or(kNone); }
}  // namespace

// DotEnv holds the loaded settings for the whole process, so cleanup() drops them after each test
// and data row. A test starts with nothing loaded and sees the defaults plus what it loads itself.
class TestApiConfig : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
#ifdef TAVORO_TEST_DEFINES_SET
    // A skip in initTestCase() makes QTest skip the remaining test functions as well.
    QSKIP("This build sets ENV/API_URL/PUBLIC_SITE_URL defines, which win over the .env file.");
#endif
  }
  void cleanup() { DotEnv::reset(); }

  void envValueReadsTheLoadedFileOnly() {
    QCOMPARE(env("ENV"), kNone);  // nothing loaded yet
    // ENV ends in \r\n and must come back without the \r. BLANK holds blanks alone and counts as
    // absent, while SPACED keeps its blanks. The # inside the quotes starts no comment, and EQUALS
    // splits at its first "=".
    QVERIFY(test::loadDotEnv(
        "# a comment\n"
        "\n"
        "ENV=staging\r\n"
        "BLANK=   \n"
        "SPACED=  value with blanks \n"
        "QUOTED=\"http://x/#frag\"\n"
        "export EXPORTED=yes\n"
        "EQUALS=a=b\n"));
    QCOMPARE(env("ENV"), QString("staging"));
    QCOMPARE(env("BLANK"), kNone);
    QCOMPARE(env("SPACED"), QString("  value with blanks "));
    QCOMPARE(env("QUOTED"), QString("http://x/#frag"));
    QCOMPARE(env("EXPORTED"), QString("yes"));
    QCOMPARE(env("EQUALS"), QString("a=b"));
    QCOMPARE(env("MISSING"), kNone);
    QCOMPARE(AppConfig::environment(), QString("staging"));

    // A file that cannot be read leaves nothing loaded.
    QVERIFY(!DotEnv::load("/nonexistent/.env"));
    QCOMPARE(env("ENV"), kNone);
  }

  void theShippedAssetParses() {
    QVERIFY(DotEnv::load(QStringLiteral(TAVORO_SOURCE_DIR "/client/assets/.env")));
    QCOMPARE(AppConfig::environment(), QString("development"));
    QCOMPARE(env("API_URL"), kNone);  // commented out
  }

  void defaultsWithoutSettings() {
    QCOMPARE(AppConfig::environment(), QString("development"));
    QCOMPARE(ApiConfig::baseUrl(), QString("http://127.0.0.1:8000/api/v1"));
    QCOMPARE(ApiConfig::publicSiteBaseUrl(), QString("http://127.0.0.1:5173"));
    QCOMPARE(AppConfig::serverOrigin(), QString("http://127.0.0.1:8000"));
  }

  void addresses_data() {
    QTest::addColumn<QString>("env");
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("booking");  // bookingPublicUrl("book/x")

    QTest::newRow("api path and slashes stripped")
        << "API_URL=http://10.0.0.1:9000/api/v1///" << "http://10.0.0.1:9000"
        << "http://127.0.0.1:5173" << "http://127.0.0.1:5173/book/x";
    QTest::newRow("other path kept") << "API_URL=http://h/api" << "http://h/api"
                                     << "http://127.0.0.1:5173" << "http://127.0.0.1:5173/book/x";
    QTest::newRow("production host picks the production site")
        << "API_URL=https://api.tavoro.app/api/v1" << "https://api.tavoro.app"
        << "https://tavoro.app" << "https://tavoro.app/book/x";
    QTest::newRow("site setting wins, one trailing slash dropped")
        << "API_URL=https://api.tavoro.app/api/v1\nPUBLIC_SITE_URL=https://shop.example/"
        << "https://api.tavoro.app" << "https://shop.example/" << "https://shop.example/book/x";
  }
  void addresses() {
    // This local hides the env() helper for the rest of the function.
    QFETCH(QString, env);
    QFETCH(QString, origin);
    QFETCH(QString, site);
    QFETCH(QString, booking);
    QVERIFY(test::loadDotEnv(env));
    QCOMPARE(AppConfig::serverOrigin(), origin);
    QCOMPARE(ApiConfig::publicSiteBaseUrl(), site);
    QCOMPARE(ApiConfig::bookingPublicUrl("book/x"), booking);
    // A leading slash in the path must not double the separator, so both spellings give one
    // address.
    QCOMPARE(ApiConfig::bookingPublicUrl("/book/x"), booking);
  }

  // The second load replaces the first. An address cached at first use would still name host a.
  void evaluatedOnEveryUse() {
    QVERIFY(test::loadDotEnv("API_URL=http://a/api/v1"));
    QCOMPARE(ApiConfig::baseUrl(), QString("http://a/api/v1"));
    QVERIFY(test::loadDotEnv("API_URL=http://b/api/v1"));
    QCOMPARE(ApiConfig::baseUrl(), QString("http://b/api/v1"));
  }
};

TAVORO_TEST_GUILESS_MAIN(TestApiConfig)
#include "tst_api_config.moc"
