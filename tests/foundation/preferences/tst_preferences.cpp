// The preference stores on a real INI file, with secrets in an in-memory credential store.
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

#include "app/storage/credential_store.h"
#include "app/storage/preferences.h"
#include "memory_credentials.h"
#include "shared/models/json.h"
#include "shared/storage/keyword_search_history_storage.h"
#include "shared/storage/local_storage.h"
#include "shared/storage/quick_login_storage.h"
#include "shared/storage/welcome_storage.h"
#include "test_registry.h"

using namespace tavoro;

namespace {

// Drives the preference stores through their own calls and then looks at what reached the INI file
// and the credential store. Qt Test runs init() before each test, which points Preferences at a
// file in a new directory and puts in-memory credentials in place. The tests then save accounts
// made by user(), or write raw stored text to stand for older or damaged data. secret() and
// preferencesFile() look behind the stores, so a test can show that a password is in the one place
// and not in the other. Coroutine calls are waited for before the next step.
User user(const char* id, const char* email, const char* first = "Ana", const char* last = "Cruz") {
  Json j = {{"id", id}, {"email", email}, {"first_name", first}, {"last_name", last},
            {"username", "ana"}, {"picture", "p.png"},
            {"company", {{"id", 1}, {"name", "Acme"}}}, {"role", {{"id", 2}, {"name", "cashier"}}}};
  return User::fromJson(j);
}

// Keeps the order of the list, so comparing the result also checks which account comes first.
QStringList emails(const QList<QuickLoginAccount>& accounts) {
  QStringList out;
  for (const auto& a : accounts) out << a.email;
  return out;
}

// Blocks until the read is done and goes past the storage classes; nullopt means that nothing is
// held under the key.
std::optional<QString> secret(const QString& key) {
  return QCoro::waitFor(CredentialStore::instance().read(key));
}

// Returns the raw file rather than one value, so a leaked password shows up under whatever key it
// was written. A file that can't be opened reads as empty text.
QString preferencesFile() {
  QFile f(Preferences::path());
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

class PreferencesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> _dir;

 private slots:
  // The directory is a member because it must outlive the test that uses its file. The new one is
  // made before the assignment deletes the old one together with its preferences.
  void init() {
    _dir = std::make_unique<QTemporaryDir>();
    Preferences::setPathForTesting(_dir->filePath("preferences.ini"));
    test::useMemoryCredentials();
  }

  void quickLoginAccountsKeepPasswordsOutOfThePreferences() {
    QuickLoginStorage storage;
    // The address is trimmed but keeps its letters in the list, while its secret is found under
    // the lower-case form.
    auto list = QCoro::waitFor(storage.saveAccount("pw-1", user("7", " Ana@Shop.ph ")));
    QCOMPARE(emails(list), QStringList{"Ana@Shop.ph"});
    QCOMPARE(list.first().displayName, QStringLiteral("Ana Cruz"));
    QCOMPARE(list.first().companyName, std::optional<QString>("Acme"));
    QCOMPARE(list.first().roleName, std::optional<QString>("cashier"));
    QVERIFY(!preferencesFile().contains("pw-1"));
    QCOMPARE(secret(CredentialStore::quickLoginKey("ana@shop.ph")), std::optional<QString>("pw-1"));

    // Another account goes first; the same e-mail in other letters replaces the first one.
    QCoro::waitFor(storage.saveAccount("pw-2", user("8", "ben@shop.ph", "Ben", "Lim")));
    // User 9 takes the place of user 7 because the addresses match without regard to case. The
    // entry moves to the front with the new spelling, so the order is ANA, ben.
    list = QCoro::waitFor(storage.saveAccount("pw-3", user("9", "ANA@shop.ph")));
    QCOMPARE(emails(list), (QStringList{"ANA@shop.ph", "ben@shop.ph"}));
    // The list in the preferences has no passwords; load() joins each account with its secret
    // again.
    QCOMPARE(QCoro::waitFor(storage.load()).first().password, QStringLiteral("pw-3"));

    // The same user id under a new e-mail drops the old entry and its secret.
    list = QCoro::waitFor(storage.saveAccount("pw-4", user("8", "benny@shop.ph", "Ben", "Lim")));
    QCOMPARE(emails(list), (QStringList{"benny@shop.ph", "ANA@shop.ph"}));
    QCOMPARE(secret(CredentialStore::quickLoginKey("ben@shop.ph")), std::nullopt);

    // An empty password saves nothing.
    list = QCoro::waitFor(storage.saveAccount("", user("10", "cy@shop.ph")));
    QCOMPARE(emails(list), (QStringList{"benny@shop.ph", "ANA@shop.ph"}));
    // The lookup trims and ignores case like saving does, and a blank address matches nothing.
    QVERIFY(QCoro::waitFor(storage.containsEmail(" ana@SHOP.ph ")));
    QVERIFY(!QCoro::waitFor(storage.containsEmail("  ")));

    // Removing the last accounts deletes the list and the secrets.
    QCoro::waitFor(storage.remove("BENNY@shop.ph"));
    list = QCoro::waitFor(storage.remove("9"));
    QVERIFY(list.isEmpty());
    // The key itself goes away, rather than staying behind with an empty list.
    QVERIFY(!Preferences::contains(QuickLoginStorage::kAccounts));
    QCOMPARE(secret(CredentialStore::quickLoginKey("ana@shop.ph")), std::nullopt);
    QVERIFY(!QCoro::waitFor(storage.hasAccounts()));
  }

  void quickLoginLoadSkipsUnusableAccountsAndMovesInlinePasswords() {
    // Only the first entry survives: the second has no address, the third has no password inline
    // or in the credential store, the fourth is no object and the fifth has a number as its
    // address.
    Json stored = Json::array({
        Json{{"user_id", "1"}, {"email", "inline@shop.ph"}, {"display_name", "I"}, {"password", "old-pw"}},
        Json{{"user_id", "2"}, {"email", ""}, {"display_name", "No mail"}},
        Json{{"user_id", "3"}, {"email", "nosecret@shop.ph"}, {"display_name", "N"}},
        Json("not an object"), Json{{"user_id", 4}, {"email", 12}}});
    // Written past saveAccount(), which would have moved the password out of the entry already.
    Preferences::setText(QuickLoginStorage::kAccounts, toStoredJson(stored));
    QuickLoginStorage storage;
    const auto list = QCoro::waitFor(storage.load());
    QCOMPARE(emails(list), QStringList{"inline@shop.ph"});
    QCOMPARE(list.first().password, QStringLiteral("old-pw"));
    // Loading has a side effect: the inline password goes to the credential store and the list is
    // rewritten without it.
    QCOMPARE(secret(CredentialStore::quickLoginKey("inline@shop.ph")), std::optional<QString>("old-pw"));
    QVERIFY(!preferencesFile().contains("old-pw"));

    // Text that can't be parsed counts as no accounts and doesn't throw.
    Preferences::setText(QuickLoginStorage::kAccounts, "{not json");
    QVERIFY(QCoro::waitFor(storage.load()).isEmpty());
  }

  void sessionTokenLivesInTheCredentialStore() {
    auto& local = LocalStorage::instance();
    // An old build left the token in the preferences: it is taken over once.
    Preferences::setText(LocalStorage::kLegacyAccessToken, "legacy-token");
    // The read does the move: it returns the old token, stores it as the session secret and
    // deletes the preference.
    QCOMPARE(QCoro::waitFor(local.getAccessToken()), std::optional<QString>("legacy-token"));
    QVERIFY(!Preferences::contains(LocalStorage::kLegacyAccessToken));
    QCOMPARE(secret(CredentialStore::sessionKey()), std::optional<QString>("legacy-token"));

    // One call splits the data: the token goes to the credential store and the user record to the
    // preferences.
    QCoro::waitFor(local.setUserAuth("fresh-token", user("7", "ana@shop.ph")));
    QCOMPARE(QCoro::waitFor(local.getAccessToken()), std::optional<QString>("fresh-token"));
    QVERIFY(!preferencesFile().contains("fresh-token"));
    QCOMPARE(QString::fromStdString((*local.getUserDetails())["email"].get<std::string>()),
             QStringLiteral("ana@shop.ph"));
  }

  // Fills both kinds of data first, then checks that clear() drops the user, token, modules,
  // labels and selected store, and leaves what should outlast a logout.
  void clearForgetsTheSessionOnly() {
    auto& local = LocalStorage::instance();
    QCoro::waitFor(local.setUserAuth("t", user("7", "ana@shop.ph")));
    local.setPackageModules({"orders"});
    local.setModuleLabels({{"orders", "Sales"}});
    local.setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main"}}));
    // Written through LocalStorage like the session data, yet it has to survive clear().
    local.setStoreProductsSetupSnoozed("5");
    Preferences::setFlag("isDarkMode", true);
    Preferences::setText("pos_sidebar_width", "300");
    WelcomeStorage::markSeen();
    KeywordSearchHistoryStorage::add("5", "rice");
    QCoro::waitFor(QuickLoginStorage().saveAccount("pw", user("7", "ana@shop.ph")));

    QCoro::waitFor(local.clear());
    QVERIFY(!local.getUserDetails());
    QCOMPARE(QCoro::waitFor(local.getAccessToken()), std::nullopt);
    QVERIFY(local.getPackageModules().isEmpty());
    QVERIFY(local.getModuleLabels().isEmpty());
    QVERIFY(!local.getSelectedStore());
    QVERIFY(local.isStoreProductsSetupSnoozed("5"));
    QVERIFY(Preferences::flag("isDarkMode"));
    QCOMPARE(Preferences::text("pos_sidebar_width"), std::optional<QString>("300"));
    QVERIFY(WelcomeStorage::hasSeen());
    QCOMPARE(KeywordSearchHistoryStorage::load("5"), QStringList{"rice"});
    QVERIFY(QCoro::waitFor(QuickLoginStorage().hasAccounts()));
  }

  // Each row damages one key. The last one is valid JSON of the right shape, but its name is a
  // number, and that also counts as no store.
  void readsForgiveWhatIsStored_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::newRow("modules not json") << LocalStorage::kPackageModules << "orders,inventory";
    QTest::newRow("modules an object") << LocalStorage::kPackageModules << "{\"a\":1}";
    QTest::newRow("labels a list") << LocalStorage::kModuleLabels << "[1,2]";
    QTest::newRow("store a list") << LocalStorage::kSelectedStore << "[{\"id\":1}]";
    QTest::newRow("store not json") << LocalStorage::kSelectedStore << "{";
    QTest::newRow("store of wrong types") << LocalStorage::kSelectedStore << "{\"id\":1,\"name\":42}";
  }

