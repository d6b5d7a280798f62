// The invoices in the real bundle, signed in as an admin of store 5 with the "billings" module at
// 1366 × 768: the sidebar entry asks for page 1 newest invoice date first with an empty "filters";
// a search typed in the table leaves once, about 800 ms after the last key, and Enter at once;
// "Create Invoice" → a customer from the invoice customer search → a line through the editor →
// "Create & Issue" posts the exact body and page 1 is asked again. A row opens the invoice's page
// at once, which then reads the invoice and its payments; a payment posts its exact body and the
// payments are read again; "Cancel Invoice" → "Proceed" posts {} and the list's row follows with no
// search. At 390 × 844 a card opens the invoice's page (its popup menu, the payment form as a
// page), two filters in one apply of the sheet are one request with both, and the create page
// opens from the floating button. Screenshots.
#include "e2e_dashboard_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// A bare "/admin/5/billings" creates an invoice, while the search has its own path below it. The
// payments path is used with both GET and POST, and the test counts the two methods separately.
constexpr const char* kE2eInvSearch = "/admin/5/billings/search";
constexpr const char* kE2eInvCreate = "/admin/5/billings";
constexpr const char* kE2eInvCustomers = "/admin/5/billings/customers/search";
constexpr const char* kE2eInvInvoice31 = "/admin/5/billings/31";
constexpr const char* kE2eInvPayments31 = "/admin/5/billings/31/payments";
constexpr const char* kE2eInvCancel31 = "/admin/5/billings/31/cancel";
const Json kE2eInvModules = Json::array({"pos", "orders", "customers", "billings"});

// Amounts are written as text with two decimals, and the balance is worked out here: a total of
// 1250 with 500 paid gives "750.00", and with 800 paid "450.00". QString::number() ignores the
// system locale, so the decimal mark is a dot on any machine.
Json e2eInvoice(int id, const char* number, const char* customer, double total, double paid, const char* status,
                const char* payment) {
  // A null number becomes a JSON null, as for the draft in the list. The test before the
  // conversion is needed because building a string from a null pointer is undefined.
  return Json{{"id", id},
              {"invoice_number", number ? Json(number) : Json()},
              {"invoice_date", "2026-12-01"},
              {"due_date", "2026-12-31"},
              {"customer_id", 8},
              {"customer", Json{{"id", 8}, {"name", customer}}},
              {"subtotal", QString::number(total, 'f', 2).toStdString()},
              {"total", QString::number(total, 'f', 2).toStdString()},
              {"paid", QString::number(paid, 'f', 2).toStdString()},
              {"balance", QString::number(total - paid, 'f', 2).toStdString()},
              {"status", status},
              {"payment_status", payment},
              {"items", Json::array()}};
}

Json e2eInvoicesPage() {
  // Invoice 31 has to stay first: the test opens row 0 and then expects requests on the paths of
  // invoice 31. The second row covers a draft that has no number yet.
  const Json rows = Json::array({e2eInvoice(31, "INV-2026-000031", "Liza Cruz", 1250, 500, "Issued", "Partially Paid"),
                                 e2eInvoice(30, nullptr, "Ben Castillo", 420, 0, "Draft", "Unpaid")});
  return envelope(Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

// Builds the complete expected body as text, so the order of the keys counts as well as their
// values. The keyword is put in without escaping, so it must not contain quotes or backslashes.
std::string e2eInvFirstPage(const char* keyword = "") {
  return R"({"keyword":")" + std::string(keyword) +
         R"(","page":1,"limit":20,"sort_by":"invoice_date","order_by":"DESC","filters":{}})";
}

std::string e2eInvBody(const Json& request) { return request["body"].dump(); }

}  // namespace

