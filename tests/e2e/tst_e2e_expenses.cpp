// The expenses list in the real bundle, signed in as an admin of store 1 with the "expenses"
// module at 1366 × 768: opened from the sidebar it searches this month of the company (+08:00);
// "New Expense" with "Rent" and 1500 posts the exact body in key order and loads page 1 again; a
// row opens the quick view, which reads the expense; a new label sends one PATCH {"title"}; closing
// the panel reloads the list. At 390 × 844 a card opens the page, which reads the expense, and
// back without a change does not reload. Screenshots.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eExpensesSearch = "/admin/1/expenses/search";
constexpr const char* kE2eExpensesCreate = "/admin/1/expenses";
constexpr const char* kE2eExpensePath = "/admin/1/expenses/31";

Json e2eExpense(const char* title) {
  return Json{{"id", 31},          {"title", title},
              {"category", "Utilities"}, {"amount", 820},
              {"expense_date", "2025-01-03T02:00:00Z"}, {"payment_method", "Cash"},
              {"status", "Paid"},  {"is_recurring", false}};
}

Json e2eExpensesPage(const Json& rows) {
  return envelope(Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

std::string e2eFirstPageBody(const QDate& today) {
  const QDate first(today.year(), today.month(), 1);
  const QDate last(today.year(), today.month(), today.daysInMonth());
  return R"({"keyword":"","page":1,"limit":20,"sort_by":"expense_date","order_by":"DESC","filters":{"start_date":")" +
         first.toString(Qt::ISODate).toStdString() + R"(","end_date":")" + last.toString(Qt::ISODate).toStdString() +
         R"("}})";
}

}  // namespace

class TstE2eExpenses : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
    _backend->route("GET", "/admin/stores/1/modules", 200,
                    envelope(Json{{"package_modules", Json::array({"pos", "orders", "products", "expenses"})}}));
    _backend->route("POST", kE2eExpensesSearch, 200, e2eExpensesPage(Json::array({e2eExpense("Water bill")})));
    _backend->route("GET", kE2eExpensePath, 200, envelope(Json{{"expense", e2eExpense("Water bill")}}));
    _backend->route("PATCH", kE2eExpensePath, 200,
                    Json{{"message", "Expense updated"}, {"data", Json{{"expense", e2eExpense("Water and power")}}}});
  }

  void listCreateAndQuickView() {
    const QDate today = e2eCompanyToday();
    const std::string todayText = today.toString(Qt::ISODate).toStdString();
    _backend->route("POST", kE2eExpensesCreate, 200,
                    Json{{"message", "Expense created"},
                         {"data", Json{{"expense", Json{{"id", 40}, {"title", "Rent"}, {"amount", 1500},
                                                         {"expense_date", todayText}}}}}});
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("expenses"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The sidebar entry: one search of the company's month, newest first.
    QVERIFY2(app.wait("sidebar_item:/pos/expenses"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/expenses"));
    QVERIFY2(app.wait("expenses_table"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eExpensesSearch).size(), 1, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eExpensesSearch).first()["body"].dump(), e2eFirstPageBody(today));
    QVERIFY2(app.wait("datatable_body"), app.names().dump().c_str());
    QTest::qWait(600);
    QCOMPARE(_backend->requestsTo("POST", kE2eExpensesSearch).size(), 1);
    app.grab(E2eServers::shots() + QStringLiteral("/expenses-1-list.png"));

    // "New Expense": Rent, 1500, "Create Expense" — the body in key order, then page 1 again.
    QVERIFY(app.click("expenses_create_button"));
    QVERIFY2(app.wait("create_expense_dialog"), app.names().dump().c_str());
    QVERIFY2(app.clickWithin("expense_category_field", "search_select_box"), app.lastError());
    QVERIFY2(app.wait("search_select_list"), app.names().dump().c_str());
    QVERIFY2(app.clickItem("search_select_list", "search_select_row_0"), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("search_select_list"), 5000);
    QVERIFY(app.type("expense_amount_field", QStringLiteral("1500")));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/expenses-2-new-expense.png"));
    QCOMPARE(app.text("form_submit"), QStringLiteral("Create Expense"));
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eExpensesCreate).size(), 1, 5000);
    const QString label = QStringLiteral("Rent - ") + QLocale(QLocale::English).toString(today, QStringLiteral("MMM d, yyyy"));
    QCOMPARE(_backend->requestsTo("POST", kE2eExpensesCreate).first()["body"].dump(),
             R"({"title":")" + label.toStdString() + R"(","amount":1500,"category":"Rent","expense_date":")" + todayText +
                 R"(","payment_method":"Cash","status":"Paid","is_recurring":false})");
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eExpensesSearch).size(), 2, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eExpensesSearch).last()["body"].dump(), e2eFirstPageBody(today));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("create_expense_dialog"), 5000);

    // A row opens the quick view, which reads the expense.
    QTest::qWait(400);
    QVERIFY(app.clickAt("datatable_body", 150, 24));
    QVERIFY2(app.wait("expense_details_sidebar"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eExpensePath).size(), 1, 10000);
    QVERIFY2(app.wait("expense_details_label"), app.names().dump().c_str());
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/expenses-3-quick-view.png"));

    // A new label: one PATCH with the one key.
    QVERIFY2(app.clickWithin("expense_details_label", "edit_in_place_value_tap"), app.lastError());
    QVERIFY2(app.wait("edit_in_place_popover_input"), app.names().dump().c_str());
    QVERIFY(app.keys("Ctrl+A", "edit_in_place_popover_input").value("ok", false));
    QVERIFY(app.type("edit_in_place_popover_input", QStringLiteral("Water and power")));
    QVERIFY(app.click("edit_in_place_popover_save"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eExpensePath).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("PATCH", kE2eExpensePath).first()["body"].dump(),
             std::string(R"({"title":"Water and power"})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("edit_in_place_popover_input"), 5000);
    QVERIFY(app.waitForText(QStringLiteral("Water and power")));
    app.grab(E2eServers::shots() + QStringLiteral("/expenses-4-renamed.png"));

    // Closing the panel reloads the list.
    QVERIFY(app.click("quick_view_close"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("expense_details_sidebar"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eExpensesSearch).size(), 3, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eExpensesSearch).last()["body"].dump(), e2eFirstPageBody(today));

    // On a phone a row opens the page, which reads the expense; back without a change keeps the
    // list as it is.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("catalog_list"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eExpensesSearch).size(), 4, 10000);
    QTest::qWait(400);
    QVERIFY2(app.clickItem("catalog_list", "list_row_0"), app.lastError());
    QVERIFY2(app.wait("expense_details_screen"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eExpensePath).size(), 2, 10000);
    QVERIFY(app.waitForText(QStringLiteral("Water bill")));
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/expenses-5-phone-page.png"));
    QVERIFY(app.click("expense_details_back"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("expense_details_screen"), 5000);
    QTest::qWait(600);
    QCOMPARE(_backend->requestsTo("POST", kE2eExpensesSearch).size(), 4);
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eExpenses)
#include "tst_e2e_expenses.moc"
