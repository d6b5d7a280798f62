// Checkout in the real bundle, signed in as Ana of store 1, with the server's active cart of two
// lines (product 1's variant twice, product 2's once, ₱10 each): at 1366 × 768 the counter's
// Checkout opens the sidebar, the exact amount and a confirmed "Place Order" post the sale once,
// the server cart goes, the receipt settings ask for an automatic print of two copies at the fake
// network printer, and the receipt dialog shows the order; at 800 × 900 checkout is the page
// "/pos/checkout", a customer created there and credit give a sale with "customer_id" and
// "is_credit", and the receipt sheet offers "Print"; widened, the open page keeps its entries and
// sends one order for two quick clicks; with the "warranties" module the desktop sale ends at the
// warranty registration, whose Register posts the records once; with serialised stock the
// serials picked on a checkout line and a line sold in a box reach the sale's "items".
#include "e2e_checkout_replies.h"
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "counter_fixtures.h"
#include "fake_escpos_printer.h"
#include "test_registry.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eCheckoutReceiptSetting = "/admin/settings/receipt-setting";

Json e2eCheckoutOrder(const char* reference, const Json& customer = nullptr) {
  Json order{{"id", 9001}, {"reference", reference}, {"status", "Completed"}, {"total", 30.0},
             {"created_at", "2024-03-10T08:00:00Z"}};
  if (!customer.is_null()) order["customer"] = customer;
  return envelope(Json{{"order", order}});
}

}  // namespace

class TstE2eCheckout : public QObject {
  Q_OBJECT

  // The counter's reads, with the active cart restored from the server.
  void routeCounter() {
    _backend->route("GET", "/admin/1/counter/settings", 200, test::counterSettingsReply());
    _backend->route("GET", "/admin/1/counter/categories", 200, test::counterCategoriesReply({}));
    _backend->route("GET", "/admin/1/counter/brands", 200, test::counterBrandsReply({}));
    _backend->route("POST", "/admin/1/counter/products/search", 200, test::counterProductPageReply(1, 1, 2));
    _backend->route("GET", "/admin/1/counter/carts", 200,
                    test::counterCartListReply(Json::array({test::counterCartSummaryJson("c1", "Active", 3, 17)})));
    const Json cart = test::counterCartJson("c1", {{.variantId = 101, .quantity = 2}, {.variantId = 201, .quantity = 1}},
                                            false, "Active", 17);
    _backend->route("GET", "/admin/1/counter/carts/c1", 200, test::counterCartReply(cart));
    _backend->route("PUT", "/admin/1/counter/carts/active", 200, test::counterCartReply(cart));
    _backend->route("DELETE", "/admin/1/counter/carts/active", 200, envelope(nullptr));
  }

