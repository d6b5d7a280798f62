// The order page in the real bundle, an admin of store 5 with invoices ("billings"). At 1366 × 768:
// a row of the orders table opens order 42 (its read, then its payments, nothing else); on
// Payments, 10 % off for a senior and ₱500 by GCash with its reference, each one POST with the
// exact body and the payments read again; print sends one copy to the network printer; "Mark as
// Paid" → "Proceed" POSTs {} and reads the payments again; back on the list the row reads "Paid"
// without a new search; "Create Invoice" POSTs {"issue": true} and opens the invoice's page, which
// reads the invoice by its id, then its payments. At 390 × 844 the compact Details tab and a new
// customer picked in the customer sheet (one PATCH). Then both tabs, both forms and one payment at
// both sizes, light and dark ("order-details-looks-*.png").
#include "e2e_dashboard_replies.h"
#include "e2e_order_details_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "fake_escpos_printer.h"
#include "test_registry.h"

#include <QSettings>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eDetailsSearch = "/admin/5/orders/search";
constexpr const char* kE2eDetailsDiscount = "/admin/5/orders/42/discount";
constexpr const char* kE2eDetailsMarkPaid = "/admin/5/orders/42/mark-as-paid";
constexpr const char* kE2eDetailsBilling = "/admin/5/orders/42/billing";
constexpr const char* kE2eDetailsInvoice88 = "/admin/5/billings/88";
constexpr const char* kE2eDetailsInvoice88Payments = "/admin/5/billings/88/payments";
constexpr const char* kE2eDetailsCustomer = "/admin/5/orders/42/customer";
constexpr const char* kE2eDetailsCustomerSearch = "/admin/5/orders/customers/search";
constexpr const char* kE2eDetailsReceiptSetting = "/admin/settings/receipt-setting";

// Today's list: order 42 between two paid sales.
Json e2eDetailsListOrder(int id, const char* status, double total) {
  Json order = e2eOrder42(status, total, status == std::string("Paid") ? total : 0);
  order["id"] = id;
  order["reference"] = "SO-" + std::to_string(id);
  return order;
}

