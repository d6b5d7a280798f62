// The review state against the fake REST server: the catalogue searches of the item cell and of the
// walk-on product picker, the start-up loads (suppliers, unit priming), the receive-unit cache and
// failed unit reads, and the submit with its checks, confirmation and one commit.
#include "screens/admin/inventory/restock/scan_document/scan_document_review_state.h"
#include "products/scan/product_scan_pages_env.h"
#include "inventory/stock_operations/stock_operations_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/forms/search_picker_body.h"
#include "widgets/shared/forms/search_picker_list.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

const QByteArray kReviewCommitPath = "/admin/5/inventory/restock-documents/commit";

// The page state on a shown window of the environment's store.
struct ReviewStatePage {
  OverlayTestWindow window;
  QWidget* page = nullptr;
  QPointer<ScanDocumentReviewState> state;

  explicit ReviewStatePage(const Json& document, QSize size = {1366, 768}) : window(size) {
    page = new QWidget(window.window.get());
    window.window->layout()->addWidget(page);
    state = new ScanDocumentReviewState(ScannedDocument::fromJson(document), page);
  }
  const ScannedDocumentLine& line(size_t i) const { return state->lines().at(i); }
};

Json reviewItem(const char* name, int variantId = 0) {
  Json item{{"name", name}};
  if (variantId > 0) item["variant_id"] = variantId;
  return item;
}

QStringList sentKeywords(const StockOpEnv& env) {
  QStringList keywords;
  for (const RecordedRequest& request : env.requestsTo(kStockOpCatalogPath))
    keywords << QString::fromStdString(request.json().value("keyword", std::string("?"))) + QLatin1Char('#') +
                    QString::number(request.json().value("page", 0));
  return keywords;
}

// A piece with a box of 12 as its default receiving unit.
Json boxedVariant(int id) {
  return stockOpVariantJson(
      id, "Soda",
      Json{{"base_unit_id", 3},
           {"base_unit", Json{{"id", 3}, {"name", "Piece"}, {"abbreviation", "pc"}}},
           {"variant_units", Json::array({Json{{"id", 70},
                                               {"is_default", true},
                                               {"unit_conversion", Json{{"id", 40},
                                                                        {"conversion_quantity", 12},
                                                                        {"unit", Json{{"id", 4}, {"name", "Box"}}},
                                                                        {"conversion_unit", Json{{"id", 3}, {"name", "Piece"}}}}}}})}});
}

Json companyUnits() {
  return stockOpPage(Json::array({Json{{"id", 3}, {"name", "Piece"}, {"abbreviation", "pc"}},
                                  Json{{"id", 4}, {"name", "Box"}, {"abbreviation", "bx"}}}));
}

// The confirmation on screen, if any.
WarningDialog* reviewQuestion(const ReviewStatePage& page) {
  for (WarningDialog* dialog : page.window.window->findChildren<WarningDialog*>())
    if (dialog->isVisible()) return dialog;
  return nullptr;
}

// The confirmation after the new-products editor: an editor page on top is finished with true.
WarningDialog* reviewQuestionAfterEditor(const ReviewStatePage& page) {
  QDeadlineTimer deadline(5000);
  while (!deadline.hasExpired()) {
    if (WarningDialog* question = reviewQuestion(page)) return question;
    OverlayRoute* top = page.window.topRoute();
    if (top && !top->findChild<WarningDialog*>()) top->close(std::any(true));
    QTest::qWait(20);
  }
  return nullptr;
}

QString reviewPickerSubtitle(SearchPickerBody* body) {
  auto* label = body->findChild<QLabel*>(QStringLiteral("picker_subtitle"));
  return label && label->isVisible() ? label->text() : QString();
}

}  // namespace

class TstRestockScanReviewRequests : public QObject {
  Q_OBJECT

 private slots:
  void init() { Toaster::clearHistory(); }