  // Waits for the counter with the restored cart of three pieces.
  bool openCounterWithCart(RunningApp& app) {
    if (!app.go("/counter")) return false;
    for (int i = 0; i < 40; ++i) {
      if (_backend->requestsTo("GET", "/admin/1/counter/carts/c1").size() > 0) break;
      QTest::qWait(250);
    }
    QTest::qWait(500);
    return _backend->requestsTo("GET", "/admin/1/counter/carts/c1").size() > 0;
  }

 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
    routeCounter();
    QVERIFY(_capture.isValid());
    qputenv("TAVORO_PRINTING_CAPTURE", _capture.path().toUtf8());
  }

  void desktopSidebarSaleAutoPrints() {
    test::FakeEscPosPrinter printer;
    _backend->route("GET", kE2eCheckoutReceiptSetting, 200,
                    envelope(Json{{"receipt_setting", Json{{"paper_size", "80mm"}, {"connection_type", "Network"},
                                                          {"printer_ip", "127.0.0.1"}, {"printer_port", printer.port()},
                                                          {"print_copies", 2}, {"auto_print_on_sale", true},
                                                          {"show_logo", false}}}}));
    _backend->route("POST", "/admin/1/counter/orders", 201, e2eCheckoutOrder("ORD-9001"));

    RunningApp app(_servers.bundle->program(), E2eServers::socketName("checkout"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(openCounterWithCart(app), app.names().dump().c_str());
    QVERIFY2(app.wait("cart_checkout_button"), app.names().dump().c_str());
    QVERIFY(app.click("cart_checkout_button"));
    QVERIFY2(app.wait("checkout_screen_desktop"), app.names().dump().c_str());
    QVERIFY2(app.wait("exact_amount_button"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/checkout-1-sidebar.png"));
    QVERIFY(app.click("exact_amount_button"));
    QVERIFY(app.click("place_order_button"));
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("Are you sure you want to place this order?")));
    QVERIFY(app.click("form_submit"));

    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/1/counter/orders").size(), 1, 10000);
    const Json body = _backend->requestsTo("POST", "/admin/1/counter/orders").first()["body"];
    QCOMPARE(QString::fromStdString(body.dump()),
             QStringLiteral(R"({"payment_method":"Cash","amount_paid":30.0,)"
                            R"("items":[{"variant_id":101,"quantity":2},{"variant_id":201,"quantity":1}]})"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("DELETE", "/admin/1/counter/carts/active").size(), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!_backend->requestsTo("GET", kE2eCheckoutReceiptSetting).isEmpty(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(printer.closedConnections(), 2, 15000);
    QVERIFY(printer.connections().front().bytes.contains("ORD-9001"));
    // The dialog's title (painted) carries the reference; the screenshot shows it.
    QVERIFY2(app.wait("order_receipt_dialog"), app.names().dump().c_str());
    QVERIFY2(app.wait("dialog_title"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/checkout-2-receipt-dialog.png"));
    QTest::qWait(300);
    QCOMPARE(_backend->requestsTo("POST", "/admin/1/counter/orders").size(), 1);
    QCOMPARE(app.quit(), 0);
  }

  void phonePageCustomerAndCredit() {
    _backend->route("GET", kE2eCheckoutReceiptSetting, 200,
                    envelope(Json{{"receipt_setting", Json{{"paper_size", "80mm"}, {"auto_print_on_sale", false}}}}));
    _backend->route("POST", "/admin/1/counter/customers/search", 200,
                    envelope(Json{{"data", Json::array()}, {"total", 0}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                                  {"has_next_page", false}, {"has_previous_page", false}}));
    const Json mia{{"id", 77}, {"name", "Mia Cruz"}, {"email", "mia@shop.ph"}};
    _backend->route("POST", "/admin/1/counter/customers", 201, envelope(Json{{"customer", mia}}));
    _backend->route("POST", "/admin/1/counter/orders", 201, e2eCheckoutOrder("ORD-9002", mia));

    RunningApp app(_servers.bundle->program(), E2eServers::socketName("checkout"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(800, 900), app.lastError());
    QVERIFY2(openCounterWithCart(app), app.names().dump().c_str());
    QVERIFY2(app.wait("counter_cart_button"), app.names().dump().c_str());
    QVERIFY(app.click("counter_cart_button"));
    QVERIFY2(app.wait("cart_checkout_button"), app.names().dump().c_str());
    QVERIFY(app.click("cart_checkout_button"));
    QVERIFY2(app.wait("checkout_screen_phone"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/checkout-3-phone-page.png"));

    QVERIFY(app.click("checkout_customer_row"));
    QVERIFY2(app.wait("customer_picker_new_customer"), app.names().dump().c_str());
    QVERIFY(app.click("customer_picker_new_customer"));
    QVERIFY2(app.wait("customer_name_field"), app.names().dump().c_str());
    QVERIFY(app.type("customer_name_field", QStringLiteral("Mia Cruz")));
    QVERIFY(app.type("customer_email_field", QStringLiteral("mia@shop.ph")));
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/1/counter/customers").size(), 1, 10000);
    // The sheet and the picker page leave; the customer row names her.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("customer_picker_new_customer") && !app.isVisible("customer_name_field"),
                             10000);
    QTest::qWait(400);
    QVERIFY2(app.wait("checkout_screen_phone"), app.names().dump().c_str());

    QVERIFY(app.click("checkout_credit_switch"));
    QVERIFY(app.waitForText(QStringLiteral("Unpaid (Credit)")));
    // Two quick clicks (the driver's "doubleClick" sends only the double-click event, which a
    // button takes as a press without a release) send one order.
    const qsizetype ordersBefore = _backend->requestsTo("POST", "/admin/1/counter/orders").size();
    app.grab(E2eServers::shots() + QStringLiteral("/checkout-4-phone-credit.png"));
    QVERIFY(app.isEnabled("place_order_button"));
    QVERIFY(app.click("place_order_button"));
    app.click("place_order_button");
    QTRY_VERIFY_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/1/counter/orders").size() > ordersBefore, 10000);
    QVERIFY2(app.wait("pos_receipt_sheet"), app.names().dump().c_str());
    QVERIFY2(app.wait("pos_receipt_print_button"), app.names().dump().c_str());
    QTest::qWait(500);  // the sheet's rise
    app.grab(E2eServers::shots() + QStringLiteral("/checkout-5-phone-receipt-sheet.png"));
    QCOMPARE(_backend->requestsTo("POST", "/admin/1/counter/orders").size(), ordersBefore + 1);
    const Json body = _backend->requestsTo("POST", "/admin/1/counter/orders").last()["body"];
    QVERIFY2(body.value("customer_id", Json()) == Json(77), body.dump().c_str());
    QVERIFY2(body.value("is_credit", Json()) == Json(true), body.dump().c_str());
    QVERIFY2(body.value("amount_paid", Json()) == Json(0.0), body.dump().c_str());

    // Closing the sheet closes checkout (no "warranties" module).
    QVERIFY(app.click("pos_receipt_close_button"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("checkout_screen_phone"), 5000);
    QCOMPARE(app.quit(), 0);
  }

  // Widening the open page shows the desktop checkout with the entries kept; there the page
  // places the sale without asking, and two quick clicks send one order.
  void widenedPageKeepsEntries() {
    _backend->route("GET", kE2eCheckoutReceiptSetting, 200,
                    envelope(Json{{"receipt_setting", Json{{"paper_size", "80mm"}, {"auto_print_on_sale", false}}}}));
    _backend->route("POST", "/admin/1/counter/orders", 201, e2eCheckoutOrder("ORD-9003"));
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("checkout"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(800, 900), app.lastError());
    QVERIFY2(openCounterWithCart(app), app.names().dump().c_str());
    QVERIFY(app.go("/pos/checkout"));
    QVERIFY2(app.wait("checkout_screen_phone"), app.names().dump().c_str());
    QVERIFY(app.type("amount_paid_field", QStringLiteral("50")));
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("checkout_screen_desktop"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(app.text("amount_paid_field"), QStringLiteral("50"), 5000);
    app.grab(E2eServers::shots() + QStringLiteral("/checkout-6-widened-page.png"));
    const qsizetype ordersBefore = _backend->requestsTo("POST", "/admin/1/counter/orders").size();
    QVERIFY(app.click("place_order_button"));
    app.click("place_order_button");
    QTRY_VERIFY_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/1/counter/orders").size() > ordersBefore, 10000);
    QTest::qWait(800);
    QCOMPARE(_backend->requestsTo("POST", "/admin/1/counter/orders").size(), ordersBefore + 1);
    const Json body = _backend->requestsTo("POST", "/admin/1/counter/orders").last()["body"];
    QVERIFY2(body.value("amount_paid", Json()) == Json(50.0), body.dump().c_str());
    QCOMPARE(app.quit(), 0);
  }

  // A 503 on Place Order in the sidebar, with the hand's clicks through the X server while the
  // error toast shows: the card keeps clear of the checkout's footer; a click on Place Order where
  // the card used to lie reaches the button (the backend records the second sale); and a click on
  // the strip beside the card goes to the sidebar beneath, not to the toast.
  void errorToastLeavesPlaceOrderToTheHand_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("1366 x 768") << QSize(1366, 768);
    QTest::newRow("default window") << QSize(1280, 720);
  }
  void errorToastLeavesPlaceOrderToTheHand() {
    QFETCH(QSize, window);
    _backend->route("GET", kE2eCheckoutReceiptSetting, 200,
                    envelope(Json{{"receipt_setting", Json{{"paper_size", "80mm"}, {"auto_print_on_sale", false}}}}));
    _backend->route("POST", "/admin/1/counter/orders", 503, Json{{"success", false}, {"message", "Service Unavailable"}});
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("checkout"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(window.width(), window.height()), app.lastError());
    QVERIFY2(openCounterWithCart(app), app.names().dump().c_str());
    QVERIFY2(app.wait("cart_checkout_button"), app.names().dump().c_str());
    QVERIFY(app.click("cart_checkout_button"));
    QVERIFY2(app.wait("exact_amount_button"), app.names().dump().c_str());
    QTest::qWait(400);  // the sidebar's slide
    // The sign-in's own toasts (the dashboard this backend does not answer) have gone first.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("toastCard"), 10000);
    QVERIFY(app.click("exact_amount_button"));
    const qsizetype ordersBefore = _backend->requestsTo("POST", "/admin/1/counter/orders").size();
    QVERIFY(app.click("place_order_button"));
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/1/counter/orders").size(), ordersBefore + 1, 10000);
    QVERIFY2(app.wait("toastCard"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(app.isEnabled("place_order_button"), 5000);
    QTest::qWait(400);  // the card's slide in

    const QRect card = app.screenRect("toastCard");
    const QRect strip = app.screenRect("toastSlot");
    const QRect footer = app.screenRect("checkout_totals_bar");
    const QRect button = app.screenRect("place_order_button");
    app.grab(E2eServers::shots() + QStringLiteral("/checkout-9-error-toast-%1.png").arg(window.width()));
    QVERIFY(!card.isEmpty() && !footer.isEmpty() && !button.isEmpty());
    QVERIFY2(!strip.intersects(footer), qPrintable(QStringLiteral("toast from y %1 to %2, footer from y %3")
                                                     .arg(strip.top()).arg(strip.bottom()).arg(footer.top())));

    // Beside the card, in its strip: the sidebar's, not the toast's.
    QVERIFY(card.left() - strip.left() > 60);
    QVERIFY(realClick(QPoint(strip.left() + 20, card.center().y())));
    QTest::qWait(300);
    const QStringList pressed = app.lastPress();
    QVERIFY2(!pressed.contains(QStringLiteral("toastSlot")) && pressed.contains(QStringLiteral("checkout_screen_desktop")),
             qPrintable(pressed.join(QStringLiteral(" < "))));

    // On Place Order below the card: the question, then the second sale.
    QVERIFY(app.isVisible("toastCard"));
    QVERIFY(realClick(QPoint(card.center().x(), button.center().y())));
    QVERIFY2(app.wait("warning_dialog", 3000), qPrintable(app.lastPress().join(QStringLiteral(" < "))));
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/1/counter/orders").size(), ordersBefore + 2, 10000);
    QCOMPARE(app.quit(), 0);
  }

  // With the "warranties" module the desktop sale goes on to the warranty registration: the one
  // default policy is preselected for both sold lines, and Register posts both records once.
  void desktopSaleRegistersWarranties() {
    const Json modules = Json::array({"pos", "orders", "products", "warranties"});
    _backend->route("POST", "/auth/login", 200,
                    envelope(Json{{"user", user()}, {"token", "tok-kit"}, {"permissions", Json::array()},
                                  {"package_modules", modules}}));
    _backend->route("GET", "/admin/stores/1/modules", 200, envelope(Json{{"package_modules", modules}}));
    _backend->route("GET", kE2eCheckoutReceiptSetting, 200,
                    envelope(Json{{"receipt_setting", Json{{"paper_size", "80mm"}, {"auto_print_on_sale", false}}}}));
    Json order = e2eCheckoutOrder("ORD-9004");
    order["data"]["order"]["items"] = Json::array(
        {Json{{"id", 1}, {"product_id", 1}, {"variant_id", 101}, {"product_name", "Tea"}, {"quantity", 2}, {"price", 10}},
         Json{{"id", 2}, {"product_id", 2}, {"variant_id", 201}, {"product_name", "Rice"}, {"quantity", 1}, {"price", 10}}});
    _backend->route("POST", "/admin/1/counter/orders", 201, order);
    _backend->route("POST", "/admin/1/counter/warranties/policies/search", 200,
                    envelope(Json{{"data", Json::array({Json{{"id", 3}, {"name", "Basic"}, {"duration_value", 12},
                                                             {"duration_unit", "Month"}, {"coverage_type", "Parts"},
                                                             {"is_default", true}}})},
                                  {"total", 1}}));
    _backend->route("POST", "/admin/1/counter/warranties/registrations", 201, envelope(Json{{"message", "Registered"}}),
                    300);

    RunningApp app(_servers.bundle->program(), E2eServers::socketName("checkout"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(openCounterWithCart(app), app.names().dump().c_str());
    QVERIFY2(app.wait("cart_checkout_button"), app.names().dump().c_str());
    QVERIFY(app.click("cart_checkout_button"));
    QVERIFY2(app.wait("exact_amount_button"), app.names().dump().c_str());
    QVERIFY(app.click("exact_amount_button"));
    QVERIFY(app.click("place_order_button"));
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QVERIFY(app.click("form_submit"));

    QVERIFY2(app.wait("orderWarrantyScreen"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(!_backend->requestsTo("POST", "/admin/1/counter/warranties/policies/search").isEmpty(),
                             10000);
    QVERIFY2(app.wait("warranty_register"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(app.isEnabled("warranty_register"), 10000);
    app.grab(E2eServers::shots() + QStringLiteral("/checkout-7-warranty.png"));
    QVERIFY(app.click("warranty_register"));
    app.click("warranty_register");
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/1/counter/warranties/registrations").size(), 1,
                              10000);
    QTest::qWait(800);
    const auto posts = _backend->requestsTo("POST", "/admin/1/counter/warranties/registrations");
    QCOMPARE(posts.size(), 1);
    const Json records = posts.first()["body"].value("registrations", Json::array());
    QCOMPARE(records.size(), std::size_t(2));
    QCOMPARE(records[0].value("order_item_id", Json()), Json(1));
    QCOMPARE(records[1].value("order_item_id", Json()), Json(2));
    QCOMPARE(app.quit(), 0);
    routeOneStoreSignIn(*_backend);
  }

  // Serialised stock: SN-702 then SN-701 picked for variant 101's two pieces from the desktop
  // checkout's line, and variant 301 restored in its box. The order's "items" hold one entry per
  // serial in the order picked, and the box line names Unit 7.
  void desktopSaleSendsSerialsAndBoxUnit() {
    _backend->route("GET", "/admin/1/counter/settings", 200,
                    test::counterSettingsReply(Json{{"serialized_inventory", true}}));
    const Json cart = e2eCheckoutSerialisedCart();
    _backend->route("GET", "/admin/1/counter/carts/c1", 200, test::counterCartReply(cart));
    _backend->route("PUT", "/admin/1/counter/carts/active", 200, test::counterCartReply(cart));
    _backend->route("POST", kE2eCheckoutSerialsPath, 200, e2eCheckoutSerialsReply());
    _backend->route("GET", kE2eCheckoutReceiptSetting, 200,
                    envelope(Json{{"receipt_setting", Json{{"paper_size", "80mm"}, {"auto_print_on_sale", false}}}}));
    _backend->route("POST", "/admin/1/counter/orders", 201, e2eCheckoutOrder("ORD-9005"));

    RunningApp app(_servers.bundle->program(), E2eServers::socketName("checkout"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(openCounterWithCart(app), app.names().dump().c_str());
    QVERIFY2(app.wait("cart_checkout_button"), app.names().dump().c_str());
    QVERIFY(app.click("cart_checkout_button"));
    QVERIFY2(app.wait("exact_amount_button"), app.names().dump().c_str());

    QVERIFY2(app.clickItem("checkout_order_lines", "checkout_line_0", "serial"), app.lastError());
    QVERIFY2(app.wait("serial_pick_results"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(!_backend->requestsTo("POST", kE2eCheckoutSerialsPath).isEmpty(), 5000);
    QVERIFY2(app.clickItem("serial_pick_results", "serial_row_1"), app.lastError());
    QVERIFY2(app.clickItem("serial_pick_results", "serial_row_0"), app.lastError());
    app.grab(E2eServers::shots() + QStringLiteral("/checkout-8-serials.png"));
    QVERIFY(app.click("serial_pick_save"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("serial_pick_sheet"), 5000);

    const qsizetype ordersBefore = _backend->requestsTo("POST", "/admin/1/counter/orders").size();
    QVERIFY(app.click("exact_amount_button"));
    QVERIFY(app.click("place_order_button"));
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/1/counter/orders").size(), ordersBefore + 1,
                              10000);
    const Json body = _backend->requestsTo("POST", "/admin/1/counter/orders").last()["body"];
    QCOMPARE(QString::fromStdString(body.dump()),
             QStringLiteral(R"({"payment_method":"Cash","amount_paid":130.0,"items":[)"
                            R"({"variant_id":101,"quantity":1,"serial_number_id":702},)"
                            R"({"variant_id":101,"quantity":1,"serial_number_id":701},)"
                            R"({"variant_id":301,"quantity":1,"unit_id":7}]})"));
    QVERIFY2(app.wait("order_receipt_dialog"), app.names().dump().c_str());
    QCOMPARE(app.quit(), 0);
    routeCounter();
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
  QTemporaryDir _capture;
};

TAVORO_TEST_MAIN(TstE2eCheckout)
#include "tst_e2e_checkout.moc"
