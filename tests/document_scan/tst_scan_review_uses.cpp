// The review base as the restock, the past sale and the products import configure it, against the
// fake server: a line edited on the grid, then the commit (through the use's own steps: the
// products import's details page and question) under each answer the server can give. An accepted one,
// also one whose answer names no record, goes once and closes the review; a refused one and one
// that got no answer back keep the lines, and a second press while a commit is out sends nothing.
// The review page's frame as each use configures it, in both layouts: its parts' names, where its
// submit sits, the back button leaving with no result, and a submit turning every submit control
// busy until the accepted commit closes the page with true.
// One with no answer back may have been recorded: that is said, and the use's list under the review
// is read again before the submit is offered again. What the server recorded is the use's own
// commit body.
#include "document_scan/document_scan_test_env.h"
#include "overlay_test_window.h"
#include "app/interceptor/api/api_messages.h"
#include "locator.h"
#include "screens/admin/inventory/inventory_controller.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_screen.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_state.h"
#include "screens/admin/orders/add_sale/add_sale_api.h"
#include "screens/admin/orders/add_sale/sale_scan_review_controller.h"
#include "screens/admin/orders/add_sale/sale_scan_review_screen.h"
#include "screens/admin/orders/orders_controller.h"
#include "screens/admin/products/products_controller.h"
#include "screens/admin/products/scan_document/product_scan_api.h"
#include "screens/admin/products/scan_document/product_scan_review_screen.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/overlay_route.h"

#include <QAbstractButton>
#include "support/await_task.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// What differs between the uses the table drives.
struct ScanReviewUse {
  std::function<ScanReviewController*(ScannedDocument, QWidget*)> make;
  Json document;
  QByteArray commitPath;
  // The start's loads this use waits for, served.
  std::function<void(FakeRestServer&)> serve;
  std::function<bool(ScanReviewController*)> ready;
  // The commit body after the first line's quantity became 3 (a matched restock line sends its
  // cost alone).
  std::function<Json(ScanReviewController*)> body;
  // The list the review was opened over (leased and loaded under `context`; the lease is held
  // while the result lives) and the path it reads its first page from.
  std::function<std::shared_ptr<void>(QObject* context)> openList;
  QByteArray listPath;
  // The use's review page: pushed over a context, its names' prefix, its submit's label, and
  // whether the submit is the app bar's action under desktop chrome.
  std::function<QCoro::Task<bool>(QWidget*, ScannedDocument)> pushPage;
  QString pagePrefix;
  QString submitLabel;
  bool submitInAppBar = false;
};