  // A typed query is searched alone; an empty one tries the line's name queries, longest first,
  // and stops at the first page with variants; when none has any, the empty query. First pages only,
  // sorted by name, no filters.
  void itemCellSearchTriesTheLineQueriesInOrder() {
    StockOpEnv env;
    env.server.on("POST", kStockOpCatalogPath).reply(200, stockOpPage(Json::array()));
    env.server.on("POST", kStockOpCatalogPath, Json{{"keyword", "Coke Zero"}})
        .reply(200, stockOpPage(Json::array({stockOpVariantJson(31, "Coke Zero")})));
    ReviewStatePage page(Json{{"items", Json::array({reviewItem("Coke Zero Lime"), reviewItem("Sprite Lemon"),
                                                     reviewItem("2 pcs")})}});

    TaskOutcome<QList<Variant>> found = awaitTask(page.state->_searchCatalogFor(page.line(0), QString()));
    QVERIFY(found.value);
    QCOMPARE(found.value->size(), 1);
    QCOMPARE(found.value->first().id, Id::ofInteger(31));
    QCOMPARE(sentKeywords(env), QStringList({"Coke Zero Lime#1", "Coke Zero#1"}));
    QCOMPARE(QString::fromUtf8(env.requestsTo(kStockOpCatalogPath).first().body),
             QStringLiteral(R"({"keyword":"Coke Zero Lime","page":1,"limit":20,"sort_by":"name","order_by":"ASC"})"));

    env.server.clearRequests();
    found = awaitTask(page.state->_searchCatalogFor(page.line(1), QString()));
    QVERIFY(found.value && found.value->isEmpty());
    QCOMPARE(sentKeywords(env), QStringList({"Sprite Lemon#1", "Sprite#1", "#1"}));

    env.server.clearRequests();
    found = awaitTask(page.state->_searchCatalogFor(page.line(2), QString()));
    QCOMPARE(sentKeywords(env), QStringList({"#1"}));  // a name without search words

    env.server.clearRequests();
    found = awaitTask(page.state->_searchCatalogFor(page.line(0), QStringLiteral("  fanta ")));
    QCOMPARE(sentKeywords(env), QStringList({"fanta#1"}));

    // A refused search fails (after the client's toast).
    env.server.on("POST", kStockOpCatalogPath, Json{{"keyword", "boom"}}).reply(500, Json{{"message", "Search is down"}});
    found = awaitTask(page.state->_searchCatalogFor(page.line(0), QStringLiteral("boom")));
    QVERIFY(found.error);
  }

  // An empty search field on page 1 remembers the name query that answered; page 2 goes on with it.
  // Variants other lines use are not offered: a first page of nothing but those asks the next.
  void pickerPageTwoUsesTheRememberedQuery() {
    StockOpEnv env;
    Json items = Json::array();
    Json takenPage = Json::array();
    for (int id = 1; id <= 20; ++id) {
      items.push_back(reviewItem("Matched", id));
      takenPage.push_back(stockOpVariantJson(id, "Taken"));
    }
    items.push_back(reviewItem("Coke Zero Lime"));
    env.server.on("POST", kStockOpCatalogPath).reply(200, stockOpPage(Json::array()));
    env.server.on("POST", kStockOpCatalogPath, Json{{"keyword", "Coke Zero"}, {"page", 1}})
        .reply(200, stockOpPage(takenPage, 1, true, 21));
    env.server.on("POST", kStockOpCatalogPath, Json{{"keyword", "Coke Zero"}, {"page", 2}})
        .reply(200, stockOpPage(Json::array({stockOpVariantJson(99, "Coke Zero Can")}), 2, false, 21));
    ReviewStatePage page(Json{{"items", items}});
    const ScannedDocumentLine line = page.line(20);

    TaskOutcome<void> picking;
    auto runner = captureTask(page.state->_pickCatalogVariant(line), &picking);
    SearchPickerBody* body = scanOpenPicker(page.window);
    QVERIFY(body);
    QTRY_COMPARE(scanPickerLabels(body), QStringList({"Coke Zero Can"}));
    QCOMPARE(sentKeywords(env), QStringList({"Coke Zero Lime#1", "Coke Zero#1", "Coke Zero#2"}));
    QCOMPARE(reviewPickerSubtitle(body), QStringLiteral("Matching \u201cCoke Zero Lime\u201d"));
    QVERIFY(scanPickRow(body, QStringLiteral("Coke Zero Can")));
    QTRY_VERIFY(picking.finished);  // no new line left: the picker closed
    QCOMPARE(line->variantId, Id::ofInteger(99));
  }