// One scenario runs through the whole feature on one app and one growing request log. Unlike the
// replies set at the start, those for the payment and the cancel are registered in the middle of
// the scenario, just before the step that needs them.
class TstE2eInvoices : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, kE2eInvModules);
    routeDashboard(*_backend);
    // This reply does not depend on the keyword or the filters and is not replaced later, so
    // searches are checked by their bodies. It also keeps invoice 31 as "Issued" for good: when
    // the list shows "Cancelled" after the cancel, that cannot have come from a search.
    _backend->route("POST", kE2eInvSearch, 200, e2eInvoicesPage());
    _backend->route("POST", kE2eInvCustomers, 200,
                    envelope(Json{{"data", Json::array({Json{{"id", 8}, {"name", "Liza Cruz"}, {"email", "liza@example.com"}},
                                                        Json{{"id", 9}, {"name", "Ben Castillo"}}})}}));
    // Still answers "Issued" with 750.00 open after the payment and the cancel, so the phone part
    // reads invoice 31 in its first state again.
    _backend->route("GET", kE2eInvInvoice31, 200,
                    envelope(Json{{"billing", e2eInvoice(31, "INV-2026-000031", "Liza Cruz", 1250, 500, "Issued",
                                                         "Partially Paid")}}));
    // The single allocation of 500.00 matches the paid amount in the invoice replies above, which
    // leaves 750.00 to pay.
    _backend->route("GET", kE2eInvPayments31, 200,
                    envelope(Json{{"allocations", Json::array({Json{{"id", 7}, {"amount", "500.00"},
                                                                    {"payment", Json{{"payment_method", "GCash"},
                                                                                     {"reference_number", "GC-31"},
                                                                                     {"paid_at", "2026-12-02T03:00:00Z"}}}}})}}));
    // The total of 27 agrees with the line the test enters: 3 × 10 - 5 + 2.
    _backend->route("POST", kE2eInvCreate, 201,
                    Json{{"message", "Invoice issued successfully."},
                         {"data", Json{{"billing", e2eInvoice(32, "INV-2026-000032", "Liza Cruz", 27, 0, "Issued",
                                                              "Unpaid")}}}});
  }

  void listSearchCreateAndPhone() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("invoices"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The sidebar entry: page 1, newest invoice date first, "filters" sent empty.
    QVERIFY2(app.wait("sidebar_item:/pos/billings"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/billings"));
    QVERIFY2(app.wait("billings_desktop_view"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvSearch).size(), 1, 10000);
    QCOMPARE(e2eInvBody(_backend->requestsTo("POST", kE2eInvSearch).first()), e2eInvFirstPage());
    // The request is logged before its reply has been drawn, so the rows need a wait of their own.
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("datatable_body", 0).isEmpty(), 10000);
    const QStringList first = app.rowTexts("datatable_body", 0);
    QVERIFY2(first.join(u'|').contains(QStringLiteral("INV-2026-000031")), qPrintable(first.join(u'|')));
    QVERIFY2(first.join(u'|').contains(QStringLiteral("Liza Cruz")), qPrintable(first.join(u'|')));
    QTest::qWait(500);
    // Half a second after the rows appear, the count must still be 1, which rules out a second
    // load while the page settles.
    QCOMPARE(_backend->requestsTo("POST", kE2eInvSearch).size(), 1);
    app.grab(E2eServers::shots() + QStringLiteral("/invoices-1-list.png"));

    // A typed search: nothing at 500 ms after the last key, one request with the trimmed text by
    // about 800 ms.
    QVERIFY(app.type("datatable_search", QStringLiteral(" INV-31 ")));
    QTest::qWait(500);
    // At 500 ms the search pause is still running, so a request by now would mean that typing is
    // not held back.
    QCOMPARE(_backend->requestsTo("POST", kE2eInvSearch).size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvSearch).size(), 2, 5000);
    // The text was typed with a space on each side, and the body must carry it without them.
    QCOMPARE(e2eInvBody(_backend->requestsTo("POST", kE2eInvSearch).last()), e2eInvFirstPage("INV-31"));
    // Emptied and Enter: at once, and nothing more when the wait would have ended.
    QVERIFY(app.keys("Ctrl+A", "datatable_search").value("ok", false));
    QVERIFY(app.keys("Backspace", "datatable_search").value("ok", false));
    QVERIFY(app.keys("Return", "datatable_search").value("ok", false));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvSearch).size(), 3, 2000);
    QCOMPARE(e2eInvBody(_backend->requestsTo("POST", kE2eInvSearch).last()), e2eInvFirstPage());
    // Longer than the search pause. If Enter left the pending search running, it would fire in
    // this time and make the count 4.
    QTest::qWait(1000);
    QCOMPARE(_backend->requestsTo("POST", kE2eInvSearch).size(), 3);

    // "Create Invoice": the customer from the invoice customer search, one line, "Create & Issue".
    QVERIFY(app.click("billings_create_button"));
    QVERIFY2(app.wait("create_billing_screen"), app.names().dump().c_str());
    QCOMPARE(app.textWithin("create_billing_screen", "form_submit"), QStringLiteral("Create & Issue"));
    QVERIFY2(app.clickWithin("billing_customer_field", "search_select_box"), app.lastError());
    // The first customer request is expected on opening the box, with an empty keyword, so there
    // is a list to choose from before anything is typed.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvCustomers).size(), 1, 5000);
    QCOMPARE(e2eInvBody(_backend->requestsTo("POST", kE2eInvCustomers).first()),
             std::string(R"({"keyword":"","page":1,"limit":25})"));
    QVERIFY2(app.wait("search_select_list"), app.names().dump().c_str());
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/invoices-2-customer.png"));
    // Row 0 is the customer with id 8 in the fake reply, and that id is expected in the body of
    // the new invoice.
    QVERIFY2(app.clickItem("search_select_list", "search_select_row_0"), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("search_select_list"), 5000);

    QVERIFY(app.click("billing_add_line_button"));
    QVERIFY2(app.wait("billing_line_editor"), app.names().dump().c_str());
    QVERIFY(app.type("billing_line_description", QStringLiteral("Consulting fee")));
    QVERIFY(app.type("billing_line_price", QStringLiteral("10")));
    // The quantity is selected first so that the 3 replaces what the field holds. The other fields
    // are typed into directly.
    QVERIFY(app.keys("Ctrl+A", "billing_line_quantity").value("ok", false));
    QVERIFY(app.type("billing_line_quantity", QStringLiteral("3")));
    QVERIFY(app.type("billing_line_discount", QStringLiteral("5")));
    QVERIFY(app.type("billing_line_tax", QStringLiteral("2")));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/invoices-3-line-editor.png"));
    // The editor and the page behind it both have a button named form_submit, so the click has to
    // say which one it means.
    QVERIFY(app.clickWithin("billing_line_editor", "form_submit"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("billing_line_editor"), 5000);
    QVERIFY2(app.wait("billing_line_row_0"), app.names().dump().c_str());
    // Discount and tax are amounts, not percentages: 3 × 10 = 30, less 5 is 25, plus 2 is 27. Read
    // as percentages, the same figures would give another total.
    QCOMPARE(app.text("billing_total"), QStringLiteral("₱ 27.00"));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/invoices-4-create.png"));

    // The test leaves the invoice date alone, so the body must carry today's local date, written
    // as yyyy-MM-dd.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QVERIFY(app.clickWithin("create_billing_screen", "form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvCreate).size(), 1, 5000);
    // The customer id is sent as text, while price, quantity, discount and tax are sent as numbers
    // with a decimal part. "issue" is true because of "Create & Issue". There is no due date key,
    // since none was entered, and an added key or a changed order fails the comparison.
    QCOMPARE(e2eInvBody(_backend->requestsTo("POST", kE2eInvCreate).first()),
             R"({"customer_id":"8","invoice_date":")" + today.toStdString() +
                 R"(","issue":true,"items":[{"description":"Consulting fee","unit_price":10.0,"quantity":3.0,)"
                 R"("discount":5.0,"tax":2.0}]})");
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("create_billing_screen"), 5000);
    // The fourth search in the log: the opening one, "INV-31", the emptied field, and now the
    // reload after creating.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvSearch).size(), 4, 10000);
    QCOMPARE(e2eInvBody(_backend->requestsTo("POST", kE2eInvSearch).last()), e2eInvFirstPage());

    // A row opens the invoice at once (the row's own data), then reads it and its payments.
    QTest::qWait(400);
    // Kept until the end of the cancel step, where the same count shows that opening, paying,
    // cancelling and going back caused no search of the list.
    const qsizetype listSearches = _backend->requestsTo("POST", kE2eInvSearch).size();
    QVERIFY2(app.clickItem("datatable_body", "datatable_row_0"), app.lastError());
    QVERIFY2(app.wait("billing_details_screen"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("Liza Cruz")));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eInvPayments31).size(), 1, 10000);
    // Compared without a wait, so the invoice must have been asked for no later than its payments,
    // which the line above waited for.
    QCOMPARE(_backend->requestsTo("GET", kE2eInvInvoice31).size(), 1);
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/invoices-5-details.png"));

    // Payments: ₱300 in cash against the balance, the exact body, then the payments again.
    QVERIFY(app.clickWithin("billing_details_tabs", "tab_1"));
    QVERIFY2(app.wait("billing_add_payment_toolbar_button"), app.names().dump().c_str());
    // The reply raises the paid amount from 500 to 800, so the balance goes from 750.00 to 450.00.
    // The list is checked for that figure after the cancel.
    _backend->route("POST", kE2eInvPayments31, 201,
                    Json{{"message", "Payment recorded successfully."},
                         {"data", Json{{"billing", e2eInvoice(31, "INV-2026-000031", "Liza Cruz", 1250, 800, "Issued",
                                                              "Partially Paid")}}}});
    QVERIFY(app.click("billing_add_payment_toolbar_button"));
    QVERIFY2(app.wait("record_payment_dialog"), app.names().dump().c_str());
    // The field is filled in with the open balance, 1250 - 500. Waiting for it first keeps a late
    // default from overwriting the 300 typed next.
    QTRY_COMPARE_WITH_TIMEOUT(app.text("payment_amount_field"), QStringLiteral("750.00"), 5000);
    QVERIFY(app.keys("Ctrl+A", "payment_amount_field").value("ok", false));
    QVERIFY(app.type("payment_amount_field", QStringLiteral("300")));
    QTest::qWait(300);
    QVERIFY(app.clickWithin("record_payment_dialog", "form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvPayments31).size(), 1, 5000);
    // "Cash" is in the body although the test picks no method, so it has to be the form's default.
    // A reference left empty is not sent.
    QCOMPARE(QString::fromStdString(e2eInvBody(_backend->requestsTo("POST", kE2eInvPayments31).first())),
             QStringLiteral(R"({"amount":300.0,"payment_method":"Cash"})"));
    // The first read came with opening the page. The POST goes to the same path but is counted
    // apart, so 2 means one new read after the payment.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eInvPayments31).size(), 2, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("record_payment_dialog"), 5000);

    // "Cancel Invoice" → "Proceed": one POST {}, and the list's row follows without a search.
    _backend->route("POST", kE2eInvCancel31, 200,
                    Json{{"message", "Invoice cancelled successfully."},
                         {"data", Json{{"billing", e2eInvoice(31, "INV-2026-000031", "Liza Cruz", 1250, 800, "Cancelled",
                                                              "Partially Paid")}}}});
    QVERIFY(app.clickWithin("billing_details_actions", "action_dropdown_icon"));
    QVERIFY2(app.wait("action_menu_item_cancel"), app.names().dump().c_str());
    QVERIFY(app.click("action_menu_item_cancel"));
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("Cancel this invoice? It will stop accepting payments.")));
    QVERIFY(app.clickWithin("warning_dialog", "form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvCancel31).size(), 1, 5000);
    QCOMPARE(e2eInvBody(_backend->requestsTo("POST", kE2eInvCancel31).first()), std::string("{}"));
    // The open page must take the new status from the cancel's reply: once the invoice is
    // cancelled, it no longer offers a payment.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("billing_add_payment_toolbar_button"), 5000);
    QVERIFY(app.click("billing_details_back"));
    QVERIFY2(app.wait("billings_desktop_view"), app.names().dump().c_str());
    // contains() on a list of strings compares whole cells, so a cell must read exactly
    // "Cancelled".
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("datatable_body", 0).contains(QStringLiteral("Cancelled")), 5000);
    // The balance after the payment, 1250 - 800. It shows that the list row took over the amounts
    // as well as the status.
    QVERIFY2(app.rowTexts("datatable_body", 0).contains(QStringLiteral("₱ 450.00")),
             qPrintable(app.rowTexts("datatable_body", 0).join(u'|')));
    QTest::qWait(600);
    QCOMPARE(_backend->requestsTo("POST", kE2eInvSearch).size(), listSearches);

    // On a phone: the cards; one opens the invoice's page at once, then reads it.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("billings_list"), app.names().dump().c_str());
    // Four searches came before the resize, so the phone list must add at least one. Only a lower
    // bound is set here, and later steps take a fresh count.
    QTRY_VERIFY_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvSearch).size() >= 5, 10000);
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/invoices-5-phone-cards.png"));
    // The desktop part has already read these payments, so the phone's read is measured as one
    // more than this.
    const qsizetype paymentReads = _backend->requestsTo("GET", kE2eInvPayments31).size();
    // Cards are named by the invoice's id, while table rows are named by position.
    QVERIFY2(app.clickItem("billings_list", "billing_card_31"), app.lastError());
    QVERIFY2(app.wait("billing_details_screen"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("INV-2026-000031")));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eInvPayments31).size(), paymentReads + 1, 10000);
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/invoices-6-phone-details.png"));
    // The phone's menu is a popup of the labels.
    QVERIFY(app.click("billing_details_actions_compact"));
    QVERIFY2(app.wait("billing_details_actions_menu"), app.names().dump().c_str());
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/invoices-7-phone-menu.png"));
    QVERIFY(app.keys("Escape", "billing_details_actions_menu").value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("billing_details_actions_menu"), 5000);
    // Payments: "Add Payment" opens the form as a page.
    QVERIFY(app.clickWithin("billing_details_tabs", "tab_1"));
    QVERIFY2(app.wait("add_payment_button"), app.names().dump().c_str());
    QVERIFY(app.click("add_payment_button"));
    // The name is the same as on the desktop, although the form fills the page here.
    QVERIFY2(app.wait("record_payment_dialog"), app.names().dump().c_str());
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/invoices-8-phone-payment.png"));
    // Leaves the form without submitting, so no second payment is posted.
    QVERIFY(app.keys("Escape").value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("record_payment_dialog"), 5000);
    QVERIFY(app.go("/pos/billings"));
    QVERIFY2(app.wait("billings_list"), app.names().dump().c_str());
    QTest::qWait(400);

    // The filter sheet: "Issued" and "Overdue" in one apply are one reload with both.
    QVERIFY(app.tap("billings_filter_button"));
    QVERIFY2(app.wait("filter_sheet"), app.names().dump().c_str());
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/invoices-9-phone-filters.png"));
    // Read with the sheet open and before a chip is touched. A chip that searched on its own would
    // push the total past the one request allowed.
    const qsizetype searches = _backend->requestsTo("POST", kE2eInvSearch).size();
    QVERIFY(app.click("filter_chip_status_1"));
    QVERIFY(app.click("filter_chip_payment_status_3"));
    QVERIFY(app.click("filter_apply"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eInvSearch).size(), searches + 1, 5000);
    // The chips are named by position, and this body shows which values they stand for: status
    // chip 1 is "Issued" and payment status chip 3 is "Overdue". Reordering the chips would change
    // what the test selects.
    QCOMPARE(e2eInvBody(_backend->requestsTo("POST", kE2eInvSearch).last()),
             std::string(R"({"keyword":"","page":1,"limit":20,"sort_by":"invoice_date","order_by":"DESC",)"
                         R"("filters":{"status":"Issued","payment_status":"Overdue"}})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("filter_sheet"), 5000);
    // Leaves time for a late second search, which the wait above would miss because it ends at the
    // first match.
    QTest::qWait(600);
    QCOMPARE(_backend->requestsTo("POST", kE2eInvSearch).size(), searches + 1);

    // The create page from the floating button.
    QVERIFY(app.click("billings_create_fab"));
    QVERIFY2(app.wait("create_billing_screen"), app.names().dump().c_str());
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/invoices-10-phone-create.png"));
    // Quitting with the create page still open must also end with exit code 0.
    QCOMPARE(app.quit(), 0);
  }

 private:
  // Outlives the app, which is local to the scenario, so the backend can answer until the app has
  // gone.
  E2eServers _servers;
  // Points into _servers and is not deleted here; it is set once the servers have started.
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eInvoices)
#include "tst_e2e_invoices.moc"