Json e2eDetailsListPage() {
  const Json rows = Json::array(
      {e2eDetailsListOrder(43, "Paid", 365), e2eOrder42Unpaid(), e2eDetailsListOrder(41, "Paid", 89.75)});
  return envelope(Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

QString e2eDetailsBody(const Json& request) { return QString::fromStdString(request["body"].dump()); }

}  // namespace

class TstE2eOrderDetails : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, kModules);
    routeDashboard(*_backend);
    _backend->route("POST", kE2eDetailsSearch, 200, e2eDetailsListPage());
  }

  void desktopActionsFormsAndList() {
    test::FakeEscPosPrinter printer;
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("order-details"));
    const QByteArray failed = enterAs(app);
    QVERIFY2(failed.isEmpty(), failed.constData());
    _backend->route("GET", kE2eDetailsReceiptSetting, 200,
                    envelope(Json{{"receipt_setting", Json{{"paper_size", "80mm"}, {"connection_type", "Network"},
                                                          {"printer_ip", "127.0.0.1"}, {"printer_port", printer.port()},
                                                          {"print_copies", 1}, {"show_logo", false}}}}));
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The list, then a row of order 42: its read and its payments, in that order, and nothing else.
    QVERIFY2(app.wait("sidebar_item:/pos/orders"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/orders"));
    QVERIFY2(app.wait("orders_table"), app.names().dump().c_str());
    int row = -1;
    QTRY_VERIFY_WITH_TIMEOUT((row = tableRowOf(app, "SO-42")) >= 0, 10000);
    QTest::qWait(500);
    const qsizetype searchesBefore = _backend->requestsTo("POST", kE2eDetailsSearch).size();
    const qsizetype before = _backend->requests().size();
    QVERIFY2(app.clickItem("datatable_body", qPrintable(QStringLiteral("datatable_row_%1").arg(row))), app.lastError());
    QVERIFY2(app.wait("order_details_screen"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(requestsSince(before).size(), 2, 10000);
    QTest::qWait(500);
    QCOMPARE(requestsSince(before), QStringList({"GET /admin/5/orders/42", "GET /admin/5/orders/42/payments"}));
    QCOMPARE(app.textWithin("order_details_title", "app_bar_title_text"), QStringLiteral("SO-42"));
    QVERIFY2(app.wait("order_action_mark_paid"), app.names().dump().c_str());
    QVERIFY(app.isVisible("order_action_create_invoice"));
    QVERIFY(app.isVisible("order_action_void"));

    // Payments: 10 % off for a senior citizen.
    QVERIFY(app.clickWithin("order_details_tabs", "tab_1"));
    QVERIFY2(app.wait("order_discount_toolbar_button"), app.names().dump().c_str());
    QCOMPARE(app.text("order_discount_toolbar_button"), QStringLiteral("Add Discount"));
    _backend->route("POST", kE2eDetailsDiscount, 200, e2eOrderReply(e2eOrder42Discounted(), "Discount applied"));
    QVERIFY(app.click("order_discount_toolbar_button"));
    QVERIFY2(app.wait("apply_discount_dialog"), app.names().dump().c_str());
    QVERIFY(app.type("discount_value_field", QStringLiteral("10")));
    QVERIFY2(pick(app, "discount_reason_field", "Senior citizen"), app.lastError());
    QCOMPARE(app.text("discount_preview_discount_amount"), QString(QChar(0x2212)) + QStringLiteral(" ₱ 128.05"));
    QCOMPARE(app.text("discount_preview_new_total_amount"), QStringLiteral("₱ 1,152.45"));
    qsizetype paymentReads = _backend->requestsTo("GET", kE2eOrder42Payments).size();
    QVERIFY(app.clickWithin("apply_discount_dialog", "form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eDetailsDiscount).size(), 1, 5000);
    QCOMPARE(e2eDetailsBody(_backend->requestsTo("POST", kE2eDetailsDiscount).first()),
             QStringLiteral(R"({"discount_type":"Percentage","value":10.0,"discount_source":"Senior"})"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eOrder42Payments).size(), paymentReads + 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("apply_discount_dialog"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(app.text("order_discount_toolbar_button"), QStringLiteral("Edit Discount"), 5000);
    QCOMPARE(app.text("order_payments_balance_due"), QStringLiteral("₱ 1,152.45"));

    // ₱500 by GCash, which asks for a reference; the payment shows as the table's row.
    _backend->route("POST", kE2eOrder42Payments, 201, e2eOrderReply(e2eOrder42PartlyPaid(), "Payment recorded"));
    _backend->route("GET", kE2eOrder42Payments, 200, e2eOrder42PaymentsReply(Json::array({e2eOrder42Deposit()})));
    const qsizetype settingsReads = _backend->requestsTo("GET", "/admin/5/counter/settings").size();
    QVERIFY(app.click("add_payment_toolbar_button"));
    QVERIFY2(app.wait("record_payment_dialog"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", "/admin/5/counter/settings").size(), settingsReads + 1, 5000);
    QCOMPARE(app.text("payment_amount_field"), QStringLiteral("1152.45"));
    QVERIFY(app.keys("Ctrl+A", "payment_amount_field").value("ok", false));
    QVERIFY(app.type("payment_amount_field", QStringLiteral("500")));
    QTest::qWait(300);
    QVERIFY2(pick(app, "payment_method_field", "GCash"), app.lastError());
    QVERIFY(app.type("payment_reference_field", QStringLiteral("GC-0042-7781")));
    QVERIFY(app.type("payment_notes_field", QStringLiteral("Deposit at pick-up")));
    paymentReads = _backend->requestsTo("GET", kE2eOrder42Payments).size();
    QVERIFY(app.clickWithin("record_payment_dialog", "form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eOrder42Payments).size(), 1, 5000);
    QCOMPARE(e2eDetailsBody(_backend->requestsTo("POST", kE2eOrder42Payments).first()),
             QStringLiteral(R"({"amount":500.0,"payment_method":"GCASH","reference_number":"GC-0042-7781",)"
                            R"("notes":"Deposit at pick-up"})"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eOrder42Payments).size(), paymentReads + 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("record_payment_dialog"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("datatable_body", 0).contains(QStringLiteral("₱ 500.00")), 5000);
    QVERIFY2(app.rowTexts("datatable_body", 0).join(QLatin1Char('|')).contains(QStringLiteral("GC-0042-7781")),
             qPrintable(app.rowTexts("datatable_body", 0).join(QLatin1Char('|'))));
    QCOMPARE(app.text("order_payments_balance_due"), QStringLiteral("₱ 652.45"));
    // A partly paid order takes no more discount.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("order_discount_toolbar_button"), 5000);

    // Print: the store's settings read, one copy at the network printer.
    QVERIFY(app.click("order_details_print"));
    QTRY_COMPARE_WITH_TIMEOUT(printer.closedConnections(), 1, 10000);
    QVERIFY(printer.connections().front().bytes.contains("SO-42"));
    QTest::qWait(500);
    QCOMPARE(printer.connections().size(), size_t(1));

    // Mark as Paid: the warning names the rest, "Proceed" POSTs {} and the payments come again.
    _backend->route("POST", kE2eDetailsMarkPaid, 200, e2eOrderReply(e2eOrder42Paid(), "Order marked as paid"));
    _backend->route("GET", kE2eOrder42Payments, 200,
                    e2eOrder42PaymentsReply(Json::array({e2eOrder42Deposit(), e2eOrder42Rest()})));
    paymentReads = _backend->requestsTo("GET", kE2eOrder42Payments).size();
    QVERIFY(app.click("order_action_mark_paid"));
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QVERIFY(app.waitForText(
        QStringLiteral("Record a payment of ₱ 652.45 for the remaining balance and mark this order as paid?")));
    QVERIFY(app.clickWithin("warning_dialog", "form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eDetailsMarkPaid).size(), 1, 5000);
    QCOMPARE(e2eDetailsBody(_backend->requestsTo("POST", kE2eDetailsMarkPaid).first()), QStringLiteral("{}"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eOrder42Payments).size(), paymentReads + 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("datatable_body", 1).isEmpty(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("order_action_mark_paid"), 5000);
    QVERIFY(!app.isVisible("add_payment_toolbar_button"));

    // Back on the list: the row says "Paid", and no search was sent for it.
    QVERIFY(app.click("order_details_back"));
    QVERIFY2(app.wait("orders_table"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(tableRowOf(app, "SO-42") >= 0, 5000);
    row = tableRowOf(app, "SO-42");
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("datatable_body", row).contains(QStringLiteral("Paid")), 5000);
    QTest::qWait(800);
    QCOMPARE(_backend->requestsTo("POST", kE2eDetailsSearch).size(), searchesBefore);

    // Opened again (the server's order is paid now), "Create Invoice" opens the new invoice.
    _backend->route("GET", kE2eOrder42, 200, e2eOrderReply(e2eOrder42Paid()));
    _backend->route("POST", kE2eDetailsBilling, 201,
                    Json{{"message", "Invoice created"}, {"data", Json{{"billing", Json{{"id", 88}}}}}});
    _backend->route("GET", kE2eDetailsInvoice88, 200,
                    envelope(Json{{"billing", Json{{"id", 88}, {"invoice_number", "INV-2026-000088"},
                                                   {"invoice_date", "2026-12-01"}, {"status", "Issued"},
                                                   {"total", "1280.50"}, {"paid", "1280.50"}, {"balance", "0.00"},
                                                   {"payment_status", "Paid"}}}}));
    _backend->route("GET", kE2eDetailsInvoice88Payments, 200, envelope(Json{{"allocations", Json::array()}}));
    QVERIFY2(app.clickItem("datatable_body", qPrintable(QStringLiteral("datatable_row_%1").arg(row))), app.lastError());
    QVERIFY2(app.wait("order_action_create_invoice"), app.names().dump().c_str());
    QVERIFY(app.click("order_action_create_invoice"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eDetailsBilling).size(), 1, 5000);
    QCOMPARE(e2eDetailsBody(_backend->requestsTo("POST", kE2eDetailsBilling).first()), QStringLiteral(R"({"issue":true})"));
    // The invoice page opened by id alone: it reads the invoice, then its payments.
    QVERIFY2(app.wait("billing_details_screen", 10000), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eDetailsInvoice88).size(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eDetailsInvoice88Payments).size(), 1, 10000);
    QVERIFY(app.waitForText(QStringLiteral("INV-2026-000088")));
    QCOMPARE(app.quit(), 0);
  }

  // The compact Details tab, and a change of customer through its sheet.
  void phoneDetailsAndCustomer() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("order-details-phone"));
    const QByteArray failed = enterAs(app);
    QVERIFY2(failed.isEmpty(), failed.constData());
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(openOrder42(app), app.names().dump().c_str());
    QVERIFY2(app.wait("order_details_compact"), app.names().dump().c_str());
    QVERIFY(!app.isVisible("order_details_breadcrumb"));
    QVERIFY(app.hasText(QStringLiteral("Items (3)")));
    QCOMPARE(app.rowTexts("order_items_list", 0).value(0), QStringLiteral("Brown Eggs (Dozen)"));
    // The actions are the page's own full-width buttons here.
    QVERIFY(app.isVisible("order_action_mark_paid"));
    QVERIFY(app.isVisible("order_action_void"));

    const Json liza{{"id", 8}, {"name", "Liza Cruz"}, {"email", "liza@example.com"}};
    _backend->route("PATCH", kE2eDetailsCustomer, 200,
                    e2eOrderReply(e2eOrder42("Unpaid", 1280.5, 0, 0, 0, liza), "Customer updated"));
    const qsizetype searches = _backend->requestsTo("POST", kE2eDetailsCustomerSearch).size();
    QVERIFY2(app.wait("order_customer_field"), app.names().dump().c_str());
    QVERIFY(app.tap("order_customer_field"));
    QVERIFY2(app.wait("search_picker_sheet"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eDetailsCustomerSearch).size(), searches + 1, 5000);
    QCOMPARE(e2eDetailsBody(_backend->requestsTo("POST", kE2eDetailsCustomerSearch).last()),
             QStringLiteral(R"({"keyword":"","page":1,"limit":20})"));
    QVERIFY2(app.clickItem("picker_list", "picker_row_1"), app.lastError());
    QVERIFY2(app.wait("picker_confirm"), app.names().dump().c_str());
    QVERIFY(app.click("picker_confirm"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eDetailsCustomer).size(), 1, 5000);
    QCOMPARE(e2eDetailsBody(_backend->requestsTo("PATCH", kE2eDetailsCustomer).first()),
             QStringLiteral(R"({"customer_id":"8"})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("search_picker_sheet"), 5000);
    QVERIFY(app.waitForText(QStringLiteral("Liza Cruz")));
    QTest::qWait(300);
    QCOMPARE(_backend->requestsTo("PATCH", kE2eDetailsCustomer).size(), 1);
    QCOMPARE(app.quit(), 0);
  }

  // Both tabs, both forms and one payment at 1366 × 768 and 390 × 844, light and dark (the
  // theme in the run's preferences before the start). The unpaid order with its discount shows
  // the forms; the partly paid one with two payments shows the payments.
  void looksInBothThemes_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void looksInBothThemes() {
    QFETCH(bool, dark);
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    const QString preferences = E2eServers::preferencesFile();
    QVERIFY2(!preferences.isEmpty(), "the app wrote no preferences");
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), dark);
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("order-details-looks"));
    const QByteArray failed = enterAs(app);
    QVERIFY2(failed.isEmpty(), failed.constData());
    const auto shot = [&app, &theme](const char* what, const char* size) {
      QTest::qWait(600);
      app.grab(E2eServers::shots() +
               QStringLiteral("/order-details-looks-%1-%2-%3.png").arg(QLatin1String(what), QLatin1String(size), theme));
    };
    for (const bool desktop : {true, false}) {
      const char* size = desktop ? "desktop" : "phone";
      QVERIFY2(desktop ? app.resize(1366, 768) : app.resize(390, 844), app.lastError());
      _backend->route("GET", kE2eOrder42, 200, e2eOrderReply(e2eOrder42Discounted()));
      _backend->route("GET", kE2eOrder42Payments, 200, e2eOrder42PaymentsReply(Json::array()));
      QVERIFY2(openOrder42(app), app.names().dump().c_str());
      QVERIFY2(app.wait(desktop ? "order_details_document" : "order_details_compact"), app.names().dump().c_str());
      shot("details", size);
      QVERIFY(app.clickWithin("order_details_tabs", "tab_1"));
      const char* discount = desktop ? "order_discount_toolbar_button" : "order_discount_button";
      QVERIFY2(app.wait(discount), app.names().dump().c_str());
      QVERIFY(app.click(discount));
      QVERIFY2(app.wait("apply_discount_dialog"), app.names().dump().c_str());
      shot("discount", size);
      QVERIFY2(closeForm(app, desktop), app.names().dump().c_str());
      QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("apply_discount_dialog"), 5000);
      QVERIFY(app.click(desktop ? "add_payment_toolbar_button" : "add_payment_button"));
      QVERIFY2(app.wait("record_payment_dialog"), app.names().dump().c_str());
      shot("add-payment", size);
      QVERIFY2(closeForm(app, desktop), app.names().dump().c_str());
      QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("record_payment_dialog"), 5000);

      _backend->route("GET", kE2eOrder42, 200, e2eOrderReply(e2eOrder42("Partially Paid", 1152.45, 650, 128.05, 10)));
      _backend->route("GET", kE2eOrder42Payments, 200,
                      e2eOrder42PaymentsReply(Json::array({e2eOrder42Deposit(), e2eOrder42Cash150()})));
      QVERIFY2(openOrder42(app), app.names().dump().c_str());
      QVERIFY(app.clickWithin("order_details_tabs", "tab_1"));
      if (desktop) {
        QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("datatable_body", 1).isEmpty(), 5000);
        shot("payments", size);
        QVERIFY2(app.clickItem("datatable_body", "datatable_row_0"), app.lastError());
        QVERIFY2(app.wait("order_payment_details_sidebar"), app.names().dump().c_str());
      } else {
        QVERIFY2(app.wait("order_payments_list"), app.names().dump().c_str());
        shot("payments", size);
        QVERIFY2(app.clickItem("order_payments_list", "order_payment_card_301"), app.lastError());
        QVERIFY2(app.wait("order_payment_details_screen"), app.names().dump().c_str());
      }
      shot("payment", size);
      QVERIFY(desktop ? app.keys("Escape").value("ok", false) : app.click("quick_view_details_back"));
      QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("order_payment_details_content"), 5000);
    }
    QCOMPARE(app.quit(), 0);
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), false);
  }

 private:
  QByteArray enterAs(RunningApp& app) {
    const QByteArray failed = signInAfreshToStoreFive(app, *_backend, "admin", kModules);
    // The sign-in's store answers set the counter settings anew: the payment methods again.
    routeE2eOrder42(*_backend);
    return failed;
  }

  // "/pos/orders/42?reference=SO-42" from the list, by the router, read until its payments came.
  bool openOrder42(RunningApp& app) {
    const qsizetype reads = _backend->requestsTo("GET", kE2eOrder42Payments).size();
    if (!app.go("/pos/orders") || !app.wait("orders_app_bar")) return false;
    if (!app.go("/pos/orders/42?reference=SO-42") || !app.wait("order_details_tabs")) return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (_backend->requestsTo("GET", kE2eOrder42Payments).size() > reads) {
        QTest::qWait(300);
        return true;
      }
      QTest::qWait(100);
    }
    return false;
  }

  // The desktop dialog's "Cancel", or the form page's back button.
  static bool closeForm(RunningApp& app, bool desktop) {
    return desktop ? app.click("dialog_secondary") : app.click("app_back_button");
  }

  // Opens the picker field's select and clicks the row showing `label`.
  static bool pick(RunningApp& app, const char* field, const char* label) {
    if (!app.clickWithin(field, "search_select_box") || !app.wait("search_select_list")) return false;
    if (!app.clickItem("search_select_list", label)) return false;
    for (int i = 0; i < 50 && app.isVisible("search_select_list"); ++i) QTest::qWait(100);
    return !app.isVisible("search_select_list");
  }

  // The "METHOD path" of every request after the first `from`.
  QStringList requestsSince(qsizetype from) {
    QStringList seen;
    const Json all = _backend->requests();
    for (qsizetype i = from; i < qsizetype(all.size()); ++i)
      seen << QString::fromStdString(all[i]["method"].get<std::string>() + " " + all[i]["path"].get<std::string>());
    return seen;
  }

  // The table row whose reference (the first word of its first cell) is `reference`, or -1.
  static int tableRowOf(RunningApp& app, const char* reference) {
    for (int row = 0;; ++row) {
      const QStringList texts = app.rowTexts("datatable_body", row);
      if (texts.isEmpty()) return -1;
      if (texts.first().section(QLatin1Char(' '), 0, 0) == QLatin1String(reference)) return row;
    }
  }

  inline static const Json kModules = Json::array({"pos", "orders", "products", "billings"});
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eOrderDetails)
#include "tst_e2e_order_details.moc"
