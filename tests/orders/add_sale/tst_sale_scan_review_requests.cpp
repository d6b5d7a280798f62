// The sale review's controller against the fake REST server: the picker's automatic search and
// its walk on, the picker's row end by the counter setting, the checks before recording, the order
// body the server receives, what a reply without the order, one that never came and a failure
// do, and the customer created from the name read.
#include "app/interceptor/api/api_messages.h"
#include "locator.h"
#include "products/scan/product_scan_pages_env.h"
#include "screens/admin/orders/add_sale/add_sale_api.h"
#include "screens/admin/orders/orders_controller.h"
#include "orders/add_sale/sale_review_test_env.h"
#include "test_registry.h"
#include "widgets/shared/add_name_dialog.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/search_picker_list.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The picker on top with its rows, or null.
SearchPickerBody* salePickerOn(SaleControllerPage& page) { return scanOpenPicker(page.window); }

// The name dialog on top, once it is there.
AddNameDialog* saleNameDialog(SaleControllerPage& page) {
  QDeadlineTimer deadline(3000);
  while (!deadline.hasExpired()) {
    if (OverlayRoute* top = page.window.topRoute()) {
      if (auto* dialog = top->findChild<AddNameDialog*>()) return dialog;
    }
    QTest::qWait(20);
  }
  return nullptr;
}

Json saleJson(const char* text) { return Json::parse(text); }

}  // namespace

class TstSaleScanReviewRequests : public QObject {
  Q_OBJECT

 private slots:
  // An empty search box: the line's search words, longest query first, page 1 of each until one
  // answers; that one fills the page. None answering: the whole catalogue's first page. A failing
  // query ends the search there. The body is the catalogue search of the orders module.
  void automaticSearchStopsAtTheFirstHit() {
    SaleReviewEnv env;
    env.server.on("POST", kSaleCatalogPath, Json{{"keyword", "Coke Zero"}})
        .reply(200, salePage(Json::array({saleVariantJson(31, "Coke Zero", "Can")})));
    env.server.on("POST", kSaleCatalogPath, Json{{"keyword", "Pepsi Max"}}).reply(500, Json{{"message", "Search is down"}});
    SaleControllerPage page(Json{{"items", Json::array({saleItem("Coke Zero Lime"), saleItem("Sprite Lemon"),
                                                        saleItem("Pepsi Max Cherry")})}});

    TaskOutcome<void> picking;
    auto runner = captureTask(page.controller->_pickCatalogVariant(page.line(0)), &picking);
    SearchPickerBody* body = salePickerOn(page);
    QVERIFY(body);
    QTRY_COMPARE(scanPickerLabels(body), QStringList({"Coke Zero - Can"}));
    QCOMPARE(env.catalogSearches(), QStringList({"Coke Zero Lime#1", "Coke Zero#1"}));
    QCOMPARE(env.requestsTo("POST", kSaleCatalogPath).first().json(),
             saleJson(R"({"keyword":"Coke Zero Lime","page":1,"limit":20,"sort_by":"name","order_by":"ASC"})"));
    QCOMPARE(salePickerSubtitle(body), QStringLiteral("Matching \u201cCoke Zero Lime\u201d"));
    page.window.topRoute()->close(std::any());
    QTRY_VERIFY(picking.finished);
    QVERIFY(page.line(0)->variantId.isNone());  // closed without a pick: nothing changes

    env.server.clearRequests();
    picking = {};
    runner = captureTask(page.controller->_pickCatalogVariant(page.line(1)), &picking);
    body = salePickerOn(page);
    QVERIFY(body);
    QTRY_COMPARE(env.catalogSearches(), QStringList({"Sprite Lemon#1", "Sprite#1", "#1"}));
    page.window.topRoute()->close(std::any());
    QTRY_VERIFY(picking.finished);

    env.server.clearRequests();
    env.toasts.clear();
    picking = {};
    runner = captureTask(page.controller->_pickCatalogVariant(page.line(2)), &picking);
    body = salePickerOn(page);
    QVERIFY(body);
    QTRY_COMPARE(env.catalogSearches(), QStringList({"Pepsi Max Cherry#1", "Pepsi Max#1"}));
    QTRY_VERIFY(env.told(QStringLiteral("Search is down")));
    QTest::qWait(100);
    QCOMPARE(env.catalogSearches().size(), 2);  // the failure ended it
    page.window.topRoute()->close(std::any());
    QTRY_VERIFY(picking.finished);
  }