  // Lines 1 and 4 matched, 2, 3 and 5 new: the toggle of line 3 opens the picker, whose picks walk
  // to line 5, then line 2, and then close it; a product a line took is no longer offered.
  void pickerWalksOnToTheNextNewLine() {
    StockOpEnv env;
    env.server.on("POST", kStockOpCatalogPath)
        .reply(200, stockOpPage(Json::array({stockOpVariantJson(50, "Alpha"), stockOpVariantJson(51, "Beta"),
                                             stockOpVariantJson(52, "Gamma")})));
    ReviewStatePage page(Json{{"items", Json::array({reviewItem("One", 1), reviewItem("Two"), reviewItem("Three"),
                                                     reviewItem("Four", 4), reviewItem("Five")})}});
    TaskOutcome<void> picking;
    auto runner = captureTask(page.state->_toggleNew(page.line(2)), &picking);
    SearchPickerBody* body = scanOpenPicker(page.window);
    QVERIFY(body);
    QTRY_COMPARE(scanPickerLabels(body), QStringList({"Alpha", "Beta", "Gamma"}));
    QCOMPARE(reviewPickerSubtitle(body), QStringLiteral("Matching \u201cThree\u201d"));

    QVERIFY(scanPickRow(body, QStringLiteral("Alpha")));
    QTRY_COMPARE(reviewPickerSubtitle(body), QStringLiteral("Matching \u201cFive\u201d"));
    QTRY_COMPARE(scanPickerLabels(body), QStringList({"Beta", "Gamma"}));
    QVERIFY(scanPickRow(body, QStringLiteral("Beta")));
    QTRY_COMPARE(reviewPickerSubtitle(body), QStringLiteral("Matching \u201cTwo\u201d"));
    QTRY_COMPARE(scanPickerLabels(body), QStringList({"Gamma"}));
    QVERIFY(!picking.finished);
    QVERIFY(scanPickRow(body, QStringLiteral("Gamma")));
    QTRY_VERIFY(picking.finished);
    QCOMPARE(page.line(2)->variantId, Id::ofInteger(50));
    QCOMPARE(page.line(4)->variantId, Id::ofInteger(51));
    QCOMPARE(page.line(1)->variantId, Id::ofInteger(52));
    QCOMPARE(page.line(0)->variantId, Id::ofInteger(1));
  }

  // Supplier start states: a scanned id among the options selects it and drops the scanned
  // supplier; an id that is not there leaves nothing to submit with; no id keeps the scanned
  // one to create until an existing supplier is chosen; a failed load just ends the loading.
  void supplierStartStates_data() {
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("toCreate");
    QTest::newRow("id found") << R"({"name":"ACME CORP","supplier_id":"8"})" << 200 << "Acme" << "";
    QTest::newRow("id not found") << R"({"name":"Acme","supplier_id":99})" << 200 << "" << "";
    QTest::newRow("no id") << R"({"name":"New Co","phone":"0917"})" << 200 << "" << "New Co";
    QTest::newRow("load fails") << R"({"name":"Acme","supplier_id":8})" << 500 << "" << "";
  }

  void supplierStartStates() {
    QFETCH(QString, supplier);
    QFETCH(int, status);
    QFETCH(QString, selected);
    QFETCH(QString, toCreate);
    StockOpEnv env;
    env.serveOpening(Json::object(), Json::array({Json{{"id", 7}, {"name", "Bolt"}}, Json{{"id", 8}, {"name", "Acme"}}}));
    if (status != 200) env.server.on("POST", kStockOpSuppliersPath).reply(status, Json{{"message", "Down"}});
    ReviewStatePage page(Json{{"items", Json::array({reviewItem("One", 1)})},
                              {"supplier", Json::parse(supplier.toStdString())}});
    page.state->start();
    QTRY_VERIFY(!page.state->loadingSuppliers());
    QCOMPARE(page.state->selectedSupplier() ? page.state->selectedSupplier()->name : QString(), selected);
    QCOMPARE(page.state->newSupplier() ? page.state->newSupplier()->name : QString(), toCreate);
    QCOMPARE(page.state->supplierOptions().size(), status == 200 ? 2 : 0);
    QCOMPARE(page.state->_searchSuppliers(QStringLiteral(" ACM ")).size(), status == 200 ? 1 : 0);
    if (selected.isEmpty() && toCreate.isEmpty()) {
      TaskOutcome<void> submit = awaitTask(page.state->_submit());
      QVERIFY(submit.finished);
      QCOMPARE(Toaster::history().last().message, QStringLiteral("Select the supplier this delivery came from."));
    }
    if (!toCreate.isEmpty()) {
      page.state->selectSupplier(page.state->supplierOptions().first());
      QVERIFY(!page.state->newSupplier());
      QCOMPARE(page.state->selectedSupplier()->name, QStringLiteral("Bolt"));
    }
  }

