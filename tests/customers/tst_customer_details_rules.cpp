// The details page's rules as tables: the tabs for the module mixes (and which tab an index
// means, for the breadcrumb and the refresh), the title and its skeleton, the membership pill and
// the resend action, the initials by user-perceived characters, "Total Spent", the checks of the
// edited name and e-mail, and the marketplace profile's rows.
#include "screens/admin/customers/customer_details/customer_details_rules.h"

#include "shared/helpers/text_helper.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;

namespace {

using CdRulesTabs = QList<CustomerDetailsTab>;
using CdRulesTab = CustomerDetailsTab;

// A customer with only its name set. Passing nullopt gives a loaded customer whose name is
// missing, which the title rules treat differently from having no customer at all.
Customer cdRulesCustomer(std::optional<QString> name) {
  Customer customer;
  customer.name = std::move(name);
  return customer;
}

}  // namespace

// Qt Test keeps column values by meta type, so these types must be declared before the first
// addColumn or QFETCH that uses them. The macro specializes a Qt template and therefore stands at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(CdRulesTabs)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<double>)

class TstCustomerDetailsRules : public QObject {
  Q_OBJECT

 private slots:
  // Information, Orders and Reports always; the two membership tabs by their modules. The
  // breadcrumb and the refresh read the tab at the selected index of the shown list.
  void tabsByModules_data() {
    QTest::addColumn<bool>("subscriptions");
    QTest::addColumn<bool>("attendance");
    QTest::addColumn<CdRulesTabs>("tabs");
    // The expected breadcrumb with the last tab selected. Reports ends each of the four lists, so
    // the crumbs stay the same while its index moves from 2 to 4.
    QTest::addColumn<QStringList>("crumbsAtLast");
    QTest::newRow("neither") << false << false << CdRulesTabs{CdRulesTab::information, CdRulesTab::orders, CdRulesTab::reports}
                             << QStringList{"Customers", "Ana", "Reports"};
    QTest::newRow("subscriptions") << true << false << CdRulesTabs{CdRulesTab::information, CdRulesTab::orders, CdRulesTab::membership, CdRulesTab::reports}
                                   << QStringList{"Customers", "Ana", "Reports"};
    QTest::newRow("attendance") << false << true << CdRulesTabs{CdRulesTab::information, CdRulesTab::orders, CdRulesTab::attendance, CdRulesTab::reports}
                                << QStringList{"Customers", "Ana", "Reports"};
    // With both modules the order matters too: membership comes before attendance, and the list
    // comparison fails if they are swapped.
    QTest::newRow("both") << true << true << CdRulesTabs{CdRulesTab::information, CdRulesTab::orders, CdRulesTab::membership, CdRulesTab::attendance, CdRulesTab::reports}
                          << QStringList{"Customers", "Ana", "Reports"};
  }
  // Qt Test pairs this with tabsByModules_data by the "_data" suffix and runs it once per row.
  // Each QFETCH must repeat a column's name and type exactly, or the run aborts.
  void tabsByModules() {
    QFETCH(bool, subscriptions);
    QFETCH(bool, attendance);
    QFETCH(CdRulesTabs, tabs);
    QFETCH(QStringList, crumbsAtLast);
    const CdRulesTabs shown = customerDetailsTabs(subscriptions, attendance);
    QCOMPARE(shown, tabs);
    // The last index follows the modules: 2 with neither, 3 with one of them, 4 with both.
    const int last = int(shown.size()) - 1;
    QCOMPARE(customerDetailsTabAt(shown, last), CdRulesTab::reports);
    QCOMPARE(customerDetailsBreadcrumb(shown, last, QStringLiteral("Ana")), crumbsAtLast);
    // Index 2 is Reports only without either membership tab.
    QCOMPARE(customerDetailsTabAt(shown, 2) == CdRulesTab::reports, !subscriptions && !attendance);
    // The information tab adds no crumb of its own, so index 0 ends at the customer's name.
    QCOMPARE(customerDetailsBreadcrumb(shown, 0, QStringLiteral("Ana")), (QStringList{"Customers", "Ana"}));
    // Index 9 is past even the longest list of five tabs; it falls back to information instead of
    // reading out of range.
    QCOMPARE(customerDetailsTabAt(shown, 9), CdRulesTab::information);
  }

  // The membership tab is labelled "Subscriptions", so a label can't be derived from the
  // enumerator's name.
  void tabLabels() {
    QStringList labels;
    for (CdRulesTab tab : {CdRulesTab::information, CdRulesTab::orders, CdRulesTab::membership, CdRulesTab::attendance, CdRulesTab::reports}) labels << customerDetailsTabLabel(tab);
    QCOMPARE(labels, (QStringList{"Information", "Orders", "Subscriptions", "Attendance", "Reports"}));
  }