  // A first page left empty by the variants other lines took asks page 2 of the query that
  // answered, not the line's words again; a typed query is searched as typed.
  void laterPagesReuseTheAnsweringQuery() {
    SaleReviewEnv env;
    Json items = Json::array();
    Json takenPage = Json::array();
    for (int id = 1; id <= 20; ++id) {
      items.push_back(saleItem("Matched", id));
      takenPage.push_back(saleVariantJson(id, "Taken", "Taken"));
    }
    items.push_back(saleItem("Coke Zero Lime"));
    env.server.on("POST", kSaleCatalogPath, Json{{"keyword", "Coke Zero"}, {"page", 1}})
        .reply(200, salePage(takenPage, 1, true, 21));
    env.server.on("POST", kSaleCatalogPath, Json{{"keyword", "Coke Zero"}, {"page", 2}})
        .reply(200, salePage(Json::array({saleVariantJson(99, "Coke Zero", "Can")}), 2, false, 21));
    env.server.on("POST", kSaleCatalogPath, Json{{"keyword", "fanta"}})
        .reply(200, salePage(Json::array({saleVariantJson(77, "Fanta", "Orange")})));
    SaleControllerPage page(Json{{"items", items}});
    const ScannedDocumentLine line = page.line(20);

    TaskOutcome<void> picking;
    auto runner = captureTask(page.controller->_pickCatalogVariant(line), &picking);
    SearchPickerBody* body = salePickerOn(page);
    QVERIFY(body);
    QTRY_COMPARE(scanPickerLabels(body), QStringList({"Coke Zero - Can"}));
    QCOMPARE(env.catalogSearches(), QStringList({"Coke Zero Lime#1", "Coke Zero#1", "Coke Zero#2"}));

    env.server.clearRequests();
    auto* search = body->findChild<QLineEdit*>();
    QVERIFY(search);
    QTest::keyClicks(search, QStringLiteral("  fanta"));
    QTRY_COMPARE(scanPickerLabels(body), QStringList({"Fanta - Orange"}));
    // Searched trimmed; the answers of the searches before it were dropped.
    QVERIFY(env.catalogSearches().contains(QStringLiteral("fanta#1")));
    for (const QString& sent : env.catalogSearches()) QVERIFY2(!sent.startsWith(u' '), qPrintable(sent));
    QVERIFY(scanPickRow(body, QStringLiteral("Fanta - Orange")));
    QTRY_VERIFY(picking.finished);  // no unmatched line left
    QCOMPARE(line->variantId, Id::ofInteger(77));
  }

