// The settings records and row identifiers, and the product setup search body.
#include "screens/admin/settings/product_setup/product_setup_api.h"
#include "screens/admin/settings/product_setup/product_setup_controller.h"
#include "screens/admin/settings/settings_models.h"
#include "screens/admin/settings/settings_util.h"

#include "test_registry.h"

#include <QTest>

using namespace tavoro;

// Checks plain functions and static factories directly, with no window, backend or controller
// object. Text rules run as tables of input and expected output, and JSON rules run over small
// arrays of cases inside one test. The recurring rule under test is that a missing, null or blank
// value gives a defined result instead of an error.
class TstSettingsRules : public QObject {
  Q_OBJECT

 private slots:
  void rowIdentifier_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QVariant>("name");  // invalid: absent
    QTest::addColumn<QString>("expected");
    // Only a to z and digits survive: both é and the blank after it fall into one run and give a
    // single underscore, è gives another, and the outer blanks vanish, so the name part becomes
    // caf_cr_me.
    QTest::newRow("accents are separators") << "brand_row" << QVariant("  Café Crème ") << "brand_row_caf_cr_me";
    QTest::newRow("trailing dot") << "unit_row" << QVariant("Kg.") << "unit_row_kg";
    QTest::newRow("absent name") << "user_row" << QVariant() << "user_row";
    // Nothing is left of the name after the separators go, so the prefix stands alone without a
    // trailing underscore, just as for an absent name.
    QTest::newRow("only hyphens") << "unit_row" << QVariant("---") << "unit_row";
    QTest::newRow("case and blanks") << "category_row" << QVariant("Soft Drinks") << "category_row_soft_drinks";
    QTest::newRow("punctuation") << "category_row" << QVariant("soft-drinks") << "category_row_soft_drinks";
    // The runs shrink first, giving _a_b_, then one underscore is dropped at each end. The
    // remaining a_b is joined to the prefix as x_a_b.
    QTest::newRow("runs collapse, one edge dropped") << "x" << QVariant("__a  b__") << "x_a_b";
    QTest::newRow("digits kept") << "conversion_row" << QVariant("1 Box = 12 Pcs") << "conversion_row_1_box_12_pcs";
  }
  void rowIdentifier() {
    QFETCH(QString, prefix);
    QFETCH(QVariant, name);
    QFETCH(QString, expected);
    // An invalid QVariant would turn into an empty string through toString(), so it is mapped to
    // nullopt to keep absent apart from empty.
    const std::optional<QString> given = name.isValid() ? std::optional<QString>(name.toString()) : std::nullopt;
    QCOMPARE(settingsRowIdentifier(prefix, given), expected);
  }

  void userInitials() {
    QCOMPARE(settingsUserInitials(QStringLiteral("ann"), QStringLiteral("lee")), QStringLiteral("AL"));
    QCOMPARE(settingsUserInitials(std::nullopt, QStringLiteral("Lee")), QStringLiteral("L"));
    QCOMPARE(settingsUserInitials(std::nullopt, std::nullopt), QString());
    QCOMPARE(settingsUserInitials(QString(), QString()), QString());
    // The first character is taken without trimming, so a leading blank becomes the first initial
    // and only the L is visible.
    QCOMPARE(settingsUserInitials(QStringLiteral(" ann"), QStringLiteral("lee")), QStringLiteral(" L"));
  }

  void unitOptionId() {
    struct Case { Json sent; Json expected; };
    // Text made of digits becomes a number, so "007" gives 7. Other text and fractions stay as
    // sent, and a missing id gives JSON null.
    const Case cases[] = {
        {Json{{"id", 12}}, Json(12)},
        {Json{{"id", "007"}}, Json(7)},
        {Json{{"id", "a1b"}}, Json("a1b")},
        {Json{{"id", 2.5}}, Json(2.5)},
        {Json::object(), Json()},
    };
    for (const Case& c : cases) {
      const Json id = SettingsUnitOption::fromJson(c.sent).id;
      // The type is compared as well because Json numbers of different kinds can be equal, such as
      // 2 and 2.0.
      QVERIFY2(id == c.expected && id.type() == c.expected.type(), c.sent.dump().c_str());
    }
  }

  void unitOptionLabel() {
    QCOMPARE(SettingsUnitOption::fromJson(Json{{"name", "  Kg "}}).displayLabel(), QStringLiteral("Kg"));
    QCOMPARE(SettingsUnitOption::fromJson(Json{{"name", "   "}}).displayLabel(), QStringLiteral("Unnamed unit"));
    QCOMPARE(SettingsUnitOption::fromJson(Json{{"name", nullptr}}).displayLabel(), QStringLiteral("Unnamed unit"));
    // The label hides whether a name was blank or null, so this checks the field itself: null
    // leaves it unset.
    QVERIFY(!SettingsUnitOption::fromJson(Json{{"name", nullptr}}).name);
  }

  void archiveStatus() {
    const auto archived = SettingsArchiveStatusInfo::fromArchived(true);
    QCOMPARE(archived.label, QStringLiteral("Archived"));
    QCOMPARE(archived.tone, StatusTone::neutral);
    // An absent flag must read as active, the same as false.
    for (const std::optional<bool> flag : {std::optional<bool>(false), std::optional<bool>()}) {
      const auto active = SettingsArchiveStatusInfo::fromArchived(flag);
      QCOMPARE(active.label, QStringLiteral("Active"));
      QCOMPARE(active.tone, StatusTone::success);
    }
  }

  // The body's text, so the key order is checked too.
  void searchPayload() {
    struct Case { const char* name; QString orderBy; bool archived; std::optional<QString> sortBy; const char* body; };
    const Case cases[] = {
        {"no sort: newest first whatever was passed", "ASC", false, std::nullopt,
         R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC","filters":{"is_deleted":false}})"},
        {"a sort field keeps the direction", "ASC", true, QStringLiteral("name"),
         R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC","filters":{"is_deleted":true}})"},
    };
    for (const Case& c : cases) {
      // The null QString keyword has to reach the body as "" and not as JSON null.
      const Json body = ProductSetupApi::searchPayload(QString(), 1, 20, c.orderBy, c.archived, c.sortBy);
      // dump() without an indent writes no blanks, so the expected texts must stay compact to
      // match.
      QVERIFY2(body.dump() == c.body, (std::string(c.name) + ": " + body.dump()).c_str());
    }
  }

  void showArchivedFor() {
    QVERIFY(ProductSetupController::showArchivedFor(Json{{"status", "Archived"}}));
    QVERIFY(!ProductSetupController::showArchivedFor(Json{{"status", "Active"}}));
    QVERIFY(!ProductSetupController::showArchivedFor(Json{{"status", nullptr}}));
    QVERIFY(!ProductSetupController::showArchivedFor(Json::object()));
  }
};

TAVORO_TEST_MAIN(TstSettingsRules)
#include "tst_settings_rules.moc"
