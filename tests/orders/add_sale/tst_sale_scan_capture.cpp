// The sale's capture against the fake server and the Socket.IO peer: the upload under the orders'
// "/sale-documents" path, the "restock_scan:" status, result and error events, this road's texts
// (the receipt's drop refusal, "skip the delivery line", the store's word in the page's subtitle and
// in the time-out), a missing socket, and the two forms: the dialog closes with the document, the
// page opens the review and closes with true only when the review recorded the sale. The shared
// capture widget's own rules and its real 300 s wait are the products import's tests.
#include "products/scan/product_scan_capture_env.h"
#include "app/helpers/detached_task.h"
#include "app/services/socket_service.h"
#include "locator.h"
#include "screens/admin/orders/add_sale/sale_scan_review_screen.h"
#include "screens/admin/orders/add_sale/sale_scan_screen.h"
#include "test_registry.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/form_input.h"

#include <QLabel>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

const QByteArray kSaleCaptureScanPath = "/admin/7/orders/sale-documents/scan";
const Json kSaleCaptureLines =
    Json::array({Json{{"name", "Cola 1.5L"}, {"quantity", 2}, {"selling_price", 1.49}, {"variant_id", 8}},
                 Json{{"name", "Ube Jam"}, {"quantity", 1}}});

QString saleCaptureSent(const ProductScanCaptureEnv& env, const char* key) {
  const QList<RecordedRequest> sent = env.env->requestsTo(kSaleCaptureScanPath);
  if (sent.isEmpty()) return QStringLiteral("<none>");
  const Json body = sent.last().json();
  return body.contains(key) ? QString::fromStdString(body[key].get<std::string>()) : QStringLiteral("<absent>");
}

bool saleCaptureDrop(ProductScanCaptureEnv& env, SaleScanScreen* screen, const QString& name, const QByteArray& bytes) {
  runDetached(screen->_onDrop({env.dropped(name, bytes)}), QStringLiteral("test drop"));
  QDeadlineTimer deadline(3000);
  while (screen->imageBytes() != bytes && !deadline.hasExpired()) QTest::qWait(20);
  return screen->imageBytes() == bytes;
}

void saleCaptureUseLabel(ProductScanCaptureEnv& env, const QString& label) {
  AuthStoreOption option;
  option.moduleLabels.insert(QStringLiteral("orders"), label);
  env.env->auth->auth().applyModulesFromStoreOption(option, false);
}

}  // namespace