  // Lines 1 and 4 matched: the picker opened on line 3 walks on to 5, then round to 2, and closes
  // after the last; a variant another line took is never listed. A line without a price takes the
  // variant's retail price (never the wholesale one); a priced line keeps its price. Opened on a
  // matched line, a pick replaces the match and closes the picker.
  void pickerWalksOnThroughTheUnmatchedLines() {
    SaleReviewEnv env;
    env.server.on("POST", kSaleCatalogPath)
        .reply(200, salePage(Json::array({saleVariantJson(1, "One", "One"),
                                          saleVariantJson(50, "Alpha", "A", Json{{"price", 60}, {"wholesale_price", 50},
                                                                                 {"base_unit", Json{{"id", 2}, {"name", "Piece"}, {"abbreviation", " pcs "}}}}),
                                          saleVariantJson(51, "Beta", "B", Json{{"price", 70}}),
                                          saleVariantJson(52, "Gamma", "G")})));
    SaleControllerPage page(Json{{"items", Json::array({saleItem("One", 1, Json{{"selling_price", 5}}), saleItem("Two"),
                                                        saleItem("Three"), saleItem("Four", 4),
                                                        saleItem("Five", 0, Json{{"selling_price", 9}})})}});
    TaskOutcome<void> picking;
    auto runner = captureTask(page.controller->_pickCatalogVariant(page.line(2)), &picking);
    SearchPickerBody* body = salePickerOn(page);
    QVERIFY(body);
    QTRY_COMPARE(scanPickerLabels(body), QStringList({"Alpha - A", "Beta - B", "Gamma - G"}));
    QCOMPARE(salePickerSubtitle(body), QStringLiteral("Matching \u201cThree\u201d"));

    QVERIFY(scanPickRow(body, QStringLiteral("Alpha - A")));
    QTRY_COMPARE(salePickerSubtitle(body), QStringLiteral("Matching \u201cFive\u201d"));
    QTRY_COMPARE(scanPickerLabels(body), QStringList({"Beta - B", "Gamma - G"}));
    QVERIFY(scanPickRow(body, QStringLiteral("Beta - B")));
    QTRY_COMPARE(salePickerSubtitle(body), QStringLiteral("Matching \u201cTwo\u201d"));
    QTRY_COMPARE(scanPickerLabels(body), QStringList({"Gamma - G"}));
    QVERIFY(!picking.finished);
    QVERIFY(scanPickRow(body, QStringLiteral("Gamma - G")));
    QTRY_VERIFY(picking.finished);

    const ScannedDocumentItem& three = *page.line(2);
    QCOMPARE(three.variantId, Id::ofInteger(50));
    QCOMPARE(three.matchedLabel(), QStringLiteral("Alpha - A"));
    QCOMPARE(three.variantSku, std::optional<QString>("SKU-50"));
    QCOMPARE(three.unitLabel(), QStringLiteral("pcs"));
    QCOMPARE(three.sellingPrice, std::optional<double>(60));
    QCOMPARE(three.name, QStringLiteral("Three"));  // as read
    QCOMPARE(page.line(4)->variantId, Id::ofInteger(51));
    QCOMPARE(page.line(4)->sellingPrice, std::optional<double>(9));
    QCOMPARE(page.line(1)->variantId, Id::ofInteger(52));
    QVERIFY(!page.line(1)->sellingPrice);  // Gamma has no price
    QVERIFY(page.controller->_unmatched().empty());

    picking = {};
    runner = captureTask(page.controller->_pickCatalogVariant(page.line(0)), &picking);
    body = salePickerOn(page);
    QVERIFY(body);
    // Its own variant is listed; those of the others are not.
    QTRY_COMPARE(scanPickerLabels(body), QStringList({"One"}));
    QCOMPARE(salePickerSubtitle(body), QStringLiteral("Matching \u201cOne\u201d"));
    page.window.topRoute()->close(std::any());
    QTRY_VERIFY(picking.finished);
    QCOMPARE(page.line(0)->variantId, Id::ofInteger(1));
  }

  // The picker's row end: the wholesale price first only while the store shows it (read after the
  // start), then the retail price; the stock on hand floored at 0 with the unit's short label. A
  // failed settings read keeps wholesale prices hidden.
  void pickerRowEndFollowsTheCounterSetting_data() {
    QTest::addColumn<int>("settingsStatus");
    QTest::addColumn<bool>("wholesale");
    QTest::newRow("shown") << 200 << true;
    QTest::newRow("not shown") << 200 << false;
    QTest::newRow("settings fail") << 500 << false;
  }
  void pickerRowEndFollowsTheCounterSetting() {
    QFETCH(int, settingsStatus);
    QFETCH(bool, wholesale);
    SaleReviewEnv env(Json{{"show_wholesale_price", settingsStatus == 200 && wholesale}});
    if (settingsStatus != 200) env.server.on("GET", kSaleSettingsPath).reply(settingsStatus, Json{{"message", "Settings are down"}});
    SaleControllerPage page(Json{{"items", Json::array({saleItem("Coke")})}});
    QSignalSpy pricing(page.controller.data(), &SaleScanReviewController::pricingChanged);
    page.controller->start();
    page.controller->start();  // once
    QTRY_COMPARE(env.server.hits("GET", kSaleSettingsPath), 1);
    if (settingsStatus == 200) {
      QTRY_COMPARE(pricing.size(), 1);
    } else {
      QTRY_VERIFY(env.told(QStringLiteral("Settings are down")));
    }
    QCOMPARE(page.controller->showWholesalePrice(), wholesale);

    const Variant coke = Variant::fromJson(Json::parse(R"({"id": 8, "name": "1L", "sku": "CK1", "price": 60,
        "wholesale_price": 50, "total_quantity": 20, "total_reserved_quantity": 8,
        "base_unit": {"id": 2, "name": "Piece", "abbreviation": "pcs"}, "product": {"name": "Coke", "brand": {"name": "Coca"}}})"));
    QCOMPARE(SaleScanReviewController::_variantPickerLabel(coke), QStringLiteral("Coke - 1L"));
    QCOMPARE(SaleScanReviewController::_variantPickerSubLabel(coke), std::optional<QString>("CK1 · Coca"));
    const std::optional<PickerTrailing> end = page.controller->_variantPickerTrailing(coke);
    QVERIFY(end);
    QCOMPARE(end->text, wholesale ? FormatHelper::currency(50) + QStringLiteral(" / ") + FormatHelper::currency(60)
                                  : FormatHelper::currency(60));
    QCOMPARE(end->subText, std::optional<QString>("12 pcs On Hand"));

    const Variant bare = Variant::fromJson(Json::parse(R"({"id": 9, "name": "X", "total_quantity": 2,
        "total_reserved_quantity": 5})"));
    QCOMPARE(page.controller->_variantPickerTrailing(bare)->text, QString());
    QCOMPARE(page.controller->_variantPickerTrailing(bare)->subText, std::optional<QString>("0 On Hand"));
  }