  // Two lines of one variant: one variant look-up and one units search at start give both the
  // preferred unit; a variant that cannot be looked up is skipped and not cached. A later unit
  // click uses the cache: several choices open the menu, a single one applies at once.
  void primingLooksUpEachVariantOnceAndCaches() {
    StockOpEnv env;
    env.serveOpening();
    env.server.on("GET", "/admin/5/inventory/products/10").reply(200, Json{{"data", boxedVariant(10)}});
    env.server.on("GET", "/admin/5/inventory/products/11").reply(404, Json{{"message", "Variant not found"}});
    env.server.on("GET", "/admin/5/inventory/products/12")
        .reply(200, Json{{"data", stockOpVariantJson(12, "Loose",
                                                     Json{{"base_unit_id", 3},
                                                          {"base_unit", Json{{"id", 3}, {"name", "Piece"}}}})}});
    env.server.on("POST", kStockOpUnitsPath).reply(200, companyUnits());
    ReviewStatePage page(Json{{"items", Json::array({reviewItem("Soda A", 10), reviewItem("Soda B", 10),
                                                     reviewItem("Gone", 11), reviewItem("New thing")})}});
    page.state->start();
    QTRY_COMPARE(page.line(1)->chosenUnitLabel, std::optional<QString>("Box"));
    QTRY_COMPARE(env.server.hits("GET", "/admin/5/inventory/products/11"), 1);
    QTest::qWait(50);
    QCOMPARE(page.line(0)->unitId, Id::ofInteger(4));
    QCOMPARE(page.line(0)->chosenUnitLabel, std::optional<QString>("Box"));
    QCOMPARE(page.line(0)->variantUnit, std::optional<QString>("Box"));
    QCOMPARE(page.line(0)->unitLabel(), QStringLiteral("Box"));
    QVERIFY(page.line(2)->unitId.isNone());
    QCOMPARE(env.server.hits("GET", "/admin/5/inventory/products/10"), 1);
    QCOMPARE(env.server.hits("POST", kStockOpUnitsPath), 1);
    QVERIFY(page.state->cachedVariantUnits(Id::ofInteger(10)));
    QVERIFY(!page.state->cachedVariantUnits(Id::ofInteger(11)));

    int opened = 0;
    TaskOutcome<void> click = awaitTask(page.state->_openUnitPopover(page.line(0), [&opened] { ++opened; }));
    QVERIFY(click.finished);
    QCOMPARE(opened, 1);
    QCOMPARE(env.server.hits("GET", "/admin/5/inventory/products/10"), 1);
    QCOMPARE(page.state->cachedVariantUnits(Id::ofInteger(10))->options.size(), size_t(2));

    // Not cached after a failure: asked again; still no menu.
    click = awaitTask(page.state->_openUnitPopover(page.line(2), [&opened] { ++opened; }));
    QCOMPARE(env.server.hits("GET", "/admin/5/inventory/products/11"), 2);
    QCOMPARE(opened, 1);

    // A single choice is applied without a menu.
    auto* soda = page.line(3).get();
    Q_UNUSED(soda);
    page.state->_applyPickedVariant(page.line(3), Variant::fromJson(stockOpVariantJson(12, "Loose")));
    click = awaitTask(page.state->_openUnitPopover(page.line(3), [&opened] { ++opened; }));
    QCOMPARE(opened, 1);
    QCOMPARE(page.line(3)->chosenUnitLabel, std::optional<QString>("Piece"));
    QCOMPARE(env.server.hits("POST", kStockOpUnitsPath), 1);  // company units cached

    // The line sheet's "Receive In" lists the cached choices with the line's own marked.
    TaskOutcome<void> picking;
    auto runner = captureTask(page.state->_pickReceiveUnit(page.line(0)), &picking);
    SearchPickerBody* body = scanOpenPicker(page.window);
    QVERIFY(body);
    QTRY_COMPARE(scanPickerLabels(body), QStringList({"Piece", "Box"}));
    QVERIFY(scanPickRow(body, QStringLiteral("Piece")));
    QTRY_VERIFY(picking.finished);
    QCOMPARE(page.line(0)->unitId, Id::ofInteger(3));
    QCOMPARE(page.line(0)->chosenUnitLabel, std::optional<QString>("Piece"));
    QCOMPARE(page.line(0)->variantUnit, std::optional<QString>("Piece"));
    QCOMPARE(page.line(1)->chosenUnitLabel, std::optional<QString>("Box"));
    QCOMPARE(env.server.hits("GET", "/admin/5/inventory/products/10"), 1);
  }