class TstSaleScanCapture : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

 private slots:
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // A dropped upper-case ".JPG" goes to the sale path with the trimmed notes; the request's status
  // line shows; the result closes the dialog with the document. Another file type is refused with
  // the receipt's message first, and the image stays.
  void dialogSendsTheReceiptAndClosesWithTheDocument() {
    ProductScanCaptureEnv env;
    QVERIFY2(env.peer.port() != 0, qPrintable(env.peer.errorText()));
    env.env->server.on("POST", kSaleCaptureScanPath).reply(202, scanEnvelope(Json{{"request_id", "s1"}}));
    TaskOutcome<std::optional<ScannedDocument>> outcome;
    OverlayTestWindow window(QSize(1366, 768));
    auto runner = captureTask(SaleScanScreen::showDialog(window.window.get()), &outcome);
    SaleScanScreen* screen = nullptr;
    QTRY_VERIFY((screen = window.window->findChild<SaleScanScreen*>("sale_scan_screen")) != nullptr);
    QVERIFY(screen->isDialog());
    auto* explanation = screen->findChild<QLabel*>("sale_scan_screen_notes_explanation");
    QVERIFY(explanation && explanation->text().contains(QStringLiteral("\"skip the delivery line\"")));

    const QByteArray photo = scanPngBytes();
    QVERIFY(saleCaptureDrop(env, screen, QStringLiteral("RECEIPT.JPG"), photo));
    runDetached(screen->_onDrop({env.dropped(QStringLiteral("receipt.pdf"), scanPngBytes({9, 9}))}), QStringLiteral("test drop"));
    QTRY_VERIFY(env.env->toasts().contains(QStringLiteral("Drop a PNG, JPEG, or HEIC image of the receipt.")));
    QVERIFY(screen->imageBytes() == photo);

    screen->notesField()->setText(QStringLiteral("  prices include VAT "));
    QVERIFY(env.socketUp());
    QTest::mouseClick(screen->extractButton(), Qt::LeftButton);
    QTRY_COMPARE(env.env->requestsTo(kSaleCaptureScanPath).size(), 1);
    QCOMPARE(saleCaptureSent(env, "image_base64"), QString::fromLatin1(photo.toBase64()));
    QCOMPARE(saleCaptureSent(env, "mime_type"), QStringLiteral("image/jpeg"));
    QCOMPARE(saleCaptureSent(env, "prompt"), QStringLiteral("prices include VAT"));
    QVERIFY(env.env->requestsTo(kScanPath).isEmpty());  // not the products import's
    QTRY_COMPARE(screen->status(), QStringLiteral("Document received…"));

    env.emitScan("restock_scan:status", Json{{"request_id", "s1"}, {"message", " Matching 2 lines "}});
    QTRY_COMPARE(screen->statusLabel()->text(), QStringLiteral("Matching 2 lines"));
    env.emitScan("restock_scan:result", scanResultPayload("s1", kSaleCaptureLines));
    QTRY_VERIFY(outcome.finished);
    QVERIFY(outcome.value && outcome.value->has_value());
    QCOMPARE(int((*outcome.value)->items.size()), 2);
    QCOMPARE((*outcome.value)->items[0].variantId, Id::ofInteger(8));
  }

  // The page form with the store's word: a reading error leaves it idle with the image; a result
  // opens the review; leaving the review comes back with the image kept; a review that recorded
  // the sale closes the page with true.
  void pageOpensTheReviewAndClosesOnlyAfterARecordedSale() {
    ProductScanCaptureEnv env;
    saleCaptureUseLabel(env, QStringLiteral("Sales"));
    env.env->server.on("POST", kSaleCaptureScanPath).reply(202, scanEnvelope(Json{{"request_id", "p1"}}));
    TaskOutcome<bool> outcome;
    OverlayTestWindow window(QSize(390, 844));
    auto runner = captureTask(SaleScanScreen::pushPage(window.window.get()), &outcome);
    SaleScanScreen* screen = nullptr;
    QTRY_VERIFY((screen = window.window->findChild<SaleScanScreen*>("sale_scan_screen")) != nullptr);
    QVERIFY(!screen->isDialog());
    auto* subtitle = screen->findChild<ElidedLabel*>("app_bar_subtitle_text");
    QVERIFY(subtitle);
    QCOMPARE(subtitle->text(), QStringLiteral("Record a sale from a receipt"));
    const QByteArray photo = scanPngBytes(QSize(30, 30), Qt::red);
    QVERIFY(saleCaptureDrop(env, screen, QStringLiteral("receipt.png"), photo));
    QVERIFY(env.socketUp());

    QTest::mouseClick(screen->extractButton(), Qt::LeftButton);
    QTRY_COMPARE(screen->status(), QStringLiteral("Document received…"));
    env.emitScan("restock_scan:error", Json{{"request_id", "p1"}, {"error", "The photo is too blurry"}});
    QTRY_VERIFY(env.env->toasts().contains(QStringLiteral("The photo is too blurry")));
    QTRY_VERIFY(!screen->isScanning());
    QVERIFY(screen->imageBytes() == photo);

    for (const bool recorded : {false, true}) {
      // Each scan has its own request id, as the server gives.
      const char* id = recorded ? "p3" : "p2";
      env.env->server.on("POST", kSaleCaptureScanPath).reply(202, scanEnvelope(Json{{"request_id", id}}));
      QTest::mouseClick(screen->extractButton(), Qt::LeftButton);
      QTRY_COMPARE(screen->status(), QStringLiteral("Document received…"));
      env.emitScan("restock_scan:result", scanResultPayload(id, kSaleCaptureLines));
      SaleScanReviewScreen* review = nullptr;
      QTRY_VERIFY((review = window.window->findChild<SaleScanReviewScreen*>()) != nullptr && review->isVisible());
      QVERIFY(closeRouteOf(review, std::any(recorded)));
      if (!recorded) {
        QTRY_VERIFY(!screen->isScanning());
        QVERIFY(screen->imageBytes() == photo);
        QTest::qWait(50);
        QVERIFY(!outcome.finished);
        QTRY_VERIFY(!window.window->findChild<SaleScanReviewScreen*>());
      }
    }
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(outcome.value, std::optional<bool>(true));
  }

  void failuresSayThisRoadsTexts_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("toast");
    QTest::newRow("no answer in time (the store's word)")
        << "timeout" << "The scan is taking longer than expected. Check your sale list in a moment, or try a clearer photo.";
    QTest::newRow("no socket") << "no socket" << "Not connected to the server. Please sign in again.";
  }
  // The wait shortened through the timings: the failure is said once and the screen is idle again
  // with its image and notes.
  void failuresSayThisRoadsTexts() {
    QFETCH(QString, kind);
    QFETCH(QString, toast);
    Timings t = instantOverlays();
    t.documentScanWait = 400ms;
    TimingsOverride shortWait(t);
    ProductScanCaptureEnv env;
    saleCaptureUseLabel(env, QStringLiteral("Sales"));
    env.env->server.on("POST", kSaleCaptureScanPath).reply(202, scanEnvelope(Json{{"request_id", "t1"}}));
    TaskOutcome<std::optional<ScannedDocument>> outcome;
    OverlayTestWindow window(QSize(1366, 768));
    auto runner = captureTask(SaleScanScreen::showDialog(window.window.get()), &outcome);
    SaleScanScreen* screen = nullptr;
    QTRY_VERIFY((screen = window.window->findChild<SaleScanScreen*>("sale_scan_screen")) != nullptr);
    const QByteArray photo = scanPngBytes();
    QVERIFY(saleCaptureDrop(env, screen, QStringLiteral("receipt.png"), photo));
    screen->notesField()->setText(QStringLiteral("skip the delivery line"));
    QVERIFY(env.socketUp());
    if (kind == "no socket") Locator::instance().get<SocketService>().disconnectSocket();
    QTest::mouseClick(screen->extractButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(env.env->toasts().contains(toast), 5000);
    QTRY_VERIFY(!screen->isScanning());
    QCOMPARE(env.env->toasts().count(toast), 1);
    QVERIFY(screen->imageBytes() == photo);
    QCOMPARE(screen->notes(), QStringLiteral("skip the delivery line"));
    QVERIFY(!outcome.finished);
    closeRouteOf(screen);
    QTRY_VERIFY(outcome.finished);
  }
};

TAVORO_TEST_MAIN(TstSaleScanCapture)
#include "tst_sale_scan_capture.moc"