  // Nothing is sent while a check fails: no lines; one unmatched line (its scanned name in
  // straight quotes, then the picker on it); several (their count, then the picker on the first);
  // a price missing or not above 0 (0.004 would go out as 0).
  void checksBeforeRecording_data() {
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("pickerFor");  // the picker's subtitle, "" without a picker
    QTest::newRow("no lines") << "[]" << "Keep at least one item on the order." << "";
    QTest::newRow("one unmatched")
        << R"([{"name": "Espresso", "variant_id": 3, "selling_price": 90}, {"name": "Latte Grande", "selling_price": 150}])"
        << "Match \"Latte Grande\" to a product, or remove the line." << "Matching \u201cLatte Grande\u201d";
    QTest::newRow("two unmatched") << R"([{"name": "Muffin"}, {"name": "Espresso", "variant_id": 3}, {"name": "Latte"}])"
                                   << "2 lines are not matched to a product yet." << "Matching \u201cMuffin\u201d";
    QTest::newRow("no price") << R"([{"name": "Espresso", "variant_id": 3, "selling_price": 90}, {"name": "Tea", "variant_id": 4}])"
                              << "Every line needs a price before the order can be booked." << "";
    QTest::newRow("price 0") << R"([{"name": "Tea", "variant_id": 4, "selling_price": 0}])"
                             << "Every line needs a price before the order can be booked." << "";
    QTest::newRow("below a cent") << R"([{"name": "Tea", "variant_id": 4, "selling_price": 0.004}])"
                                  << "Every line needs a price before the order can be booked." << "";
  }
  void checksBeforeRecording() {
    QFETCH(QString, items);
    QFETCH(QString, toast);
    QFETCH(QString, pickerFor);
    SaleReviewEnv env;
    SaleControllerPage page(Json{{"items", Json::parse(items.toStdString())}});
    TaskOutcome<void> submit;
    auto runner = captureTask(page.controller->_submit(), &submit);
    QTRY_COMPARE(env.lastToast(), toast);
    if (!pickerFor.isEmpty()) {
      SearchPickerBody* body = salePickerOn(page);
      QVERIFY(body);
      QCOMPARE(salePickerSubtitle(body), pickerFor);
      QVERIFY(!submit.finished);
      page.window.topRoute()->close(std::any());
    }
    QTRY_VERIFY(submit.finished);
    QVERIFY(!page.controller->submitting());
    QCOMPARE(env.server.hits("POST", kSaleOrdersPath), 0);
  }