  // A variant read that fails (not a missing variant) is no empty choice list: the priming shows
  // the server's message once for the run and still primes the other variants; a unit click asks
  // again, shows the failure and opens no menu.
  void failedVariantReadIsShownNotEmpty() {
    StockOpEnv env;
    env.serveOpening();
    env.server.on("GET", "/admin/5/inventory/products/10").reply(200, Json{{"data", boxedVariant(10)}});
    env.server.on("GET", "/admin/5/inventory/products/11").reply(500, Json{{"message", "Catalogue is down"}});
    env.server.on("GET", "/admin/5/inventory/products/13").reply(500, Json{{"message", "Catalogue is down"}});
    env.server.on("POST", kStockOpUnitsPath).reply(200, companyUnits());
    ReviewStatePage page(Json{{"items", Json::array({reviewItem("Down A", 11), reviewItem("Down B", 13),
                                                     reviewItem("Soda", 10)})}});
    page.state->start();
    QTRY_COMPARE(page.line(2)->chosenUnitLabel, std::optional<QString>("Box"));
    QCOMPARE(env.server.hits("GET", "/admin/5/inventory/products/11"), 1);
    QCOMPARE(env.server.hits("GET", "/admin/5/inventory/products/13"), 1);
    auto failureToasts = [] {
      int count = 0;
      for (const Toaster::Toast& toast : Toaster::history())
        if (toast.kind == Toaster::Kind::error && toast.message == QStringLiteral("Catalogue is down")) ++count;
      return count;
    };
    QCOMPARE(failureToasts(), 1);
    QVERIFY(page.line(0)->unitId.isNone());
    QVERIFY(!page.state->cachedVariantUnits(Id::ofInteger(11)));

    int opened = 0;
    TaskOutcome<void> click = awaitTask(page.state->_openUnitPopover(page.line(0), [&opened] { ++opened; }));
    QVERIFY(click.finished);
    QVERIFY(!click.error);
    QCOMPARE(env.server.hits("GET", "/admin/5/inventory/products/11"), 2);
    QCOMPARE(opened, 0);
    QCOMPARE(failureToasts(), 2);
  }

  // Company units that fail to load are no company without units: the priming applies nothing and
  // caches nothing after the request's toast; a unit click asks again and then gets the choices. A
  // new line's unit menu stays shut after a failed load and asks again on the next click.
  void failedCompanyUnitsAreAskedAgain() {
    StockOpEnv env;
    env.serveOpening();
    env.server.on("GET", "/admin/5/inventory/products/10").reply(200, Json{{"data", boxedVariant(10)}});
    env.server.on("POST", kStockOpUnitsPath).reply(500, Json{{"message", "Units down"}});
    ReviewStatePage page(Json{{"items", Json::array({reviewItem("Soda", 10), reviewItem("New thing")})}});
    page.state->start();
    QTRY_COMPARE(env.server.hits("POST", kStockOpUnitsPath), 1);
    QTest::qWait(50);
    QVERIFY(page.line(0)->unitId.isNone());
    QVERIFY(!page.line(0)->chosenUnitLabel);
    QVERIFY(!page.state->cachedVariantUnits(Id::ofInteger(10)));
    QVERIFY(!page.state->companyUnits());
    QCOMPARE(env.toasts.count(QStringLiteral("Units down")), 1);

    int opened = 0;
    QVERIFY(awaitTask(page.state->_openNewItemUnitMenu(page.line(1), [&opened] { ++opened; })).finished);
    QCOMPARE(env.server.hits("POST", kStockOpUnitsPath), 2);
    QCOMPARE(opened, 0);

    env.server.on("POST", kStockOpUnitsPath).reply(200, companyUnits());
    QVERIFY(awaitTask(page.state->_openUnitPopover(page.line(0), [&opened] { ++opened; })).finished);
    QCOMPARE(env.server.hits("POST", kStockOpUnitsPath), 3);
    QCOMPARE(opened, 1);
    QCOMPARE(page.state->cachedVariantUnits(Id::ofInteger(10))->options.size(), size_t(2));
    QVERIFY(awaitTask(page.state->_openNewItemUnitMenu(page.line(1), [&opened] { ++opened; })).finished);
    QCOMPARE(opened, 2);
    QCOMPARE(env.server.hits("POST", kStockOpUnitsPath), 3);  // kept once loaded
  }