  // The title comes from the loaded customer's name, else the route's name, else the fixed
  // "Customer Details". The "loaded" column decides whether a customer is passed at all.
  void title_data() {
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<std::optional<QString>>("customerName");
    QTest::addColumn<std::optional<QString>>("routeName");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("skeleton");
    // Typed on purpose: a bare std::nullopt has its own type and would not match the
    // optional<QString> columns.
    const std::optional<QString> none;
    // The route's name is trimmed for display, and having it suppresses the skeleton although the
    // load still runs.
    QTest::newRow("route name at once") << false << none << std::optional<QString>(" Ana ") << true << "Ana" << false;
    QTest::newRow("no name while loading") << false << none << none << true << "Customer Details" << true;
    QTest::newRow("loaded name wins") << true << std::optional<QString>("Ana Cruz ") << std::optional<QString>("Ana") << false
                                      << "Ana Cruz" << false;
    // A missing name falls back to the route's "Ana", while the blank name in the next row does
    // not: it counts as present and ends at the fixed title.
    QTest::newRow("loaded without a name: route's") << true << none << std::optional<QString>("Ana") << false << "Ana"
                                                    << false;
    QTest::newRow("blank loaded name") << true << std::optional<QString>("   ") << std::optional<QString>("Ana") << false
                                       << "Customer Details" << false;
    // The skeleton ends with the loading, not with a success, so a failed load shows the fixed
    // title instead of a placeholder that never goes away.
    QTest::newRow("failed load without a name") << false << none << none << false << "Customer Details" << false;
  }
  void title() {
    QFETCH(bool, loaded);
    QFETCH(std::optional<QString>, customerName);
    QFETCH(std::optional<QString>, routeName);
    QFETCH(bool, loading);
    QFETCH(QString, title);
    QFETCH(bool, skeleton);
    const std::optional<Customer> customer = loaded ? std::optional<Customer>(cdRulesCustomer(customerName)) : std::nullopt;
    QCOMPARE(customerDetailsTitle(customer, routeName), title);
    QCOMPARE(customerDetailsTitleIsSkeleton(loading, loaded, routeName), skeleton);
  }

  // The pill needs a membership module and a loaded customer; the resend action
  // "membership_plans" and a member.
  void pillAndResend_data() {
    QTest::addColumn<bool>("membershipModule");
    QTest::addColumn<bool>("plans");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("member");
    QTest::addColumn<QString>("pill");
    QTest::addColumn<bool>("resend");
    QTest::newRow("plans, member") << true << true << true << true << "Member" << true;
    QTest::newRow("plans, non-member") << true << true << true << false << "Non-member" << false;
    // The two rules split here: any membership module is enough for the pill, but resending also
    // needs the plans flag.
    QTest::newRow("subscriptions only, member") << true << false << true << true << "Member" << false;
    // An empty pill text in these rows means that no pill is expected.
    QTest::newRow("loading") << true << true << false << false << "" << false;
    QTest::newRow("no module") << false << false << true << true << "" << false;
  }
  void pillAndResend() {
    QFETCH(bool, membershipModule);
    QFETCH(bool, plans);
    QFETCH(bool, loaded);
    QFETCH(bool, member);
    QFETCH(QString, pill);
    QFETCH(bool, resend);
    const std::optional<CustomerMemberPillLook> look = customerMemberPill(membershipModule, loaded, member);
    // A missing pill is compared as a null QString, which equals the rows' empty text.
    QCOMPARE(look ? look->label : QString(), pill);
    // The tone is read only when there is a pill, since dereferencing an empty optional is
    // undefined.
    if (look) QCOMPARE(look->tone, member ? StatusTone::success : StatusTone::neutral);
    QCOMPARE(customerShowsResendQr(plans, member && loaded), resend);
  }