  // The order as the server receives it: one line per line in list order (two lines of one
  // variant both go), the payment method, the grand total as the amount paid, no customer and no
  // reference keys without them. The page closes with the order recorded; a second press sends
  // nothing.
  void recordSendsTheOrder() {
    SaleReviewEnv env;
    env.server.on("POST", kSaleOrdersPath).reply(201, Json{{"message", "Order recorded"}, {"data", Json{{"order", Json{{"id", 700}}}}}});
    SaleControllerPage page(Json{{"reference_code", "  "},
                                 {"items", Json::array({saleItem("Latte Grande", 0, Json{{"quantity", 2}, {"selling_price", 150}})})}});
    page.controller->_applyPickedVariant(page.line(0), Variant::fromJson(Json{{"id", 55}, {"name", "Grande"}, {"price", 99}}));
    QSignalSpy recorded(page.controller.data(), &SaleScanReviewController::committed);
    TaskOutcome<void> submit = awaitTask(page.controller->_submit());
    QVERIFY(submit.finished && !submit.error);
    QCOMPARE(recorded.size(), 1);
    QVERIFY(page.controller->submitting());  // until the page has closed
    QCOMPARE(env.requestsTo("POST", kSaleOrdersPath).size(), 1);
    QCOMPARE(env.requestsTo("POST", kSaleOrdersPath).first().json(),
             saleJson(R"({"items":[{"variant_id":55,"quantity":2,"price":150}],"payment_method":"Cash","amount_paid":300})"));
    QVERIFY(env.told(QStringLiteral("Order recorded")));
    (void)awaitTask(page.controller->_submit());
    QCOMPARE(env.requestsTo("POST", kSaleOrdersPath).size(), 1);
  }