  // The checks of submit in order, each with its toast and nothing sent.
  void submitChecks() {
    StockOpEnv env;
    {
      ReviewStatePage page(Json{{"items", Json::array()}, {"supplier", Json{{"name", "Acme"}}}});
      awaitTask(page.state->_submit());
      QCOMPARE(Toaster::history().last().message, QStringLiteral("Keep at least one item to restock."));
    }
    {
      ReviewStatePage page(Json{{"items", Json::array({reviewItem("One")})}});
      awaitTask(page.state->_submit());
      QCOMPARE(Toaster::history().last().message, QStringLiteral("Select the supplier this delivery came from."));
    }
    {
      ReviewStatePage page(Json{{"items", Json::array({reviewItem("One")})}, {"supplier", Json{{"name", "Acme"}}}});
      page.line(0)->name = QStringLiteral("  ");
      awaitTask(page.state->_submit());
      QCOMPARE(Toaster::history().last().message, QStringLiteral("Every new product needs a name."));
    }
    QCOMPARE(env.requestsTo(kReviewCommitPath).size(), 0);
  }

  // A scanned supplier to create with every line matched: the question names only the supplier;
  // "Cancel" sends nothing; "Proceed" commits once (a second submit meanwhile is ignored) with the
  // scanned supplier, and the page is told to close.
  void submitWithTheScannedSupplierCommitsOnce() {
    StockOpEnv env;
    env.serveOpening();
    env.server.on("POST", kReviewCommitPath).reply(201, Json{{"message", "Restocked"}, {"data", Json::object()}}).delay(300ms);
    ReviewStatePage page(Json{{"items", Json::array({Json{{"name", "Soda"}, {"variant_id", 10}, {"quantity", 2},
                                                          {"cost_price", 12.345}}})},
                              {"supplier", Json{{"name", " New Co "}, {"phone", "0917"}}},
                              {"reference_code", "INV-1"},
                              {"document_date", "2024-05-01"}});
    QSignalSpy committed(page.state.data(), &ScanDocumentReviewState::committed);

    for (const char* answer : {"dialog_cancel", "form_submit"}) {
      TaskOutcome<void> submit;
      auto runner = captureTask(page.state->_submit(), &submit);
      WarningDialog* question = nullptr;
      QTRY_VERIFY((question = reviewQuestion(page)) != nullptr);
      QCOMPARE(question->findChild<DialogHeader*>()->titleLabel()->text(), QStringLiteral(R"(Create the supplier "New Co"?)"));
      QCOMPARE(question->findChild<QLabel*>(QStringLiteral("warning_dialog_message"))->text(),
               QStringLiteral("These are not in your inventory yet. They will be created, then the delivery is restocked "
                              "against them."));
      if (QByteArray(answer) == "dialog_cancel") {
        page.window.topRoute()->close(std::any());
        QTRY_VERIFY(submit.finished);
        QVERIFY(!page.state->submitting());
        QCOMPARE(env.requestsTo(kReviewCommitPath).size(), 0);
        QTRY_VERIFY(!reviewQuestion(page));
        continue;
      }
      auto* proceed = question->findChild<QAbstractButton*>(QStringLiteral("form_submit"));
      QVERIFY(proceed);
      proceed->click();
      QTRY_VERIFY(page.state->submitting());
      TaskOutcome<void> second = awaitTask(page.state->_submit(), 1s);
      QVERIFY(second.finished);
      QTRY_VERIFY(submit.finished);
    }
    QCOMPARE(committed.count(), 1);
    QVERIFY(page.state->submitting());
    QCOMPARE(env.requestsTo(kReviewCommitPath).size(), 1);
    QCOMPARE(QString::fromUtf8(env.requestsTo(kReviewCommitPath).first().body),
             QStringLiteral(R"({"items":[{"quantity":2.0,"source_text":"Soda","variant_id":10,"cost_price":12.345}],)"
                            R"("supplier":{"name":"New Co","phone":"0917"},"reference_code":"INV-1",)"
                            R"("notes":"Receipt dated 2024-05-01"})"));
  }

