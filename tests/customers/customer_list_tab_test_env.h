/*
 * Builds list rows and page replies from plain ids, then serves them to a routed window so that
 * tests can work on a customer's tabs. Constructing CustomerTabsEnv points the API at its fake
 * server, signs in an admin and registers the replies; openTab() then goes through open() to route
 * to the page and switch tabs. The server is the state both sides share: the screens' requests
 * land in it and bodies() reads them back. A row's fields depend on its id alone, so a test can
 * work out the contents of any page from its first id.
 */
#pragma once
// A customer's details page with its list tabs (Orders, Subscriptions, Attendance), opened through
// the app's router against the fake server: an admin of a store with the membership modules, the
// customer answered, and helpers for the tabs' pages, their rows and the requests they sent.
#include "app/config/timings.h"
#include "app/router/app_router.h"
#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "screens/admin/customers/customer_details/customer_details_screen.h"
#include "screens/admin/customers/customer_details/customer_details_view.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/router_test_window.h"
#include "widgets/shared/navigation/tab_controller.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace tavoro::test {

// The 7 in these paths is the customer id in tabsCustomer() and in the route open() uses; the
// three have to change together.
inline const QByteArray kTabsCustomerPath = "/admin/customers/7";
inline const QByteArray kTabsSubscriptionsPath = "/admin/customers/7/subscriptions/search";
inline const QByteArray kTabsAttendancePath = "/admin/customers/7/attendance/search";
inline const QByteArray kTabsOrdersPath = "/admin/customers/7/orders/search";
inline const QSize kTabsDesktop{1366, 768};
inline const QSize kTabsPhone{390, 844};

inline Json tabsCustomer(const Json& fields = Json::object()) {
  Json customer{{"id", 7},          {"code", "C00000007"}, {"name", "Ana Cruz"}, {"email", "ana@example.com"},
                {"is_member", true}, {"member_qr_email_sent", true}};
  // Given fields replace defaults of the same key and add new ones: {"is_member": false} changes
  // that flag and keeps the other five values.
  for (const auto& [key, value] : fields.items()) customer[key] = value;
  return Json{{"data", Json{{"customer", customer}}}};
}

// A page envelope of `rows`.
inline Json tabsPage(const Json& rows, int page, int lastPage, int total) {
  // The two flags are derived from the page numbers: page 1 of 3 gives next true and previous
  // false, page 3 of 3 the reverse. The total is passed through without being compared with the
  // rows.
  return Json{{"data", Json{{"data", rows},
                            {"total", total},
                            {"page", page},
                            {"last_page", lastPage},
                            {"limit", 20},
                            {"has_next_page", page < lastPage},
                            {"has_previous_page", page > 1}}}};
}

// Subscriptions with ids `first`, `first` + 1, …
inline Json tabsSubscriptions(int first, int count) {
  static const char* const statuses[] = {"active", "EXPIRED", "cancelled", "pending"};
  Json rows = Json::array();
  for (int i = 0; i < count; ++i) {
    // Everything below cycles on the id, which must not be negative because id % 4 indexes the
    // statuses. Id 1 is an "EXPIRED" Silver Yearly without auto-renew, started 2026-02-05. Months
    // stay within 1 to 8, so the "0" prefix always gives two digits.
    const int id = first + i;
    Json plan{{"id", "p" + std::to_string(id % 3)},
              {"name", id % 3 == 0 ? "Gold Monthly" : id % 3 == 1 ? "Silver Yearly" : "Day Pass"},
              {"code", id % 3 == 0 ? "GOLD-M" : id % 3 == 1 ? "SILV-Y" : "DAY-1"},
              {"price", id % 3 == 0 ? 1500 : id % 3 == 1 ? 12000 : 250},
              {"currency", "PHP"},
              {"billing_interval", id % 3 == 0 ? "monthly" : id % 3 == 1 ? "yearly" : "one_time"}};
    Json row{{"id", id},
             {"status", statuses[id % 4]},
             {"auto_renew", id % 2 == 0},
             {"started_at", "2026-0" + std::to_string(1 + id % 8) + "-05T02:30:00Z"},
             {"expires_at", "2027-0" + std::to_string(1 + id % 8) + "-05T02:30:00Z"},
             {"customer", Json{{"id", 7}, {"name", "Ana Cruz"}}},
             {"plan", plan}};
    // Ids 4, 9, 14 and so on lose the plan key entirely instead of holding null. The default reply
    // has ids 1 to 3, so a test of this case must ask for more rows.
    if (id % 5 == 4) row.erase("plan");  // a subscription whose plan is gone
    rows.push_back(row);
  }
  return rows;
}

// Check-ins with ids `first`, `first` + 1, …; every third without an active subscription.
inline Json tabsAttendance(int first, int count) {
  Json rows = Json::array();
  for (int i = 0; i < count; ++i) {
    const int id = first + i;
    Json row{{"id", id},
             {"member_code", "M-000" + std::to_string(id)},
             {"has_active_subscription", id % 3 != 0},
             {"attended_at", "2026-03-" + std::to_string(10 + id % 18) + "T0" + std::to_string(id % 10) + ":15:00Z"},
             {"store", Json{{"id", 5}, {"name", "Main Branch"}}},
             {"subscription", Json{{"id", 40 + id}, {"plan", Json{{"id", "p1"}, {"name", "Gold Monthly"}}}}},
             {"recorded_by", Json{{"id", 3}, {"first_name", "Lea"}, {"last_name", "Santos"}}}};
    // Runs on a different cycle from the active flag, so the two combine: id 3 is inactive and has
    // neither key, while id 7 is flagged active and has neither.
    if (id % 4 == 3) {
      row.erase("subscription");
      row.erase("recorded_by");
    }
    rows.push_back(row);
  }
  return rows;
}