  // With a customer, a reference and another method: "customer_id" as the record holds it, the
  // trimmed reference; the amount paid in cents (the lines' sum of 0.1 three times).
  void recordSendsTheChosenDetails() {
    SaleReviewEnv env;
    env.server.on("POST", kSaleOrdersPath).reply(200, Json{{"data", Json{{"id", 701}}}});
    SaleControllerPage page(Json{{"items", Json::array({saleItem("A", 7, Json{{"selling_price", 0.1}}),
                                                        saleItem("B", 7, Json{{"selling_price", 0.1}}),
                                                        saleItem("C", 8, Json{{"selling_price", 0.1}})})}});
    page.controller->selectCustomer(Customer::fromJson(Json{{"id", "c-7"}, {"name", "Ana"}}));
    page.controller->setReference(QStringLiteral("  GC-123 "));
    page.controller->setPaymentMethod(QStringLiteral("GCash"));
    QSignalSpy recorded(page.controller.data(), &SaleScanReviewController::committed);
    (void)awaitTask(page.controller->_submit());
    QCOMPARE(recorded.size(), 1);
    QCOMPARE(env.requestsTo("POST", kSaleOrdersPath).first().json(),
             saleJson(R"({"items":[{"variant_id":7,"quantity":1,"price":0.1},{"variant_id":7,"quantity":1,"price":0.1},
                {"variant_id":8,"quantity":1,"price":0.1}],"payment_method":"GCash","amount_paid":0.3,
                "customer_id":"c-7","payment_reference":"GC-123"})"));
  }

  // A success whose answer names no order it can read still booked the sale: the page closes with
  // true, so a second "Record Order" cannot book it again, and the one message says the answer
  // could not be read (not the server's own).
  void successWithoutTheOrderStillCloses_data() {
    QTest::addColumn<QString>("reply");
    QTest::newRow("message alone") << R"({"message": "ok"})";
    QTest::newRow("data null") << R"({"message": "Saved", "data": null})";
    QTest::newRow("data not an object") << R"({"data": "ok"})";
    QTest::newRow("data a list") << R"({"data": []})";
    QTest::newRow("an order without its id") << R"({"message": "ok", "data": {"order": {"total": 20}}})";
    QTest::newRow("an order whose total does not read") << R"({"message": "ok", "data": {"order": {"id": 9, "total": "NaN"}}})";
  }
  void successWithoutTheOrderStillCloses() {
    QFETCH(QString, reply);
    SaleReviewEnv env;
    env.server.on("POST", kSaleOrdersPath).reply(201, Json::parse(reply.toStdString()));
    SaleControllerPage page(Json{{"items", Json::array({saleItem("Tea", 4, Json{{"selling_price", 20}})})}});
    QSignalSpy recorded(page.controller.data(), &SaleScanReviewController::committed);
    (void)awaitTask(page.controller->_submit());
    QCOMPARE(recorded.size(), 1);
    (void)awaitTask(page.controller->_submit());
    QCOMPARE(env.requestsTo("POST", kSaleOrdersPath).size(), 1);
    QVERIFY(env.told(AddSaleApi::kSaleUnreadable));
    QVERIFY(!env.told(QStringLiteral("ok")) && !env.told(QStringLiteral("Saved")));
  }

  // Sent, then the connection closed: the sale may have been booked. "May have been recorded" is
  // said, the lines stay, and the orders list under the review is read again before "Record" is
  // offered again (the review stays submitting meanwhile); nothing is sent twice.
  void saleWithoutAnAnswerReadsTheListFirst() {
    SaleReviewEnv env;
    const QByteArray listPath = kSaleOrdersPath + "/search";
    env.server.on("POST", listPath).reply(200, salePage(Json::array()));
    QObject listPage;
    Locator::Lease<OrdersController> list = Locator::instance().lease(std::make_unique<OrdersController>());
    QVERIFY(awaitTask(list->init(&listPage)).finished);
    env.server.on("POST", listPath).reply(200, salePage(Json::array({Json{{"id", 700}, {"total", 60}}}))).delay(std::chrono::milliseconds(300));
    env.server.on("POST", kSaleOrdersPath).closeBeforeReply();
    SaleControllerPage page(Json{{"items", Json::array({saleItem("Tea", 4, Json{{"selling_price", 20}, {"quantity", 3}})})}});
    QSignalSpy recorded(page.controller.data(), &SaleScanReviewController::committed);
    TaskOutcome<void> submit;
    auto runner = captureTask(page.controller->_submit(), &submit);
    QTRY_COMPARE(env.requestsTo("POST", listPath).size(), 2);
    QVERIFY(page.controller->submitting());  // the list is still being read
    QTRY_VERIFY(submit.finished);
    QVERIFY(!submit.error);
    QVERIFY(!page.controller->submitting());
    QCOMPARE(list->orders().size(), qsizetype(1));
    QVERIFY(env.told(api_messages::kMayHaveBeenRecorded));
    QCOMPARE(recorded.size(), 0);
    QCOMPARE(page.controller->lines().size(), size_t(1));
    QCOMPARE(page.line(0)->quantity, 3.0);
    QCOMPARE(env.requestsTo("POST", kSaleOrdersPath).size(), 1);
  }

  // A refused order shows the server's message and keeps the lines for another try; an expired
  // session (401) is no success either. While one is on its way, a second press sends nothing.
  void failureKeepsTheLines() {
    SaleReviewEnv env;
    env.server.on("POST", kSaleOrdersPath).reply(422, Json{{"message", "Not enough stock"}}).delay(std::chrono::milliseconds(200));
    SaleControllerPage page(Json{{"items", Json::array({saleItem("Tea", 4, Json{{"selling_price", 20}, {"quantity", 3}})})}});
    QSignalSpy recorded(page.controller.data(), &SaleScanReviewController::committed);
    QSignalSpy submitting(page.controller.data(), &SaleScanReviewController::submittingChanged);
    TaskOutcome<void> first;
    auto runner = captureTask(page.controller->_submit(), &first);
    QTRY_VERIFY(page.controller->submitting());
    (void)awaitTask(page.controller->_submit());  // ignored while the first runs
    QTRY_VERIFY(first.finished);
    QCOMPARE(env.requestsTo("POST", kSaleOrdersPath).size(), 1);
    QVERIFY(env.told(QStringLiteral("Not enough stock")));
    QCOMPARE(recorded.size(), 0);
    QVERIFY(!page.controller->submitting());
    QCOMPARE(submitting.size(), 2);
    QCOMPARE(page.controller->lines().size(), size_t(1));
    QCOMPARE(page.line(0)->quantity, 3.0);
    QCOMPARE(page.line(0)->variantId, Id::ofInteger(4));

    env.server.on("POST", kSaleOrdersPath).reply(401, Json{{"message", "Unauthenticated"}});
    (void)awaitTask(page.controller->_submit());
    QCOMPARE(env.requestsTo("POST", kSaleOrdersPath).size(), 2);
    QCOMPARE(recorded.size(), 0);
    QVERIFY(!page.controller->submitting());
  }

  // The customer read from the receipt: "New Customer" asks for the name (prefilled), then the
  // trimmed name with the phone and e-mail read that are not blank are sent; the customer made
  // becomes the chosen one and the scanned name is gone for good.
  void createCustomerFromTheNameRead() {
    SaleReviewEnv env;
    env.server.on("POST", kSaleCustomersPath)
        .reply(201, Json{{"message", "Customer created"}, {"data", Json{{"customer", Json{{"id", 12}, {"name", "Ana Cruz"}}}}}});
    SaleControllerPage page(Json{{"customer", Json{{"name", " Ana Cruz "}, {"phone", " 0917 "}, {"email", "  "}}},
                                 {"items", Json::array({saleItem("Tea")})}});
    TaskOutcome<void> creating;
    auto runner = captureTask(page.controller->_createCustomer(), &creating);
    AddNameDialog* dialog = saleNameDialog(page);
    QVERIFY(dialog);
    QVERIFY(page.controller->creatingCustomer());
    QCOMPARE(dialog->field()->text(), QStringLiteral("Ana Cruz"));
    dialog->field()->setText(QStringLiteral("  Ana M. Cruz "));
    dialog->save();
    QTRY_VERIFY(creating.finished);
    QCOMPARE(env.requestsTo("POST", kSaleCustomersPath).size(), 1);
    QCOMPARE(env.requestsTo("POST", kSaleCustomersPath).first().json(), saleJson(R"({"name":"Ana M. Cruz","phone":"0917"})"));
    QVERIFY(page.controller->customer());
    QCOMPARE(page.controller->customer()->id, Id::ofInteger(12));
    QVERIFY(!page.controller->scannedCustomerName());
    QCOMPARE(page.controller->_customerLabel(), QStringLiteral("Ana Cruz"));
    QVERIFY(!page.controller->creatingCustomer());
  }

  // A dismissed or blank name sends nothing; a refused create chooses no customer and keeps the
  // name read; a success that names no customer made one: the name read goes, so "Add" cannot
  // make it twice.
  void createCustomerWithoutACustomer_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("nameKept");
    QTest::newRow("refused") << 422 << R"({"message": "Phone already used"})" << true;
    QTest::newRow("accepted, no record") << 201 << R"({"message": "Customer created", "data": "ok"})" << false;
  }
  void createCustomerWithoutACustomer() {
    QFETCH(int, status);
    QFETCH(QString, reply);
    QFETCH(bool, nameKept);
    SaleReviewEnv env;
    env.server.on("POST", kSaleCustomersPath).reply(status, Json::parse(reply.toStdString()));
    SaleControllerPage page(Json{{"customer", Json{{"name", "Ana"}}}, {"items", Json::array({saleItem("Tea")})}});

    TaskOutcome<void> creating;
    auto runner = captureTask(page.controller->_createCustomer(), &creating);
    AddNameDialog* dialog = saleNameDialog(page);
    QVERIFY(dialog);
    dialog->field()->setText(QStringLiteral("   "));
    dialog->save();  // refused by the dialog: stays
    QVERIFY(!creating.finished);
    page.window.topRoute()->close(std::any());
    QTRY_VERIFY(creating.finished);
    QCOMPARE(env.requestsTo("POST", kSaleCustomersPath).size(), 0);
    QCOMPARE(page.controller->scannedCustomerName(), std::optional<QString>("Ana"));

    creating = {};
    runner = captureTask(page.controller->_createCustomer(), &creating);
    dialog = saleNameDialog(page);
    QVERIFY(dialog);
    dialog->save();
    QTRY_VERIFY(creating.finished);
    QCOMPARE(env.requestsTo("POST", kSaleCustomersPath).size(), 1);
    QVERIFY(!page.controller->customer());
    QCOMPARE(page.controller->scannedCustomerName().has_value(), nameKept);
    QVERIFY(!page.controller->creatingCustomer());
  }
};

TAVORO_TEST_MAIN(TstSaleScanReviewRequests)
#include "tst_sale_scan_review_requests.moc"
