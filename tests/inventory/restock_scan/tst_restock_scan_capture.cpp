// The restock capture against the fake server and the Socket.IO peer: the upload under the
// restock-document path, the "restock_scan:" status, result and error events, the receipt's drop
// refusal, and the two forms: the dialog closes with the document, the page opens the restock
// review and closes with true only when the review did.
#include "products/scan/product_scan_capture_env.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_screen.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_screen.h"
#include "test_registry.h"
#include "widgets/shared/forms/form_input.h"

#include <QLabel>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

const QByteArray kRestockCaptureScanPath = "/admin/7/inventory/restock-documents/scan";
const QString kRestockCaptureName = QStringLiteral("restock_scan_document_screen");
const Json kRestockCaptureLines = Json::array({Json{{"name", "Coke 1L"}, {"variant_id", 5}}, Json{{"name", "Ube Jam"}}});

QString restockCaptureSent(const ProductScanCaptureEnv& env, const char* key) {
  const QList<RecordedRequest> sent = env.env->requestsTo(kRestockCaptureScanPath);
  if (sent.isEmpty()) return QStringLiteral("<none>");
  const Json body = sent.last().json();
  return body.contains(key) ? QString::fromStdString(body[key].get<std::string>()) : QStringLiteral("<absent>");
}

bool restockCaptureDrop(ProductScanCaptureEnv& env, ScanDocumentScreen* screen, const QString& name, const QByteArray& bytes) {
  runDetached(screen->_onDrop({env.dropped(name, bytes)}), QStringLiteral("test drop"));
  QDeadlineTimer deadline(3000);
  while (screen->imageBytes() != bytes && !deadline.hasExpired()) QTest::qWait(20);
  return screen->imageBytes() == bytes;
}

}  // namespace

class TstRestockScanCapture : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

 private slots:
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // A dropped upper-case ".JPG" goes to the restock path with the trimmed notes; the request's
  // status line shows; the result closes the dialog with the document. Another file type is
  // refused with the receipt's message first, and the image stays.
  void dialogSendsTheReceiptAndClosesWithTheDocument() {
    ProductScanCaptureEnv env;
    QVERIFY2(env.peer.port() != 0, qPrintable(env.peer.errorText()));
    env.env->server.on("POST", kRestockCaptureScanPath).reply(202, scanEnvelope(Json{{"request_id", "d1"}}));
    TaskOutcome<std::optional<ScannedDocument>> outcome;
    OverlayTestWindow window(QSize(1366, 768));
    auto runner = captureTask(ScanDocumentScreen::showDialog(window.window.get()), &outcome);
    ScanDocumentScreen* screen = nullptr;
    QTRY_VERIFY((screen = window.window->findChild<ScanDocumentScreen*>(kRestockCaptureName)) != nullptr);
    QVERIFY(screen->returnsDocument());

    const QByteArray photo = scanPngBytes();
    QVERIFY(restockCaptureDrop(env, screen, QStringLiteral("RECEIPT.JPG"), photo));
    runDetached(screen->_onDrop({env.dropped(QStringLiteral("receipt.pdf"), scanPngBytes({9, 9}))}), QStringLiteral("test drop"));
    QTRY_VERIFY(env.env->toasts().contains(QStringLiteral("Drop a PNG, JPEG, or HEIC image of the receipt.")));
    QVERIFY(screen->imageBytes() == photo);

    screen->notesField()->setText(QStringLiteral("  skip the freight line "));
    QVERIFY(env.socketUp());
    QTest::mouseClick(screen->extractButton(), Qt::LeftButton);
    QTRY_COMPARE(env.env->requestsTo(kRestockCaptureScanPath).size(), 1);
    QCOMPARE(restockCaptureSent(env, "image_base64"), QString::fromLatin1(photo.toBase64()));
    QCOMPARE(restockCaptureSent(env, "mime_type"), QStringLiteral("image/jpeg"));
    QCOMPARE(restockCaptureSent(env, "prompt"), QStringLiteral("skip the freight line"));
    QVERIFY(env.env->requestsTo(kScanPath).isEmpty());  // not the products import's
    QTRY_COMPARE(screen->status(), QStringLiteral("Document received…"));

    env.emitScan("restock_scan:status", Json{{"request_id", "d1"}, {"message", " Matching 2 lines "}});
    QTRY_COMPARE(screen->statusLabel()->text(), QStringLiteral("Matching 2 lines"));
    env.emitScan("restock_scan:result", scanResultPayload("d1", kRestockCaptureLines));
    QTRY_VERIFY(outcome.finished);
    QVERIFY(outcome.value && outcome.value->has_value());
    QCOMPARE(int((*outcome.value)->items.size()), 2);
    QCOMPARE((*outcome.value)->items[0].variantId, Id::ofInteger(5));
  }

  // The page form: a reading error leaves it idle with the image; a result opens the restock review;
  // leaving that review comes back with the image kept; a review that committed closes the page with
  // true.
  void pageOpensTheReviewAndClosesOnlyAfterACommit() {
    ProductScanCaptureEnv env;
    env.env->server.on("POST", kRestockCaptureScanPath).reply(202, scanEnvelope(Json{{"request_id", "p1"}}));
    TaskOutcome<bool> outcome;
    OverlayTestWindow window(QSize(390, 844));
    auto runner = captureTask(ScanDocumentScreen::pushPage(window.window.get()), &outcome);
    ScanDocumentScreen* screen = nullptr;
    QTRY_VERIFY((screen = window.window->findChild<ScanDocumentScreen*>(kRestockCaptureName)) != nullptr);
    QVERIFY(!screen->returnsDocument());
    const QByteArray photo = scanPngBytes(QSize(30, 30), Qt::red);
    QVERIFY(restockCaptureDrop(env, screen, QStringLiteral("receipt.png"), photo));
    QVERIFY(env.socketUp());

    QTest::mouseClick(screen->extractButton(), Qt::LeftButton);
    QTRY_COMPARE(screen->status(), QStringLiteral("Document received…"));
    env.emitScan("restock_scan:error", Json{{"request_id", "p1"}, {"error", "The photo is too blurry"}});
    QTRY_VERIFY(env.env->toasts().contains(QStringLiteral("The photo is too blurry")));
    QTRY_VERIFY(!screen->isScanning());
    QVERIFY(screen->imageBytes() == photo);

    for (const bool committed : {false, true}) {
      // Each scan has its own request id, as the server gives.
      const char* id = committed ? "p3" : "p2";
      env.env->server.on("POST", kRestockCaptureScanPath).reply(202, scanEnvelope(Json{{"request_id", id}}));
      QTest::mouseClick(screen->extractButton(), Qt::LeftButton);
      QTRY_COMPARE(screen->status(), QStringLiteral("Document received…"));
      env.emitScan("restock_scan:result", scanResultPayload(id, kRestockCaptureLines));
      ScanDocumentReviewScreen* review = nullptr;
      QTRY_VERIFY((review = window.window->findChild<ScanDocumentReviewScreen*>()) != nullptr && review->isVisible());
      QVERIFY(closeRouteOf(review, committed ? std::any(true) : std::any(false)));
      if (!committed) {
        QTRY_VERIFY(!screen->isScanning());
        QVERIFY(screen->imageBytes() == photo);
        QTest::qWait(50);
        QVERIFY(!outcome.finished);
        QTRY_VERIFY(!window.window->findChild<ScanDocumentReviewScreen*>());
      }
    }
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(outcome.value, std::optional<bool>(true));
  }
};

TAVORO_TEST_MAIN(TstRestockScanCapture)
#include "tst_restock_scan_capture.moc"
