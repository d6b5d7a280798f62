// A customer's Subscriptions tab on the details page, opened through the router against the fake
// server: the table's search (the table's pause, then the tab's own; Enter at once), a header
// sort asking for page 1 again, a row opening the side panel (desktop) or the page (phone), the
// QR card's states, the phone skeleton and empty list, a failed second page replacing the cards
// (and the QR card) by the error and "Retry", a search timer outliving its tab, and pictures of
// both layouts in both themes (build/tests/customers/screenshots).
#include "screens/admin/customers/customer_details/customer_membership_tab.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "customers/customer_list_tab_test_env.h"
#include "screens/admin/customers/customer_details/widgets/customer_member_qr_card.h"
#include "screens/admin/memberships/widgets/member_details_views.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

int membershipTabSearches(const CustomerTabsEnv& env) { return env.server.hits("POST", kTabsSubscriptionsPath); }

}  // namespace

class TstCustomerMembershipTab : public QObject {
  Q_OBJECT

 private slots:
  // Three quick keys: nothing while the table waits and while the tab then waits its own 400 ms;
  // one search of the trimmed text after both. Enter searches at once and drops the pending wait.
  void desktopSearchWaitsForTheTableThenTheTab() {
    CustomerTabsEnv env;
    auto* tab = env.openTab<CustomerMembershipTab>(kTabsDesktop, CustomerDetailsTab::membership);
    QVERIFY(tab);
    QTRY_VERIFY(tab->table() && tab->table()->body()->model()->rowCount() == 3);
    QCOMPARE(membershipTabSearches(env), 1);
    QLineEdit* box = tab->table()->searchInput();
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral(" go"));
    QElapsedTimer since;
    since.start();
    QTest::qWait(650);  // past the table's pause, within the tab's
    QCOMPARE(membershipTabSearches(env), 1);
    QTRY_COMPARE_WITH_TIMEOUT(membershipTabSearches(env), 2, 3000);
    QVERIFY2(since.elapsed() >= 780, qPrintable(QString::number(since.elapsed())));
    QCOMPARE(env.bodies(kTabsSubscriptionsPath).last()["keyword"], Json("go"));
    QCOMPARE(env.bodies(kTabsSubscriptionsPath).last()["page"], Json(1));

    QTest::keyClicks(box, QStringLiteral("ld"));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(membershipTabSearches(env), 3, 500);  // well before the 800 ms of the waits
    QCOMPARE(env.bodies(kTabsSubscriptionsPath).last()["keyword"], Json("gold"));
    QTest::qWait(1000);
    QCOMPARE(membershipTabSearches(env), 3);  // the pending waits were dropped