// An empty first page of a list.
Json emptyPage() {
  return Json{{"data", Json{{"data", Json::array()}, {"total", 0}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

// The reads of a list's rows (not its counts, which ask for one row).
qsizetype listReads(const DocumentScanEnv& env, const QByteArray& path) {
  qsizetype reads = 0;
  for (const RecordedRequest& request : env.requestsTo(path)) {
    if (request.json().value("limit", 0) != 1) ++reads;
  }
  return reads;
}

template <typename List>
std::shared_ptr<void> leaseList() {
  return std::make_shared<Locator::Lease<List>>(Locator::instance().lease(std::make_unique<List>()));
}

// Walks a submit through the use's steps until its commit is out or it stopped: a question on
// screen is answered "Proceed", a page pushed over the review is finished.
void throughSteps(OverlayTestWindow& window, ScanReviewController* review, const TaskOutcome<void>& submit) {
  QDeadlineTimer deadline(8000);
  while (!review->submitting() && !submit.finished && !deadline.hasExpired()) {
    bool answered = false;
    for (WarningDialog* question : window.window->findChildren<WarningDialog*>()) {
      if (!question->isVisible()) continue;
      if (auto* proceed = question->findChild<QAbstractButton*>(QStringLiteral("form_submit"))) proceed->click();
      answered = true;
    }
    if (!answered) {
      if (OverlayRoute* top = window.topRoute()) top->close(std::any(true));
    }
    QTest::qWait(20);
  }
}

ScanReviewUse scanReviewUse(const QString& name) {
  const Json line{{"name", "Soda 1L"}, {"variant_id", 11}, {"quantity", 2}, {"cost_price", 4.5}, {"selling_price", 6}};
  ScanReviewUse use;
  if (name == QLatin1String("restock")) {
    use.make = [](ScannedDocument document, QWidget* page) { return new ScanDocumentReviewState(std::move(document), page); };
    use.document = Json{{"items", Json::array({line})},
                        {"reference_code", "INV-9"},
                        {"supplier", Json{{"supplier_id", 8}, {"name", "Acme"}}}};
    use.commitPath = "/admin/7/inventory/restock-documents/commit";
    use.serve = [](FakeRestServer& server) {
      server.on("POST", "/admin/7/inventory/suppliers/options")
          .reply(200, Json{{"data", Json{{"suppliers", Json::array({Json{{"id", 8}, {"name", "Acme"}}})}}}});
    };
    use.ready = [](ScanReviewController* review) {
      auto* restock = static_cast<ScanDocumentReviewState*>(review);
      return restock->selectedSupplier().has_value();
    };
    const Json body{{"items", Json::array({Json{{"quantity", 3.0},
                                                {"source_text", "Soda 1L"},
                                                {"variant_id", 11},
                                                {"cost_price", 4.5}}})},
                    {"supplier_id", 8},
                    {"reference_code", "INV-9"}};
    use.body = [body](ScanReviewController*) { return body; };
    use.listPath = "/admin/7/inventory/products/search";
    use.pushPage = &ScanDocumentReviewScreen::pushPage;
    use.pagePrefix = QStringLiteral("restock_scan_review");
    use.submitLabel = QStringLiteral("Submit Restock");
    use.submitInAppBar = true;
    use.openList = [](QObject* context) {
      std::shared_ptr<void> lease = leaseList<InventoryController>();
      Locator::instance().find<InventoryController>()->init(context);
      return lease;
    };
  } else if (name == QLatin1String("new products")) {
    use.make = [](ScannedDocument document, QWidget* page) { return new ProductScanReviewState(std::move(document), page); };
    use.document = Json{{"items", Json::array({line})}, {"reference_code", "P-2"}};
    use.commitPath = "/admin/7/products/documents/commit";
    use.serve = [](FakeRestServer&) {};
    use.ready = [](ScanReviewController*) { return true; };
    // The products as the lines group them, the matched variant read cleared.
    use.body = [](ScanReviewController* review) {
      const ScannedLines lines(review->lines().begin(), review->lines().end());
      return ProductScanApi::commitBody(groupScannedProducts(lines), QString(), QStringLiteral("P-2"));
    };
    use.listPath = "/admin/7/products/search";
    use.pushPage = &ProductScanReviewScreen::pushPage;
    use.pagePrefix = QStringLiteral("product_scan_review");
    use.submitLabel = QStringLiteral("Add Products");
    use.openList = [](QObject* context) {
      std::shared_ptr<void> lease = leaseList<ProductsController>();
      (void)awaitTask(Locator::instance().find<ProductsController>()->init(context));
      return lease;
    };
  } else {
    use.make = [](ScannedDocument document, QWidget* page) { return new SaleScanReviewController(std::move(document), page); };
    use.document = Json{{"items", Json::array({line})}, {"reference_code", "R-1"}};
    use.commitPath = "/admin/7/orders";
    use.serve = [](FakeRestServer&) {};
    use.ready = [](ScanReviewController*) { return true; };
    const Json body = AddSaleApi::orderBody(Id(), {AddSaleLine{Id::ofInteger(11), 3, 6}}, QStringLiteral("Cash"),
                                            QStringLiteral("R-1"), 18);
    use.body = [body](ScanReviewController*) { return body; };
    use.listPath = "/admin/7/orders/search";
    use.pushPage = &SaleScanReviewScreen::pushPage;
    use.pagePrefix = QStringLiteral("sale_scan_review");
    use.submitLabel = QStringLiteral("Record Order");
    use.openList = [](QObject* context) {
      std::shared_ptr<void> lease = leaseList<OrdersController>();
      (void)awaitTask(Locator::instance().find<OrdersController>()->init(context));
      return lease;
    };
  }
  return use;
}

enum class CommitAnswer { accepted, noRecord, refused, noAnswer };

// Walks a pressed submit through the use's steps over `page` until its commit is out: a question
// is answered "Proceed", a page pushed over the review is finished.
void throughPageSteps(OverlayTestWindow& window, QWidget* page, ScanReviewController* review) {
  QDeadlineTimer deadline(8000);
  while (review && !review->submitting() && !deadline.hasExpired()) {
    bool answered = false;
    for (WarningDialog* question : window.window->findChildren<WarningDialog*>()) {
      if (!question->isVisible()) continue;
      if (auto* proceed = question->findChild<QAbstractButton*>(QStringLiteral("form_submit"))) proceed->click();
      answered = true;
    }
    OverlayRoute* top = window.topRoute();
    if (!answered && top && !top->isAncestorOf(page)) top->close(std::any(true));
    QTest::qWait(20);
  }
}

}  // namespace

Q_DECLARE_METATYPE(CommitAnswer)

class TstScanReviewUses : public QObject {
  Q_OBJECT

 private slots:
  void pageFrame_data() {
    QTest::addColumn<QString>("use");
    QTest::addColumn<bool>("desktop");
    for (const char* use : {"restock", "past sale", "new products"}) {
      QTest::newRow(qPrintable(QStringLiteral("%1, phone").arg(use))) << QString::fromLatin1(use) << false;
      QTest::newRow(qPrintable(QStringLiteral("%1, desktop").arg(use))) << QString::fromLatin1(use) << true;
    }
  }

  void pageFrame() {
    QFETCH(QString, use);
    QFETCH(bool, desktop);
    const ScanReviewUse config = scanReviewUse(use);
    TimingsOverride timings{instantOverlays()};
    DocumentScanEnv env;
    env.server.on("GET", "/admin/7/counter/settings").reply(200, Json{{"data", Json{{"counter_setting", Json::object()}}}});
    config.serve(env.server);
    env.server.on("POST", config.commitPath)
        .reply(201, Json{{"message", "Done"}, {"data", Json{{"order", Json{{"id", 700}}}}}})
        .delay(std::chrono::milliseconds(300));
    OverlayTestWindow window(desktop ? QSize(1366, 768) : QSize(390, 844));
    const QString screenName = config.pagePrefix + QStringLiteral("_screen");

    for (const bool commit : {false, true}) {
      TaskOutcome<bool> outcome;
      auto runner = captureTask(config.pushPage(window.window.get(), ScannedDocument::fromJson(config.document)), &outcome);
      ScanReviewPage* page = nullptr;
      QTRY_VERIFY((page = window.window->findChild<ScanReviewPage*>(screenName)) && page->isVisible());
      for (const char* part : {"_app_bar", "_scroll", "_bottom_bar", "_items", "_items_card", "_result"})
        QVERIFY2(page->findChild<QWidget*>(config.pagePrefix + QLatin1String(part)), part);
      QCOMPARE(page->isDesktop(), desktop);
      const bool inAppBar = desktop && config.submitInAppBar;
      QCOMPARE(page->bottomBar()->isVisible(), !inAppBar);
      QCOMPARE(page->appBarSubmit() && page->appBarSubmit()->isVisible(), inAppBar);
      PrimaryButton* submit = page->submitControl();
      QCOMPARE(submit->label(), config.submitLabel);
      QCOMPARE(submit == page->appBarSubmit(), inAppBar);
      if (!inAppBar) {
        // 200 wide at the right under desktop chrome; the bar's width, 16 in from each side, on phones.
        if (desktop) {
          QCOMPARE(submit->width(), 200);
          QCOMPARE(submit->geometry().right(), page->bottomBar()->width() - 17);
        } else {
          QCOMPARE(submit->width(), page->bottomBar()->width() - 32);
        }
      }

      if (!commit) {
        QTest::mouseClick(page->findChild<QAbstractButton*>(config.pagePrefix +
                                                            QLatin1String(use == QLatin1String("new products") ? "_close" : "_back")),
                          Qt::LeftButton);
        QTRY_VERIFY(outcome.finished);
        QCOMPARE(outcome.value, std::optional<bool>(false));
        QTRY_VERIFY(!window.window->findChild<ScanReviewPage*>(screenName));
        continue;
      }
      QPointer<ScanReviewController> review = page->findChild<ScanReviewController*>();
      QTRY_VERIFY(config.ready(review));
      QTest::mouseClick(submit, Qt::LeftButton);
      throughPageSteps(window, page, review);
      QTRY_VERIFY(review && review->submitting());
      for (PrimaryButton* control : {static_cast<PrimaryButton*>(page->appBarSubmit()), page->bottomSubmit()})
        if (control) QVERIFY(control->isLoading());
      QTRY_VERIFY(outcome.finished);
      QCOMPARE(outcome.value, std::optional<bool>(true));
      QCOMPARE(env.requestsTo(config.commitPath).size(), 1);
    }
  }

  void commitGoesOnce_data() {
    QTest::addColumn<QString>("use");
    QTest::addColumn<CommitAnswer>("answer");
    for (const char* use : {"restock", "past sale", "new products"}) {
      QTest::newRow(qPrintable(QStringLiteral("%1, accepted").arg(use))) << QString::fromLatin1(use) << CommitAnswer::accepted;
      QTest::newRow(qPrintable(QStringLiteral("%1, no record in the answer").arg(use)))
          << QString::fromLatin1(use) << CommitAnswer::noRecord;
      QTest::newRow(qPrintable(QStringLiteral("%1, refused").arg(use))) << QString::fromLatin1(use) << CommitAnswer::refused;
      QTest::newRow(qPrintable(QStringLiteral("%1, no answer").arg(use))) << QString::fromLatin1(use) << CommitAnswer::noAnswer;
    }
  }

  void commitGoesOnce() {
    QFETCH(QString, use);
    QFETCH(CommitAnswer, answer);
    const ScanReviewUse config = scanReviewUse(use);
    TimingsOverride timings{instantOverlays()};
    DocumentScanEnv env;
    env.server.on("GET", "/admin/7/counter/settings").reply(200, Json{{"data", Json{{"counter_setting", Json::object()}}}});
    config.serve(env.server);
    auto& route = env.server.on("POST", config.commitPath);
    switch (answer) {
      case CommitAnswer::accepted:
        route.reply(201, Json{{"message", "Done"}, {"data", Json{{"order", Json{{"id", 700}}}}}}).delay(std::chrono::milliseconds(200));
        break;
      case CommitAnswer::noRecord: route.reply(201, Json{{"message", "Done"}}).delay(std::chrono::milliseconds(200)); break;
      case CommitAnswer::refused: route.reply(422, Json{{"message", "Refused here"}}).delay(std::chrono::milliseconds(200)); break;
      case CommitAnswer::noAnswer: route.closeBeforeReply(); break;
    }

    OverlayTestWindow window(QSize(1366, 768));
    env.server.on("POST", config.listPath).reply(200, emptyPage());
    QObject listPage;
    const std::shared_ptr<void> list = config.openList(&listPage);
    QTRY_COMPARE(listReads(env, config.listPath), qsizetype(1));
    auto* page = new QWidget(window.window.get());
    window.window->layout()->addWidget(page);
    QPointer<ScanReviewController> review = config.make(ScannedDocument::fromJson(config.document), page);
    review->start();
    QTRY_VERIFY(config.ready(review));
    review->setLineQuantityText(review->lines().front(), QStringLiteral("3"));
    QSignalSpy committed(review.data(), &ScanReviewController::committed);

    const qsizetype readsBefore = listReads(env, config.listPath);
    TaskOutcome<void> first;
    auto runner = captureTask(review->_submit(), &first);
    throughSteps(window, review, first);
    if (answer != CommitAnswer::noAnswer) {
      // The answer comes late: a second press meanwhile is ignored. (A closed connection answers
      // at once, too soon to press again under it.)
      QTRY_VERIFY(review->submitting());
      (void)awaitTask(review->_submit());
    }
    QTRY_VERIFY(first.finished);
    QVERIFY(!first.error);
    // Read again only when the commit may have gone through unseen, and before it is offered again.
    QCOMPARE(listReads(env, config.listPath), readsBefore + (answer == CommitAnswer::noAnswer ? 1 : 0));
    QCOMPARE(env.toasts().contains(api_messages::kMayHaveBeenRecorded), answer == CommitAnswer::noAnswer);
    const QList<RecordedRequest> sent = env.requestsTo(config.commitPath);
    QCOMPARE(sent.size(), 1);
    const QString body = QString::fromStdString(config.body(review).dump());
    QCOMPARE(QString::fromStdString(sent.first().json().dump()), body);

    const bool accepted = answer == CommitAnswer::accepted || answer == CommitAnswer::noRecord;
    QCOMPARE(committed.size(), accepted ? 1 : 0);
    QCOMPARE(review->submitting(), accepted);  // an accepted commit keeps every control off
    if (answer == CommitAnswer::refused) QVERIFY(env.toasts().contains(QStringLiteral("Refused here")));
    QCOMPARE(review->lines().size(), size_t(1));
    QCOMPARE(review->lines().front()->quantity, 3.0);

    // Once more: nothing goes after an accepted commit; a kept review sends the same body again.
    env.server.on("POST", config.commitPath).reply(201, Json{{"message", "Done"}, {"data", Json{{"order", Json{{"id", 701}}}}}});
    TaskOutcome<void> again;
    auto rerun = captureTask(review->_submit(), &again);
    throughSteps(window, review, again);
    QTRY_VERIFY(again.finished);
    QTRY_COMPARE(env.requestsTo(config.commitPath).size(), accepted ? 1 : 2);
    QCOMPARE(committed.size(), 1);
    if (!accepted)
      QCOMPARE(QString::fromStdString(env.requestsTo(config.commitPath).last().json().dump()),
               body);
  }
};

TAVORO_TEST_MAIN(TstScanReviewUses)
#include "tst_scan_review_uses.moc"