  // A chosen supplier: the new line goes through the editor, the question counts it alone, and the
  // commit names the supplier by id; a refused commit leaves the page ready to try again.
  void submitWithAChosenSupplier() {
    StockOpEnv env;
    env.serveOpening(Json::object(), Json::array({Json{{"id", 8}, {"name", "Acme"}}}));
    env.server.on("POST", kReviewCommitPath).reply(422, Json{{"message", "Stock is locked"}});
    ReviewStatePage page(Json{{"items", Json::array({Json{{"name", "Soda"}, {"variant_id", 10}},
                                                     Json{{"name", "Chips"}, {"quantity", 3}, {"cost_price", 5}}})},
                              {"supplier", Json{{"name", "Scanned Co"}}}});
    page.state->start();
    QTRY_VERIFY(!page.state->loadingSuppliers());
    page.state->selectSupplier(page.state->supplierOptions().first());
    page.state->setNotes(QStringLiteral("  "));

    TaskOutcome<void> submit;
    auto runner = captureTask(page.state->_submit(), &submit);
    WarningDialog* question = reviewQuestionAfterEditor(page);
    QVERIFY(question);
    QCOMPARE(question->findChild<DialogHeader*>()->titleLabel()->text(), QStringLiteral("Create 1 new product?"));
    question->findChild<QAbstractButton*>(QStringLiteral("form_submit"))->click();
    QTRY_VERIFY(submit.finished);
    QVERIFY(!page.state->submitting());
    QCOMPARE(page.state->lines().size(), size_t(2));
    QCOMPARE(QString::fromUtf8(env.requestsTo(kReviewCommitPath).first().body),
             QStringLiteral(R"({"items":[{"quantity":1.0,"source_text":"Soda","variant_id":10},)"
                            R"({"quantity":3.0,"source_text":"Chips","suggested_text":"Chips","cost_price":5.0,"is_new":true,)"
                            R"("name":"Chips"}],"supplier_id":8})"));
  }

  // Without a selected store nothing goes out: the commit says so and the page stays ready.
  void noStoreSendsNoCommit() {
    StockOpEnv env(QStringLiteral("manager"), {}, false);
    ReviewStatePage page(Json{{"items", Json::array({reviewItem("Soda", 10)})}, {"supplier", Json{{"name", "New Co"}}}});
    TaskOutcome<void> submit;
    auto runner = captureTask(page.state->_submit(), &submit);
    WarningDialog* question = nullptr;
    QTRY_VERIFY((question = reviewQuestion(page)) != nullptr);
    question->findChild<QAbstractButton*>(QStringLiteral("form_submit"))->click();
    QTRY_VERIFY(submit.finished);
    QVERIFY(!page.state->submitting());
    QVERIFY(env.toasts.contains(QStringLiteral("No store selected")));
    QCOMPARE(env.server.requests().size(), 0);
  }

  // Leaving stops a waiting operation where it is: a supplier answer after that changes nothing.
  void leavingStopsWaitingOperations() {
    StockOpEnv env;
    env.serveOpening(Json::object(), Json::array({Json{{"id", 8}, {"name", "Acme"}}}));
    env.server.on("POST", kStockOpSuppliersPath)
        .reply(200, Json{{"data", Json{{"suppliers", Json::array({Json{{"id", 8}, {"name", "Acme"}}})}}}})
        .delay(200ms);
    ReviewStatePage page(Json{{"items", Json::array({reviewItem("One", 1)})},
                              {"supplier", Json{{"name", "Acme"}, {"supplier_id", 8}}}});
    QSignalSpy left(page.state.data(), &ScanDocumentReviewState::leaveRequested);
    page.state->start();
    page.state->leave();
    QCOMPARE(left.count(), 1);
    QTest::qWait(400);
    QVERIFY(page.state->loadingSuppliers());
    QVERIFY(!page.state->selectedSupplier());
  }
};

TAVORO_TEST_MAIN(TstRestockScanReviewRequests)
#include "tst_restock_scan_review_requests.moc"