    tab->table()->toolbar()->clearAction()->trigger();
    QTRY_COMPARE(membershipTabSearches(env), 4);
    QCOMPARE(env.bodies(kTabsSubscriptionsPath).last()["keyword"], Json(""));
    QVERIFY(box->text().isEmpty());
  }

  // "Started" sorts newest first, then oldest first, each from page 1.
  void headerSortAsksForPageOne() {
    CustomerTabsEnv env;
    auto* tab = env.openTab<CustomerMembershipTab>(kTabsDesktop, CustomerDetailsTab::membership);
    QVERIFY(tab);
    QTRY_VERIFY(tab->table() && tab->table()->body()->model()->rowCount() == 3);
    QVERIFY(tabsClickHeader(tab->table()->header(), QStringLiteral("Started")));
    QTRY_COMPARE(membershipTabSearches(env), 2);
    Json body = env.bodies(kTabsSubscriptionsPath).last();
    QCOMPARE(body["page"], Json(1));
    QCOMPARE(body["sort_by"], Json("started_at"));
    QCOMPARE(body["order_by"], Json("DESC"));
    QTRY_VERIFY(!env.router->rootNavigator()->findChild<CustomerMembershipTab*>()->controller()->isLoadingSubscriptions());
    QVERIFY(tabsClickHeader(tab->table()->header(), QStringLiteral("Started")));
    QTRY_COMPARE(membershipTabSearches(env), 3);
    body = env.bodies(kTabsSubscriptionsPath).last();
    QCOMPARE(body["order_by"], Json("ASC"));
    QCOMPARE(body["sort_by"], Json("started_at"));
  }

  // A row opens the subscription: in the side panel with desktop chrome, as a page without; no
  // request follows.
  void rowOpensTheSubscription_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("desktop") << kTabsDesktop;
    QTest::newRow("phone") << kTabsPhone;
  }
  void rowOpensTheSubscription() {
    QFETCH(QSize, size);
    CustomerTabsEnv env;
    auto* tab = env.openTab<CustomerMembershipTab>(size, CustomerDetailsTab::membership);
    QVERIFY(tab);
    const bool desktop = size == kTabsDesktop;
    if (desktop) {
      QTRY_VERIFY(tab->table() && tab->table()->body()->model()->rowCount() == 3);
      tabsClickRow(tab->table()->body(), tab->table()->body()->model()->index(1, 0));
    } else {
      QTRY_VERIFY(tab->list() && tab->rows()->rowCount() == 4);  // the QR card and three cards
      QCOMPARE(tab->rows()->kindAt(0), CustomerDetailsListRows::Kind::leading);
      tabsClickRow(tab->list(), tab->rows()->index(2));
    }
    SubscriptionDetailsView* details = nullptr;
    QTRY_VERIFY((details = env.window->findChild<SubscriptionDetailsView*>()) != nullptr);
    QVERIFY(details->subscription());
    QCOMPARE(details->subscription()->id.toText(), QStringLiteral("2"));
    QCOMPARE(env.window->findChild<AppRightSidebarPanel*>() != nullptr, desktop);
    QCOMPARE(details->findChild<QuickViewDetailsScreen*>() != nullptr, !desktop);
    QTest::qWait(100);
    QCOMPARE(membershipTabSearches(env), 1);
  }

  // The card follows the loaded customer: the e-mail row with the pill, or the hint; spaces are
  // no e-mail, whatever the sent flag says.
  void qrCardFollowsTheCustomer_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("pill");
    QTest::newRow("desktop sent") << kTabsDesktop << "  ana@example.com " << true << "Sent via Email";
    QTest::newRow("desktop blank") << kTabsDesktop << "   " << true << "No email on file";
    QTest::newRow("phone not sent") << kTabsPhone << "ana@example.com" << false << "Not sent yet";
    QTest::newRow("phone blank") << kTabsPhone << "" << false << "No email on file";
  }
  void qrCardFollowsTheCustomer() {
    QFETCH(QSize, size);
    QFETCH(QString, email);
    QFETCH(bool, sent);
    QFETCH(QString, pill);
    CustomerTabsEnv env(tabsCustomer(Json{{"email", email.toStdString()}, {"member_qr_email_sent", sent}}));
    auto* tab = env.openTab<CustomerMembershipTab>(size, CustomerDetailsTab::membership);
    QVERIFY(tab);
    CustomerMemberQrCard* card = nullptr;
    QTRY_VERIFY((card = size == kTabsDesktop ? tab->desktopQrCard()
                                             : (tab->phoneQrRow() ? tab->phoneQrRow()->card() : nullptr)) != nullptr);
    QTRY_COMPARE(card->pill()->label(), pill);
    QTRY_VERIFY(card->isVisible());
    QCOMPARE(card->card()->titleLabel()->text(), QStringLiteral("QR Code"));
    if (email.trimmed().isEmpty()) {
      QVERIFY(!card->emailRow());
      QTRY_VERIFY(card->hintLabel() && card->hintLabel()->isVisible());
      QCOMPARE(card->hintLabel()->text(), QStringLiteral("Add an email on the Information tab so the member QR can be sent."));
      // The wrapped hint takes its height in the row, above the cards.
      QVERIFY(card->hintLabel()->geometry().bottom() < card->height());
      Screenshots{QStringLiteral("customer-membership")}.grab(env.window.get(), QStringLiteral("no-email"), size, false);
    } else {
      QTRY_VERIFY(card->emailRow() && card->emailRow()->isVisible());
      QCOMPARE(card->emailRow()->value(), email.trimmed());
    }
  }

  // Phone: the QR card's skeleton and placeholder cards while the first page loads; then, with no
  // subscription, "No subscriptions yet" in its 200 px under the QR card, and no spinner row with
  // a single page.
  void phoneSkeletonThenEmpty() {
    CustomerTabsEnv env;
    env.server.on("POST", kTabsSubscriptionsPath).reply(200, tabsPage(Json::array(), 1, 1, 0)).delay(600ms);
    auto* tab = env.openTab<CustomerMembershipTab>(kTabsPhone, CustomerDetailsTab::membership);
    QVERIFY(tab);
    QTRY_COMPARE(tab->phoneState(), CustomerDetailsListTabBase::PhoneState::skeleton);
    QVERIFY(tab->list()->shown() == PagedPaintedListView::Shown::skeleton);
    QTRY_VERIFY(tab->phoneQrRow() && tab->phoneQrRow()->showsSkeleton());
    QVERIFY(tab->phoneQrRow()->skeleton()->isVisible());
    QVERIFY(!tab->phoneQrRow()->card()->isVisible());

    QTRY_COMPARE(tab->phoneState(), CustomerDetailsListTabBase::PhoneState::rows);
    QTRY_VERIFY(!tab->phoneQrRow()->showsSkeleton());
    QVERIFY(tab->phoneQrRow()->card()->isVisible());
    QCOMPARE(tab->rows()->rowCount(), 2);
    QCOMPARE(tab->rows()->kindAt(1), CustomerDetailsListRows::Kind::empty);
    QCOMPARE(tab->rows()->index(1).data().toString(), QStringLiteral("No subscriptions yet"));
    QCOMPARE(tab->list()->visualRect(tab->rows()->index(1)).height(), CustomerDetailsListRowsDelegate::emptyHeight);
    QCOMPARE(tab->list()->visualRect(tab->rows()->index(1)).top(),
             tab->list()->visualRect(tab->rows()->index(0)).bottom() + 1);
    QVERIFY(tab->list()->footerRect().isEmpty());
  }

  // Phone: a second page that fails replaces the cards and the QR card by the error and "Retry",
  // which asks for page 1 again and brings the cards back.
  void phoneFailedSecondPageReplacesEverything() {
    CustomerTabsEnv env;
    env.server.on("POST", kTabsSubscriptionsPath).reply(200, tabsPage(tabsSubscriptions(1, 20), 1, 2, 25));
    env.server.on("POST", kTabsSubscriptionsPath, Json{{"page", 2}}).reply(500, Json{{"message", "Server error"}});
    auto* tab = env.openTab<CustomerMembershipTab>(kTabsPhone, CustomerDetailsTab::membership);
    QVERIFY(tab);
    QTRY_VERIFY(tab->rows() && tab->rows()->rowCount() == 21);
    tab->list()->verticalScrollBar()->setValue(tab->list()->verticalScrollBar()->maximum());
    QTRY_COMPARE(membershipTabSearches(env), 2);
    QCOMPARE(env.bodies(kTabsSubscriptionsPath).last()["page"], Json(2));
    QTRY_COMPARE(tab->phoneState(), CustomerDetailsListTabBase::PhoneState::error);
    QWidget* error = tab->findChild<QWidget*>(QStringLiteral("customer_subscriptions_error"));
    QTRY_VERIFY(error && error->isVisible());
    QVERIFY(!tab->list()->isVisible());
    QVERIFY(!tab->phoneQrRow()->isVisible());
    QLabel* message = error->findChild<QLabel*>();
    QVERIFY(message);
    QCOMPARE(message->text(), QStringLiteral("Failed to load subscriptions"));
    QVERIFY(!tab->findChild<QWidget*>(QStringLiteral("customer_subscriptions_more_error"))->isVisible());
    QTest::qWait(300);
    QCOMPARE(membershipTabSearches(env), 2);  // nothing asks again by itself

    QPushButton* retry = nullptr;
    QTRY_VERIFY((retry = tab->findChild<QPushButton*>(QStringLiteral("customer_subscriptions_retry"))) != nullptr);
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(membershipTabSearches(env), 3);
    QCOMPARE(env.bodies(kTabsSubscriptionsPath).last()["page"], Json(1));
    QTRY_COMPARE(tab->phoneState(), CustomerDetailsListTabBase::PhoneState::rows);
    QTRY_VERIFY(tab->list()->isVisible() && tab->phoneQrRow()->isVisible());
    QCOMPARE(tab->rows()->rowCount(), 21);
  }

  // A search still waiting when the page closes sends nothing.
  void searchTimerAfterTheTabIsGoneDoesNothing() {
    CustomerTabsEnv env;
    auto* tab = env.openTab<CustomerMembershipTab>(kTabsDesktop, CustomerDetailsTab::membership);
    QVERIFY(tab);
    QTRY_VERIFY(tab->table() && tab->table()->body()->model()->rowCount() == 3);
    QLineEdit* box = tab->table()->searchInput();
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("gol"));
    QTRY_VERIFY_WITH_TIMEOUT(tab->searchTimer()->isActive(), 1500);  // the table has reported
    QPointer<CustomerMembershipTab> watched(tab);
    env.router->pop();
    QTRY_VERIFY(!watched);
    QTest::qWait(700);
    QCOMPARE(membershipTabSearches(env), 1);
  }

  // A theme change while the page shows hands the tab the new colours: the QR card's e-mail is
  // drawn in the new text colour, and the cards and the QR card stay.
  void themeChangeKeepsTheContent() {
    ThemeService theme;
    useScreenshotTheme(theme, false);
    CustomerTabsEnv env;
    auto* tab = env.openTab<CustomerMembershipTab>(kTabsPhone, CustomerDetailsTab::membership);
    QVERIFY(tab);
    QTRY_VERIFY(tab->rows() && tab->rows()->rowCount() == 4 && tab->phoneQrRow()->card()->emailRow());
    theme.toggleTheme();
    QTRY_VERIFY(tab->phoneQrRow()->card()->emailRow() &&
                tab->phoneQrRow()->card()->emailRow()->valueView()->styleSheet().contains(
                    cssColor(ColorsConfig::dynamicTextPrimary()), Qt::CaseInsensitive));
    QCOMPARE(tab->rows()->rowCount(), 4);
    QVERIFY(tab->phoneQrRow()->isVisible());
    // The leading row follows the rebuilt card once the list has laid itself out again.
    QTRY_COMPARE(tab->list()->visualRect(tab->rows()->index(0)).height(), tab->phoneQrRow()->height());
    theme.toggleTheme();
  }

  // The tab at both sizes in both themes: while the first page loads, loaded, and after a failed
  // refresh (the phone's error page; the table keeps its rows with the error line under them).
  void screenshots() {
    Screenshots shots{QStringLiteral("customer-membership")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      CustomerTabsEnv env;
      env.server.on("POST", kTabsSubscriptionsPath).reply(200, tabsPage(tabsSubscriptions(1, 8), 1, 2, 12)).delay(1500ms);
      auto* tab = env.openTab<CustomerMembershipTab>(size, CustomerDetailsTab::membership);
      QVERIFY(tab);
      QTRY_VERIFY(tab->controller()->isLoadingSubscriptions() && tab->controller()->customer());
      shots.grab(env.window.get(), QStringLiteral("loading"), size, dark);
      QTRY_VERIFY(!tab->controller()->isLoadingSubscriptions() && tab->controller()->subscriptions().size() == 8);
      shots.grab(env.window.get(), QStringLiteral("tab"), size, dark);
      env.server.on("POST", kTabsSubscriptionsPath).reply(500, Json{{"message", "Server error"}});
      runDetached(tab->controller()->refreshTab(CustomerDetailsTab::membership), QStringLiteral("test"));
      QTRY_VERIFY(tab->controller()->subscriptionsError());
      shots.grab(env.window.get(), QStringLiteral("error"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstCustomerMembershipTab)
#include "tst_customer_membership_tab.moc"