// Orders with ids `first`, `first` + 1, …, each with two lines.
inline Json tabsOrders(int first, int count) {
  static const char* const statuses[] = {"Paid", "partially_paid", "Unpaid", "Voided"};
  Json rows = Json::array();
  for (int i = 0; i < count; ++i) {
    const int id = first + i;
    // Id 2 becomes reference DTXN0000000012, "Unpaid", Cash, total 500. Totals grow with the id,
    // so ordering by either gives the same sequence, while the two item lines are the same in
    // every order.
    rows.push_back(Json{{"id", id},
                        {"reference", "DTXN00000000" + std::to_string(10 + id)},
                        {"status", statuses[id % 4]},
                        {"payment_method", id % 2 == 0 ? "Cash" : "GCash"},
                        {"total", 250.0 * id},
                        {"payment_received", 250.0 * id},
                        {"created_at", "2026-03-" + std::to_string(10 + id % 18) + "T0" + std::to_string(id % 10) + ":20:00Z"},
                        {"items", Json::array({Json{{"id", 1}, {"name", "Soap"}, {"quantity", 2}, {"price", 50}},
                                               Json{{"id", 2}, {"name", "Rice"}, {"quantity", 1}, {"price", 150}}})}});
  }
  return rows;
}

// Members are destroyed in reverse order, so the server, declared first, outlives the window, the
// router and the auth environment that use it. The timings override is in place before the
// constructor body runs.
struct CustomerTabsEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;

  explicit CustomerTabsEnv(const Json& customer = tabsCustomer()) {
    // The base address is set before the auth environment is created, and all replies are
    // registered before open() can make a screen ask for them.
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    AuthStoreOption option;
    option.effectiveModules = {QStringLiteral("customers"), QStringLiteral("subscriptions"),
                               QStringLiteral("member_attendance")};
    auth->auth().applyModulesFromStoreOption(option, false);
    server.on("GET", kTabsCustomerPath).reply(200, customer);
    server.on("POST", "/admin/customers/search").reply(200, tabsPage(Json::array(), 1, 1, 0));
    server.on("POST", kTabsSubscriptionsPath).reply(200, tabsPage(tabsSubscriptions(1, 3), 1, 1, 3));
    server.on("POST", kTabsAttendancePath).reply(200, tabsPage(tabsAttendance(1, 3), 1, 1, 3));
    server.on("POST", kTabsOrdersPath).reply(200, tabsPage(tabsOrders(1, 3), 1, 1, 3));
  }
  ~CustomerTabsEnv() {
    // The router goes before the window, stated here so that the order doesn't rest on how the
    // members are declared.
    router.reset();
    window.reset();
  }

  CustomerDetailsView* open(QSize size) {
    // An unexposed window only logs a warning; the wait below decides the outcome, and null means
    // the details screen never appeared in time. The returned view belongs to the window's
    // widgets, so it must not be used after this environment is gone.
    if (!openRouterWindow(window, router, auth->auth(), size, QStringLiteral("/pos/customers/7?name=Ana")))
      qWarning("test window not exposed");
    CustomerDetailsScreen* page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = window->findChild<CustomerDetailsScreen*>()) != nullptr; })) return nullptr;
    return page->view();
  }

  // The page at `size` on `tab`, once its first page was asked for.
  template <typename Tab>
  Tab* openTab(QSize size, CustomerDetailsTab tab, CustomerDetailsView** viewOut = nullptr) {
    CustomerDetailsView* view = open(size);
    if (!view) return nullptr;
    // Set before the tab is switched, so the caller has the details view even if the tab then
    // fails to show and null is returned.
    if (viewOut) *viewOut = view;
    // The index is the tab's position among those this view offers, not its enum value.
    view->tabController()->setIndex(int(view->tabs().indexOf(tab)));
    QWidget* shown = view->tabView(tab);
    // Waits for visibility only, which doesn't tell whether the list's reply has arrived. A null
    // view uses up the whole wait and then gives null.
    if (!QTest::qWaitFor([&] { return shown && shown->isVisible(); })) return nullptr;
    return qobject_cast<Tab*>(shown);
  }

  // Bodies come in the order the server recorded them, so the last one is the newest request to
  // that path.
  QList<Json> bodies(const QByteArray& path) const {
    QList<Json> found;
    for (const RecordedRequest& request : server.requests())
      if (request.method == "POST" && request.path == path) found << request.json();
    return found;
  }
};

// A click in the middle of the row's rect on the view's viewport.
inline void tabsClickRow(QAbstractItemView* view, const QModelIndex& index) {
  // The rect is in viewport coordinates, so a row scrolled out of sight has to be scrolled into
  // view first or the click misses it.
  const QRect rect = view->visualRect(index);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

// A click on the header of the column labelled `label`.
inline bool tabsClickHeader(QHeaderView* header, const QString& label) {
  // The label must match exactly, and the first matching section wins. False means no match or no
  // model; true means only that the click was sent.
  QAbstractItemModel* model = header->model();
  for (int section = 0; model && section < header->count(); ++section) {
    if (model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString() != label) continue;
    // The section position already allows for horizontal scrolling: a section at 120 that is 80
    // wide is clicked at x = 160, away from the edges where a drag would resize it.
    const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    return true;
  }
  return false;
}

}  // namespace tavoro::test