  void readsForgiveWhatIsStored() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    // The other keys are unset in the new file, so all three getters must come back empty
    // whichever key the row damages.
    Preferences::setText(key, stored);
    auto& local = LocalStorage::instance();
    QVERIFY(local.getPackageModules().isEmpty());
    QVERIFY(local.getModuleLabels().isEmpty());
    QVERIFY(!local.getSelectedStore());
  }

  void storedValuesComeBackAsText() {
    auto& local = LocalStorage::instance();
    // Elements that aren't text are turned into text instead of being dropped, so 12 becomes "12".
    Preferences::setText(LocalStorage::kPackageModules, "[\"orders\", 12, true]");
    QCOMPARE(local.getPackageModules(), (QStringList{"orders", "12", "true"}));
    Preferences::setText(LocalStorage::kModuleLabels, "{\"orders\": \"Sales\", \"x\": 3}");
    QCOMPARE(local.getModuleLabels(), (QMap<QString, QString>{{"orders", "Sales"}, {"x", "3"}}));
    // The quotes in the name show that escaping survives the way into the file and back.
    const Store store = Store::fromJson(Json{{"id", "s-1"}, {"name", "Main \"Branch\""}, {"product_setup", true}});
    local.setSelectedStore(store);
    const auto back = local.getSelectedStore();
    QVERIFY(back);
    QCOMPARE(back->id.toText(), QStringLiteral("s-1"));
    QCOMPARE(back->name, std::optional<QString>("Main \"Branch\""));
    QVERIFY(back->productSetup);
    // A user text that is not JSON is handed back as it is.
    Preferences::setText(LocalStorage::kUser, "garbage{");
    // The result is a JSON string and not an empty optional, so a caller must check its type
    // before looking up a key.
    QVERIFY(*local.getUserDetails() == Json("garbage{"));
  }

  void snoozeFlagsNeedARealStoreId() {
    auto& local = LocalStorage::instance();
    // The flag is really set under the blank id, so the next check shows that the getter itself
    // refuses such an id.
    Preferences::setFlag(LocalStorage::kSnoozedPrefix + "  ", true);
    QVERIFY(!local.isStoreProductsSetupSnoozed("  "));
    local.setStoreProductsSetupSnoozed("  ");
    local.setStoreProductsSetupSnoozed("");
    // With an empty id the key would be the bare prefix, so this catches a write for "".
    QVERIFY(!Preferences::contains(LocalStorage::kSnoozedPrefix));
    QVERIFY(!local.isStoreProductsSetupSnoozed("9"));
    local.setStoreProductsSetupSnoozed("9");
    QVERIFY(local.isStoreProductsSetupSnoozed("9"));
  }

  void keywordHistoryIsRecentFirstAndCaseBlind() {
    using H = KeywordSearchHistoryStorage;
    H::add("5", "beans");
    H::add("5", "rice");
    // The term is trimmed, matches "rice" without regard to case, moves to the front and brings
    // its new spelling.
    QCOMPARE(H::add("5", "  Rice "), (QStringList{"Rice", "beans"}));
    // Two terms plus ten new ones make twelve; the list holds ten, so the oldest two, beans and
    // Rice, fall out.
    for (int i = 0; i < 10; ++i) H::add("5", QString("k%1").arg(i));
    const QStringList full = H::load("5");
    QCOMPARE(full.size(), 10);
    QCOMPARE(full.first(), QStringLiteral("k9"));
    QVERIFY(!full.contains("beans"));
    QCOMPARE(H::remove("5", "K9").first(), QStringLiteral("k8"));
    QVERIFY(H::load("6").isEmpty());
    // A blank store id has no history, so nothing is added.
    QVERIFY(H::add(" ", "x").isEmpty());
    H::clear("5");
    QVERIFY(H::load("5").isEmpty());
  }

  void keywordHistoryTakesOverOldScopes() {
    using H = KeywordSearchHistoryStorage;
    // The three scopes merge in this order. "MILK" is dropped as a repeat of "milk", " eggs " is
    // trimmed and the empty term is skipped.
    Preferences::setText(H::storeKey("product_catalog", "5"), "[\"milk\"]");
    Preferences::setText(H::storeKey("counter", "5"), "[\"MILK\", \" eggs \", \"\"]");
    Preferences::setText(H::storeKey("inventory_ops", "5"), "[\"soap\"]");
    QCOMPARE(H::load("5"), (QStringList{"milk", "eggs", "soap"}));
    // The old keys are deleted once their terms are in the product_catalog list, so a later load
    // has nothing left to merge.
    QVERIFY(!Preferences::contains(H::storeKey("counter", "5")));
    QVERIFY(!Preferences::contains(H::storeKey("inventory_ops", "5")));
    QCOMPARE(Preferences::text(H::storeKey("product_catalog", "5")),
             std::optional<QString>("[\"milk\",\"eggs\",\"soap\"]"));
  }

  void welcomeFlagIsCached() {
    // The cache is static and outlives the new preferences file of each test, so it is reset by
    // hand.
    WelcomeStorage::cachedSeen = false;
    WelcomeStorage::warmCache();
    QVERIFY(!WelcomeStorage::cachedSeen);
    WelcomeStorage::markSeen();
    QVERIFY(WelcomeStorage::cachedSeen);
    // Clearing only the cache acts like a new start of the program: the true value can now come
    // only from the preferences.
    WelcomeStorage::cachedSeen = false;
    WelcomeStorage::warmCache();
    QVERIFY(WelcomeStorage::cachedSeen);
  }
};

TAVORO_TEST_GUILESS_MAIN(PreferencesTest)

#include "tst_preferences.moc"
