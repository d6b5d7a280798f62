// A customer's Attendance tab on the details page, opened through the router against the fake
// server: the first click's sort direction by column, a record opening the side panel (desktop)
// or the page (phone), a failed second page on a phone keeping the cards (with the error and
// "Retry" under them, and no request by itself meanwhile), a failed or unreadable first page
// showing the error with "Retry" (never an empty list), and pictures of both layouts in both
// themes (build/tests/customers/screenshots).
#include "screens/admin/customers/customer_details/customer_attendance_tab.h"

#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "customers/customer_list_tab_test_env.h"
#include "screens/admin/memberships/widgets/member_details_views.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

#include <QLabel>
#include <QPushButton>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

int attendanceTabSearches(const CustomerTabsEnv& env) { return env.server.hits("POST", kTabsAttendancePath); }

}  // namespace

class TstCustomerAttendanceTab : public QObject {
  Q_OBJECT

 private slots:
  // A first click on "Checked in" sorts newest first, on "Member code" A to Z; each from page 1.
  void firstClickSortsByColumn_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("sortBy");
    QTest::addColumn<QString>("orderBy");
    QTest::newRow("checked in") << "Checked in" << "attended_at" << "DESC";
    QTest::newRow("member code") << "Member code" << "member_code" << "ASC";
  }
  void firstClickSortsByColumn() {
    QFETCH(QString, column);
    QFETCH(QString, sortBy);
    QFETCH(QString, orderBy);
    CustomerTabsEnv env;
    auto* tab = env.openTab<CustomerAttendanceTab>(kTabsDesktop, CustomerDetailsTab::attendance);
    QVERIFY(tab);
    QTRY_VERIFY(tab->table() && tab->table()->body()->model()->rowCount() == 3);
    QCOMPARE(env.bodies(kTabsAttendancePath).last()["sort_by"], Json("attended_at"));
    QVERIFY(tabsClickHeader(tab->table()->header(), column));
    QTRY_COMPARE(attendanceTabSearches(env), 2);
    const Json body = env.bodies(kTabsAttendancePath).last();
    QCOMPARE(body["page"], Json(1));
    QCOMPARE(body["sort_by"], Json(sortBy.toStdString()));
    QCOMPARE(body["order_by"], Json(orderBy.toStdString()));
  }

  // A record opens in the side panel with desktop chrome, as a page without.
  void recordOpensTheCheckIn_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("desktop") << kTabsDesktop;
    QTest::newRow("phone") << kTabsPhone;
  }
  void recordOpensTheCheckIn() {
    QFETCH(QSize, size);
    CustomerTabsEnv env;
    auto* tab = env.openTab<CustomerAttendanceTab>(size, CustomerDetailsTab::attendance);
    QVERIFY(tab);
    const bool desktop = size == kTabsDesktop;
    if (desktop) {
      QTRY_VERIFY(tab->table() && tab->table()->body()->model()->rowCount() == 3);
      tabsClickRow(tab->table()->body(), tab->table()->body()->model()->index(2, 0));
    } else {
      QTRY_VERIFY(tab->list() && tab->rows()->rowCount() == 3);
      tabsClickRow(tab->list(), tab->rows()->index(2));
    }
    AttendanceDetailsView* details = nullptr;
    QTRY_VERIFY((details = env.window->findChild<AttendanceDetailsView*>()) != nullptr);
    QVERIFY(details->content());
    QCOMPARE(env.window->findChild<AppRightSidebarPanel*>() != nullptr, desktop);
    QCOMPARE(details->findChild<QuickViewDetailsScreen*>() != nullptr, !desktop);
  }

  // Phone: a failed second page keeps the first page's cards, with the error and "Retry" under
  // them; nothing asks again by itself; "Retry" asks for page 2 again.
  void phoneFailedSecondPageKeepsTheCards() {
    CustomerTabsEnv env;
    env.server.on("POST", kTabsAttendancePath).reply(200, tabsPage(tabsAttendance(1, 20), 1, 2, 30));
    env.server.on("POST", kTabsAttendancePath, Json{{"page", 2}}).reply(500, Json{{"message", "Server error"}});
    auto* tab = env.openTab<CustomerAttendanceTab>(kTabsPhone, CustomerDetailsTab::attendance);
    QVERIFY(tab);
    QTRY_VERIFY(tab->rows() && tab->rows()->rowCount() == 20);
    tab->list()->verticalScrollBar()->setValue(tab->list()->verticalScrollBar()->maximum());
    QTRY_COMPARE(attendanceTabSearches(env), 2);
    QTRY_VERIFY(tab->controller()->attendanceError());
    QWidget* more = tab->findChild<QWidget*>(QStringLiteral("customer_attendance_more_error"));
    QTRY_VERIFY(more && more->isVisible());
    QCOMPARE(tab->phoneState(), CustomerDetailsListTabBase::PhoneState::rows);
    QVERIFY(tab->list()->isVisible());
    QCOMPARE(tab->rows()->rowCount(), 20);
    QVERIFY(tab->list()->footerRect().isEmpty());  // no spinner for a page that failed
    QCOMPARE(more->findChild<QLabel*>()->text(), QStringLiteral("Failed to load attendance"));
    tab->list()->verticalScrollBar()->setValue(0);
    tab->list()->verticalScrollBar()->setValue(tab->list()->verticalScrollBar()->maximum());
    QTest::qWait(400);
    QCOMPARE(attendanceTabSearches(env), 2);

    env.server.on("POST", kTabsAttendancePath, Json{{"page", 2}}).reply(200, tabsPage(tabsAttendance(21, 10), 2, 2, 30));
    QTest::mouseClick(more->findChild<QPushButton*>(QStringLiteral("customer_attendance_more_retry")), Qt::LeftButton);
    QTRY_COMPARE(attendanceTabSearches(env), 3);
    QCOMPARE(env.bodies(kTabsAttendancePath).last()["page"], Json(2));
    QTRY_COMPARE(tab->rows()->rowCount(), 30);
    QTRY_VERIFY(!more->isVisible());
  }

  // A first page that fails, or that cannot be read, shows the error with "Retry" in place of the
  // list (never "No attendance records yet"); "Retry" asks for page 1 again.
  void phoneFirstPageFailureShowsTheError_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("server error") << 500 << QByteArray(R"({"message":"Server error"})");
    QTest::newRow("unreadable page") << 200 << QByteArray(R"({"data":{"data":"not a list","total":3}})");
  }
  void phoneFirstPageFailureShowsTheError() {
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    CustomerTabsEnv env;
    env.server.on("POST", kTabsAttendancePath).reply(status, Json::parse(reply.toStdString()));
    auto* tab = env.openTab<CustomerAttendanceTab>(kTabsPhone, CustomerDetailsTab::attendance);
    QVERIFY(tab);
    QTRY_COMPARE(tab->phoneState(), CustomerDetailsListTabBase::PhoneState::error);
    QWidget* error = tab->findChild<QWidget*>(QStringLiteral("customer_attendance_error"));
    QTRY_VERIFY(error && error->isVisible());
    QCOMPARE(error->findChild<QLabel*>()->text(), QStringLiteral("Failed to load attendance"));
    env.server.on("POST", kTabsAttendancePath).reply(200, tabsPage(Json::array(), 1, 1, 0));
    QPushButton* retry = nullptr;
    QTRY_VERIFY((retry = tab->findChild<QPushButton*>(QStringLiteral("customer_attendance_retry"))) != nullptr);
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(attendanceTabSearches(env), 2);
    QCOMPARE(env.bodies(kTabsAttendancePath).last()["page"], Json(1));
    QTRY_COMPARE(tab->phoneState(), CustomerDetailsListTabBase::PhoneState::rows);
    QCOMPARE(tab->rows()->kindAt(0), CustomerDetailsListRows::Kind::empty);
    QCOMPARE(tab->rows()->index(0).data().toString(), QStringLiteral("No attendance records yet"));
  }

  // The tab at both sizes in both themes: while the first page loads, loaded, and after a failed
  // later page (the cards or rows kept, the error line under them).
  void screenshots() {
    Screenshots shots{QStringLiteral("customer-attendance")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      CustomerTabsEnv env;
      env.server.on("POST", kTabsAttendancePath).reply(200, tabsPage(tabsAttendance(1, 12), 1, 2, 20)).delay(1500ms);
      env.server.on("POST", kTabsAttendancePath, Json{{"page", 2}}).reply(500, Json{{"message", "Server error"}});
      auto* tab = env.openTab<CustomerAttendanceTab>(size, CustomerDetailsTab::attendance);
      QVERIFY(tab);
      QTRY_VERIFY(tab->controller()->isLoadingAttendance());
      shots.grab(env.window.get(), QStringLiteral("loading"), size, dark);
      QTRY_VERIFY(!tab->controller()->isLoadingAttendance() && tab->controller()->attendance().size() == 12);
      shots.grab(env.window.get(), QStringLiteral("tab"), size, dark);
      runDetached(tab->controller()->loadMoreAttendance(), QStringLiteral("test"));
      QTRY_VERIFY(tab->controller()->attendanceError());
      shots.grab(env.window.get(), QStringLiteral("error"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstCustomerAttendanceTab)
#include "tst_customer_attendance_tab.moc"