  // Two or more words give the first character of the first two; a single word gives up to its
  // first two characters. The result is upper case.
  void initials_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks") << " \t " << "";
    QTest::newRow("one word") << "ana" << "AN";
    QTest::newRow("one letter") << "a" << "A";
    QTest::newRow("two words, extra spaces") << "  ana   maria  " << "AM";
    QTest::newRow("three words") << "ana maria cruz" << "AM";
    // "e" + combining acute is one character; so is a family emoji of several code points.
    QTest::newRow("combining mark") << QString::fromUtf8("e\u0301lodie") << QString::fromUtf8("E\u0301L");
    // Each base letter keeps its combining mark, so the two initials here take four QChars.
    QTest::newRow("combining mark, two words") << QString::fromUtf8("e\u0301lodie o\u0308z") << QString::fromUtf8("E\u0301O\u0308");
    // The family is three emoji joined by two zero-width joiners, eight QChars in all, and must
    // come through whole as one initial.
    QTest::newRow("emoji") << QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467 Ana")
                           << QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467A");
    // Each emoji is a surrogate pair, so two initials are four QChars; cutting after two QChars
    // would leave only the first emoji.
    QTest::newRow("emoji one word") << QString::fromUtf8("\U0001F600\U0001F601\U0001F602")
                                    << QString::fromUtf8("\U0001F600\U0001F601");
  }
  void initials() {
    QFETCH(QString, name);
    QFETCH(QString, initials);
    QCOMPARE(customerInitials(name), initials);
  }

  void totalSpent_data() {
    QTest::addColumn<std::optional<double>>("spent");
    QTest::addColumn<QString>("amount");
    // The exact amount: a half is not taken to the next whole amount.
    QTest::newRow("half") << std::optional<double>(1234.5) << "1,234.50";
    QTest::newRow("cents") << std::optional<double>(1234.49) << "1,234.49";
    // The minus sign stays with the number: the expected text is the currency symbol followed by
    // "-2.50".
    QTest::newRow("negative") << std::optional<double>(-2.5) << "-2.50";
    // A missing amount reads as zero, not as the "-" that customerDisplayValue gives.
    QTest::newRow("missing") << std::optional<double>() << "0.00";
    QTest::newRow("large") << std::optional<double>(1234567.5) << "1,234,567.50";
  }
  void totalSpent() {
    QFETCH(std::optional<double>, spent);
    QFETCH(QString, amount);
    // The symbol is taken from TextHelper, so the rows hold only the number and don't depend on a
    // particular currency.
    QCOMPARE(customerTotalSpentText(spent), TextHelper::currencySymbol() + amount);
  }

  void valuesAndChecks() {
    QCOMPARE(customerDisplayValue(std::nullopt), QStringLiteral("-"));
    QCOMPARE(customerDisplayValue(QStringLiteral("  ")), QStringLiteral("-"));
    QCOMPARE(customerDisplayValue(QStringLiteral(" C007 ")), QStringLiteral("C007"));
    // A missing order count is shown as zero, like the missing amount above.
    QCOMPARE(customerTotalOrdersText(std::nullopt), QStringLiteral("0"));
    QCOMPARE(customerNameError(QStringLiteral("  ")), std::optional<QString>(QStringLiteral("Name is required")));
    QCOMPARE(customerNameError(QStringLiteral("Ana")), std::optional<QString>());
    const std::optional<QString> invalid = QStringLiteral("Enter a valid email address");
    // The e-mail is optional: empty or blank text passes, unlike the name, where blank is an
    // error.
    QCOMPARE(customerEmailError(QString()), std::optional<QString>());
    QCOMPARE(customerEmailError(QStringLiteral("   ")), std::optional<QString>());
    // Spaces around the address are ignored, but the space inside the one two lines below is
    // rejected.
    QCOMPARE(customerEmailError(QStringLiteral(" ana@example.com ")), std::optional<QString>());
    // A domain without a dot is refused.
    QCOMPARE(customerEmailError(QStringLiteral("ana@example")), invalid);
    QCOMPARE(customerEmailError(QStringLiteral("ana maria@example.com")), invalid);
    QCOMPARE(customerEmailError(QStringLiteral("ana@@example.com")), invalid);
  }

  void orvelRows() {
    CustomerOrvelProfile bare;
    QCOMPARE(customerOrvelUsername(bare), QStringLiteral("-"));
    QCOMPARE(customerOrvelLocation(bare), QStringLiteral("-"));
    // This placeholder is an em dash, while the two rows above use a hyphen; the comparison tells
    // them apart.
    QCOMPARE(customerOrvelSince(bare), QStringLiteral("—"));
    // A username that is set but empty counts as missing, so the row never shows a lone "@".
    bare.username = QString();
    QCOMPARE(customerOrvelUsername(bare), QStringLiteral("-"));
    CustomerOrvelProfile full;
    full.username = QStringLiteral("ana");
    // Only the province is filled in, so the location must be that name alone, without a separator
    // for the absent parts.
    full.province = QStringLiteral("Cebu");
    QCOMPARE(customerOrvelUsername(full), QStringLiteral("@ana"));
    QCOMPARE(customerOrvelLocation(full), QStringLiteral("Cebu"));
    QCOMPARE(customerProfileCaption(false, false), QStringLiteral("No profile photo"));
    QCOMPARE(customerProfileCaption(true, false), QStringLiteral("No photo on Orvel"));
    QCOMPARE(customerProfileCaption(true, true), QStringLiteral("Photo from Orvel"));
    // The width limit is inclusive: 820 is already wide, 819 is not.
    QVERIFY(customerInformationIsWide(820));
    QVERIFY(!customerInformationIsWide(819));
  }
};

// The .moc include below must follow the class: a Q_OBJECT class defined in a .cpp file gets its
// meta-object code, and with it its test slots, from there.
TAVORO_TEST_MAIN(TstCustomerDetailsRules)
#include "tst_customer_details_rules.moc"
