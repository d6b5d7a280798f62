// The review base as the restock and the past sale configure it, against the fake server: a line
// edited on the grid, then the commit under each answer the server can give. An accepted one,
// also one whose answer names no record, goes once and closes the review; a refused one and one
// that got no answer back keep the lines, and a second press while a commit is out sends nothing.
// What the server recorded is the use's own commit body.
#include "document_scan/document_scan_test_env.h"
#include "overlay_test_window.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_state.h"
#include "screens/admin/orders/add_sale/add_sale_api.h"
#include "screens/admin/orders/add_sale/sale_scan_review_controller.h"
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
  Json body;
};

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
    use.body = Json{{"items", Json::array({Json{{"quantity", 3.0},
                                                {"source_text", "Soda 1L"},
                                                {"variant_id", 11},
                                                {"cost_price", 4.5}}})},
                    {"supplier_id", 8},
                    {"reference_code", "INV-9"}};
  } else {
    use.make = [](ScannedDocument document, QWidget* page) { return new SaleScanReviewController(std::move(document), page); };
    use.document = Json{{"items", Json::array({line})}, {"reference_code", "R-1"}};
    use.commitPath = "/admin/7/orders";
    use.serve = [](FakeRestServer&) {};
    use.ready = [](ScanReviewController*) { return true; };
    use.body = AddSaleApi::orderBody(Id(), {AddSaleLine{Id::ofInteger(11), 3, 6}}, QStringLiteral("Cash"),
                                     QStringLiteral("R-1"), 18);
  }
  return use;
}

enum class CommitAnswer { accepted, noRecord, refused, noAnswer };

}  // namespace

Q_DECLARE_METATYPE(CommitAnswer)

class TstScanReviewUses : public QObject {
  Q_OBJECT

 private slots:
  void commitGoesOnce_data() {
    QTest::addColumn<QString>("use");
    QTest::addColumn<CommitAnswer>("answer");
    for (const char* use : {"restock", "past sale"}) {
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
    auto* page = new QWidget(window.window.get());
    window.window->layout()->addWidget(page);
    QPointer<ScanReviewController> review = config.make(ScannedDocument::fromJson(config.document), page);
    review->start();
    QTRY_VERIFY(config.ready(review));
    review->setLineQuantityText(review->lines().front(), QStringLiteral("3"));
    QSignalSpy committed(review.data(), &ScanReviewController::committed);

    TaskOutcome<void> first;
    auto runner = captureTask(review->_submit(), &first);
    QTRY_VERIFY(review->submitting());
    (void)awaitTask(review->_submit());  // ignored while the first is out
    QTRY_VERIFY(first.finished);
    QVERIFY(!first.error);
    const QList<RecordedRequest> sent = env.requestsTo(config.commitPath);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(QString::fromStdString(sent.first().json().dump()), QString::fromStdString(config.body.dump()));

    const bool accepted = answer == CommitAnswer::accepted || answer == CommitAnswer::noRecord;
    QCOMPARE(committed.size(), accepted ? 1 : 0);
    QCOMPARE(review->submitting(), accepted);  // an accepted commit keeps every control off
    if (answer == CommitAnswer::refused) QVERIFY(env.toasts().contains(QStringLiteral("Refused here")));
    QCOMPARE(review->lines().size(), size_t(1));
    QCOMPARE(review->lines().front()->quantity, 3.0);

    // Once more: nothing goes after an accepted commit; a kept review sends the same body again.
    env.server.on("POST", config.commitPath).reply(201, Json{{"message", "Done"}, {"data", Json{{"order", Json{{"id", 701}}}}}});
    (void)awaitTask(review->_submit());
    QTRY_COMPARE(env.requestsTo(config.commitPath).size(), accepted ? 1 : 2);
    QCOMPARE(committed.size(), 1);
    if (!accepted)
      QCOMPARE(QString::fromStdString(env.requestsTo(config.commitPath).last().json().dump()),
               QString::fromStdString(config.body.dump()));
  }
};

TAVORO_TEST_MAIN(TstScanReviewUses)
#include "tst_scan_review_uses.moc"
