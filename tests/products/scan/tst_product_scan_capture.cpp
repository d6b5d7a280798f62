// The capture screen against the fake server and the Socket.IO peer: the upload body, the status
// lines, an early result, every failure (error event, no lines, no id, refused, no socket, no
// answer in time) ending idle with the image kept, the page form's review, and the pick and drop
// rules.
#include "products/scan/product_scan_capture_env.h"
#include "app/helpers/detached_task.h"
#include "app/services/socket_service.h"
#include "locator.h"
#include "test_registry.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/zoomable_image_viewer.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

// Two usable lines, one with a price and one without. Tests that need a scan to succeed send
// these; one nameless item would count as no lines at all.
const Json kCaptureTwoLines = Json::array({Json{{"name", "Cap"}, {"selling_price", 80}}, Json{{"name", "Tea"}}});

// The capture in its dialog form on a desktop window, its outcome collected.
struct CaptureDialog {
  // The outcome outlives the window: closing the window ends the task, which writes it.
  TaskOutcome<std::optional<ScannedDocument>> outcome;
  // Member order matters: on destruction the window goes first, then this task, then the outcome
  // it writes to. It is optional because the dialog can only be started in the constructor's body,
  // once the window exists.
  std::optional<QCoro::Task<>> runner;
  OverlayTestWindow window{QSize(1366, 768)};
  // Not owned: it belongs to the dialog and must not be used once the dialog has closed, for
  // instance after a result.
  ProductScanScreen* screen = nullptr;

  CaptureDialog() {
    // The task starts here and keeps running while the test works with the screen; the dialog may
    // appear later, so the next line polls for it by object name.
    runner.emplace(captureTask(ProductScanScreen::showDialog(window.window.get()), &outcome));
    QTRY_VERIFY((screen = window.window->findChild<ProductScanScreen*>("product_scan_screen")) != nullptr);
  }
  // The dialog is closed and its task ended before the outcome goes.
  ~CaptureDialog() {
    // Looks the screen up again instead of using `screen`, since a result or the test itself may
    // have closed the dialog already.
    if (QWidget* open = window.window->findChild<ProductScanScreen*>("product_scan_screen")) closeRouteOf(open);
    // Closing needs the event loop, so the loop below keeps it turning until the task ends, for 3
    // s at the longest.
    QDeadlineTimer deadline(3000);
    while (!outcome.finished && !deadline.hasExpired()) QTest::qWait(20);
  }
  // The drop is handled asynchronously, so this polls until the screen holds exactly these bytes.
  // False means they were not taken within 3 s. Bytes the screen already holds pass at once, so a
  // second drop needs a different image to prove anything.
  bool drop(ProductScanCaptureEnv& env, const QString& name, const QByteArray& bytes) {
    runDetached(screen->_onDrop({env.dropped(name, bytes)}), QStringLiteral("test drop"));
    QDeadlineTimer deadline(3000);
    while (screen->imageBytes() != bytes && !deadline.hasExpired()) QTest::qWait(20);
    return screen->imageBytes() == bytes;
  }
  void extract() { QTest::mouseClick(screen->extractButton(), Qt::LeftButton); }
};

QString captureBodyText(const ProductScanCaptureEnv& env, const char* key) {
  const QList<RecordedRequest> sent = env.env->requestsTo(kScanPath);
  if (sent.isEmpty()) return QStringLiteral("<none>");
  const Json body = sent.last().json();
  return body.contains(key) ? QString::fromStdString(body[key].get<std::string>()) : QStringLiteral("<absent>");
}

}  // namespace

class TstProductScanCapture : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

 private slots:
  // Each test gets its own override, dropped again in cleanup. A test that needs other waits puts
  // a second one on top for its own scope.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // The dropped PNG goes out as base64 with its type and no prompt for blank notes; the request's
  // status lines show under the button (another request's and blank ones do not); the result
  // closes the dialog with the document.
  void dialogClosesWithTheDocumentAfterItsStatusLines() {
    ProductScanCaptureEnv env;
    QVERIFY2(env.peer.port() != 0, qPrintable(env.peer.errorText()));
    env.answerUpload(Json{{"request_id", "r1"}});
    CaptureDialog dialog;
    // Without an image there is nothing to send, so the button starts out unusable.
    QVERIFY(!dialog.screen->extractButton()->isClickable());
    const QByteArray png = scanPngBytes();
    // The upper-case extension is deliberate: the type must still come out as image/png.
    QVERIFY(dialog.drop(env, QStringLiteral("list.PNG"), png));
    QCOMPARE(dialog.screen->mimeType(), QStringLiteral("image/png"));
    QVERIFY(dialog.screen->extractButton()->isClickable());
    dialog.screen->notesField()->setText(QStringLiteral("   "));
    // The socket must be up before the click: a scan without one ends with "Not connected to the
    // server", and events emitted earlier would reach nobody.
    QVERIFY(env.socketUp());
    dialog.extract();
    QTRY_COMPARE(env.env->requestsTo(kScanPath).size(), 1);
    QCOMPARE(captureBodyText(env, "image_base64"), QString::fromLatin1(png.toBase64()));
    QCOMPARE(captureBodyText(env, "mime_type"), QStringLiteral("image/png"));
    QCOMPARE(captureBodyText(env, "prompt"), QStringLiteral("<absent>"));
    // The request id is known only from the upload's answer, so the events below wait until the
    // screen shows this status.
    QTRY_COMPARE(dialog.screen->status(), QStringLiteral("Document received…"));
    QVERIFY(dialog.screen->isScanning());
    QVERIFY(!dialog.screen->notesField()->isEnabled());
    QVERIFY(!dialog.screen->extractButton()->isClickable());

    env.emitScan("restock_scan:status", Json{{"request_id", "r1"}, {"message", "  Reading line 2 of 3 "}});
    QTRY_COMPARE(dialog.screen->statusLabel()->text(), QStringLiteral("Reading line 2 of 3"));
    // Neither of these two lines may show: the first belongs to another request, the second is
    // blank after trimming.
    env.emitScan("restock_scan:status", Json{{"request_id", "r2"}, {"message", "Another document"}});
    env.emitScan("restock_scan:status", Json{{"request_id", "r1"}, {"message", "   "}});
    // Nothing visible marks an ignored event, so a fixed wait gives both time to arrive before the
    // status is compared.
    QTest::qWait(300);
    QCOMPARE(dialog.screen->status(), QStringLiteral("Reading line 2 of 3"));

    env.emitScan("restock_scan:result", scanResultPayload("r1", kCaptureTwoLines));
    QTRY_VERIFY(dialog.outcome.finished);
    // The outer optional is the task's return value, the inner one the document; a dialog that is
    // dismissed leaves no document.
    QVERIFY(dialog.outcome.value && dialog.outcome.value->has_value());
    const ScannedDocument& document = **dialog.outcome.value;
    QCOMPARE(int(document.items.size()), 2);
    QCOMPARE(document.referenceCode, std::optional<QString>("INV-9"));
    QVERIFY(env.env->toasts().isEmpty());
  }

  // A result that arrives before the upload's answer is used as soon as the wait begins; the notes
  // go out trimmed as the prompt.
  void anEarlyResultIsUsed() {
    ProductScanCaptureEnv env;
    // The 900 ms delay holds the upload's answer back so that the result overtakes it. The id is
    // the number 77 here and the text "77" in the event, and the two must still match.
    env.answerUpload(Json{{"request_id", 77}}, 900ms);
    CaptureDialog dialog;
    // PNG bytes under a .jpg name: the type sent below is image/jpeg, so it comes from the file
    // name and not from the content.
    QVERIFY(dialog.drop(env, QStringLiteral("page.jpg"), scanPngBytes()));
    dialog.screen->notesField()->setText(QStringLiteral("  prices include VAT "));
    QVERIFY(env.socketUp());
    dialog.extract();
    // Waiting for the request to reach the server puts the event after the upload was sent but
    // still ahead of its delayed answer.
    QTRY_COMPARE(env.env->requestsTo(kScanPath).size(), 1);
    QCOMPARE(captureBodyText(env, "prompt"), QStringLiteral("prices include VAT"));
    QCOMPARE(captureBodyText(env, "mime_type"), QStringLiteral("image/jpeg"));
    env.emitScan("restock_scan:result", scanResultPayload("77", kCaptureTwoLines));
    QTRY_VERIFY_WITH_TIMEOUT(dialog.outcome.finished, 5000);
    QVERIFY(dialog.outcome.value && dialog.outcome.value->has_value());
  }

  // `kind` picks the reply and the event in the test body; a new row needs a branch there, or it
  // runs as an accepted upload that is never answered.
  void failuresEndIdleWithTheImageKept_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("toast");
    QTest::newRow("error event") << "error" << "The photo is too blurry";
    QTest::newRow("error event without a text") << "bare error" << "The document could not be read";
    QTest::newRow("no lines") << "empty" << "No items could be read from this document.";
    QTest::newRow("a result that is no object") << "text result" << "No items could be read from this document.";
    QTest::newRow("no request id") << "no id" << "The document could not be sent. Please try again.";
    QTest::newRow("refused upload") << "refused" << "The image is too large";
    QTest::newRow("no answer in time")
        << "timeout" << "The scan is taking longer than expected. Check Inventory in a moment, or try a clearer photo.";
    QTest::newRow("no socket") << "no socket" << "Not connected to the server. Please sign in again.";
  }
  void failuresEndIdleWithTheImageKept() {
    QFETCH(QString, kind);
    QFETCH(QString, toast);
    Timings t = instantOverlays();
    // Applies to every row, not just to the time-out: an event has to reach the screen within 400
    // ms of the wait's start, or the time-out text appears instead. The override is declared
    // before the environment and the dialog so that it covers their whole life.
    t.documentScanWait = 400ms;
    TimingsOverride shortWait(t);
    ProductScanCaptureEnv env;
    if (kind == "no id") {
      env.answerUpload(Json{{"status", "queued"}});
    } else if (kind == "refused") {
      env.env->server.on("POST", kScanPath).reply(413, Json{{"message", "The image is too large"}});
    } else {
      env.answerUpload(Json{{"request_id", "r5"}});
    }
    CaptureDialog dialog;
    const QByteArray png = scanPngBytes();
    QVERIFY(dialog.drop(env, QStringLiteral("list.png"), png));
    dialog.screen->notesField()->setText(QStringLiteral("skip the freight line"));
    QVERIFY(env.socketUp());
    // Cut only after it has been up, so that a connection still being made cannot come up during
    // the scan.
    if (kind == "no socket") Locator::instance().get<SocketService>().disconnectSocket();
    dialog.extract();
    // Holds for each row, "no socket" included: a missing connection does not keep the upload from
    // going out.
    QTRY_COMPARE(env.env->requestsTo(kScanPath).size(), 1);
    // Only these rows need an event. The others end by themselves, so waiting for the received
    // status could miss it or never see it.
    const bool waits = kind == "error" || kind == "bare error" || kind == "empty" || kind == "text result";
    if (waits) {
      QTRY_COMPARE(dialog.screen->status(), QStringLiteral("Document received…"));
      if (kind == "error") {
        // The expected toast is "The photo is too blurry": the leading "Exception: " and "Bad
        // state: " and the trailing blank are removed.
        env.emitScan("restock_scan:error", Json{{"request_id", "r5"}, {"error", "Exception: Bad state: The photo is too blurry "}});
      } else if (kind == "bare error") {
        env.emitScan("restock_scan:error", Json{{"request_id", "r5"}});
      } else if (kind == "empty") {
        // The result is well formed and has one item, but its name is empty, so it counts as a
        // document without lines.
        env.emitScan("restock_scan:result", scanResultPayload("r5", Json::array({Json{{"name", ""}}})));
      } else {
        env.emitScan("restock_scan:result", Json{{"request_id", "r5"}, {"result", "nothing"}});
      }
    }
    QTRY_VERIFY_WITH_TIMEOUT(env.env->toasts().contains(toast), 5000);
    QTRY_VERIFY(!dialog.screen->isScanning());
    // Counted after the scan has ended, so a second toast of the same text from the closing steps
    // is caught too.
    QCOMPARE(env.env->toasts().count(toast), 1);
    // The request itself has already toasted the server's message and returned `rejected`; the
    // screen must add nothing of its own.
    if (kind == "refused") QCOMPARE(env.env->toasts(), QStringList{toast});  // the client's toast only
    QCOMPARE(dialog.screen->status(), QString());
    // Image, notes and button are all as before the click, and the dialog is still open, so the
    // user can try again without starting over.
    QVERIFY(dialog.screen->imageBytes() == png);
    QCOMPARE(dialog.screen->notes(), QStringLiteral("skip the freight line"));
    QVERIFY(dialog.screen->extractButton()->isClickable());
    QVERIFY(!dialog.outcome.finished);
  }

  // As a page, the capture opens the review itself: a review closed without products leaves it
  // idle with its image; one that created products closes it with true.
  void pageOpensTheReviewAndClosesWithItsAnswer() {
    ProductScanCaptureEnv env;
    env.answerUpload(Json{{"request_id", "p1"}});
    TaskOutcome<bool> outcome;
    // A narrow, phone-sized window, unlike the 1366 x 768 one the dialog tests use.
    OverlayTestWindow window(QSize(390, 844));
    auto runner = captureTask(ProductScanScreen::pushPage(window.window.get()), &outcome);
    ProductScanScreen* screen = nullptr;
    QTRY_VERIFY((screen = window.window->findChild<ProductScanScreen*>("product_scan_screen")) != nullptr);
    QVERIFY(!screen->isDialog());
    QVERIFY(env.socketUp());
    // The first round closes the review without an answer, the second with true. Both uploads get
    // the id "p1", so the second scan also shows that the first wait left nothing behind that
    // blocks a reused id.
    for (const bool created : {false, true}) {
      // The colours make the bytes differ, so the check after the second drop cannot pass on the
      // image kept from the first.
      const QByteArray png = scanPngBytes(QSize(30, 30), created ? Qt::red : Qt::blue);
      runDetached(screen->_onDrop({env.dropped(QStringLiteral("shot.png"), png)}), QStringLiteral("test drop"));
      QTRY_VERIFY(screen->imageBytes() == png);
      QTest::mouseClick(screen->extractButton(), Qt::LeftButton);
      QTRY_COMPARE(screen->status(), QStringLiteral("Document received…"));
      env.emitScan("restock_scan:result", scanResultPayload("p1", kCaptureTwoLines));
      QWidget* review = nullptr;
      // Being found is not enough, as a page can exist before it is shown; closing it has to wait
      // until it is visible.
      QTRY_VERIFY((review = window.window->findChild<QWidget*>("product_scan_review_screen")) != nullptr &&
                  review->isVisible());
      // An empty std::any stands for a review closed without creating products, which the capture
      // must not take for true.
      QVERIFY(closeRouteOf(review, created ? std::any(true) : std::any()));
      // The screen is looked at only in the first round; after the second it is closing and may
      // already be deleted.
      if (!created) {
        QTRY_VERIFY(!screen->isScanning());
        QVERIFY(screen->imageBytes() == png);
        QVERIFY(!outcome.finished);
      }
    }
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(outcome.value, std::optional<bool>(true));
  }

  // Drops: a file that is no scan image is refused with its message and the image stays; only the
  // first of several is read; an empty file does nothing; HEIC is refused with its own message.
  // A tap on the empty area picks, a tap on an image opens the viewer; a drag tints the area.
  void pickAndDropRules() {
    ProductScanCaptureEnv env;
    CaptureDialog dialog;
    ProductScanScreen* screen = dialog.screen;
    // Different sizes and colours, so comparing bytes tells which file was read.
    const QByteArray first = scanPngBytes(QSize(20, 20), Qt::green);
    const QByteArray second = scanPngBytes(QSize(21, 21), Qt::yellow);
    runDetached(screen->_onDrop({env.dropped(QStringLiteral("a.png"), first), env.dropped(QStringLiteral("b.png"), second)}),
                QStringLiteral("test drop"));
    QTRY_VERIFY(screen->imageBytes() == first);

    // The content is a valid PNG, so the refusal rests on the .pdf name alone.
    runDetached(screen->_onDrop({env.dropped(QStringLiteral("invoice.pdf"), second)}), QStringLiteral("test drop"));
    QTRY_VERIFY(env.env->toasts().contains(QStringLiteral("Drop a PNG, JPEG, or HEIC image of the document.")));
    // The extension is matched whatever its case. The text expected here is the one for platforms
    // other than macOS.
    runDetached(screen->_onDrop({env.dropped(QStringLiteral("photo.HEIC"), second)}), QStringLiteral("test drop"));
    QTRY_VERIFY(env.env->toasts().contains(QStringLiteral("HEIC images can only be read on macOS. Save this one as JPEG first.")));
    // An empty file must be ignored silently, so the toasts are counted before and after a fixed
    // wait; the kept image is compared as well.
    const int toastsBefore = int(env.env->toasts().size());
    runDetached(screen->_onDrop({env.dropped(QStringLiteral("blank.jpg"), QByteArray())}), QStringLiteral("test drop"));
    QTest::qWait(200);
    QCOMPARE(int(env.env->toasts().size()), toastsBefore);
    QVERIFY(screen->imageBytes() == first);

    // The drag tint.
    emit screen->dropZone()->dragEntered();
    QVERIFY(screen->isDragHovered());
    // Colour channels are stored with limited precision, so the tint is compared as a rounded
    // percentage: 10 while a drag hovers, 4 at rest.
    QCOMPARE(qRound(screen->dropArea()->tintColor().alphaF() * 100), 10);
    QCOMPARE(screen->dropArea()->borderWidth(), 1.5);
    emit screen->dropZone()->dragExited();
    QCOMPARE(qRound(screen->dropArea()->tintColor().alphaF() * 100), 4);
    QCOMPARE(screen->dropArea()->borderWidth(), 1.0);

    // With an image a tap shows it; the replace button picks anew.
    screen->tapDropArea();
    QTRY_VERIFY(dialog.window.window->findChild<ZoomableImageViewer*>() != nullptr);
    // The tap opened the viewer and did not ask for a file as well.
    QCOMPARE(env.picker.asked, 0);
    // The answer is set before the click, since the picker gives it as soon as it is asked. Only
    // the replace button picks anew once an image is there.
    env.picker.answer = env.file(QStringLiteral("picked.jpeg"), second);
    QTest::mouseClick(screen->dropArea()->replaceButton(), Qt::LeftButton);
    QTRY_VERIFY(screen->imageBytes() == second);
    QCOMPARE(env.picker.asked, 1);
    QCOMPARE(screen->mimeType(), QStringLiteral("image/jpeg"));
  }

  void tapOnTheEmptyAreaPicks() {
    ProductScanCaptureEnv env;
    CaptureDialog dialog;
    // A picked file passes the same rule as a dropped one: .heif is refused with the HEIC message
    // and no image is kept.
    env.picker.answer = env.file(QStringLiteral("scan.heif"), scanPngBytes());
    QTest::mouseClick(dialog.screen->dropArea(), Qt::LeftButton);
    QTRY_VERIFY(env.env->toasts().contains(QStringLiteral("HEIC images can only be read on macOS. Save this one as JPEG first.")));
    QVERIFY(!dialog.screen->imageBytes());
    const QByteArray png = scanPngBytes();
    env.picker.answer = env.file(QStringLiteral("scan.png"), png);
    // The area is still empty after the refusal, so the same tap asks the picker again instead of
    // opening a viewer; that makes two in total.
    QTest::mouseClick(dialog.screen->dropArea(), Qt::LeftButton);
    QTRY_VERIFY(dialog.screen->imageBytes() == png);
    QCOMPARE(env.picker.asked, 2);
  }

  // A photo over 400 KB goes out re-encoded as JPEG when that is smaller.
  void largePhotosGoOutAsJpeg() {
    ProductScanCaptureEnv env;
    env.answerUpload(Json{{"request_id", "big"}});
    CaptureDialog dialog;
    QImage noise(1400, 1000, QImage::Format_RGB32);
    // A fixed seed gives the same picture on each run. Noise hardly compresses without loss, which
    // makes the PNG large and the JPEG the smaller of the two.
    quint32 seed = 12345;
    for (int y = 0; y < noise.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(noise.scanLine(y));
      for (int x = 0; x < noise.width(); ++x) {
        // Unsigned arithmetic wraps at 32 bits by definition. The colours are taken from the upper
        // bits because the low bits of such a generator repeat after short cycles.
        seed = seed * 1664525u + 1013904223u;
        line[x] = qRgb(int(seed >> 24), int((seed >> 16) & 0xff), (x + y) & 0xff);
      }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "PNG");
    // A precondition: 409600 is 400 * 1024, and a smaller file would not call for re-encoding, so
    // the test would prove nothing.
    QVERIFY(png.size() > 409600);
    // The screen still holds the original PNG bytes after the drop; only what is sent differs.
    QVERIFY(dialog.drop(env, QStringLiteral("photo.png"), png));
    dialog.extract();
    // Encoding 1.4 million pixels takes time, hence the longer limit.
    QTRY_VERIFY_WITH_TIMEOUT(env.env->requestsTo(kScanPath).size() == 1, 10000);
    QCOMPARE(captureBodyText(env, "mime_type"), QStringLiteral("image/jpeg"));
    const QByteArray sent = QByteArray::fromBase64(captureBodyText(env, "image_base64").toLatin1());
    QVERIFY(sent.size() < png.size());
    // FF D8 opens every JPEG stream, so the bytes themselves were converted and not just the
    // declared type.
    QVERIFY(sent.startsWith("\xFF\xD8"));
  }

  // Closing the dialog during the wait abandons the scan: the late result changes nothing.
  void closingDuringAScanAbandonsIt() {
    ProductScanCaptureEnv env;
    env.answerUpload(Json{{"request_id", "gone"}});
    CaptureDialog dialog;
    QVERIFY(dialog.drop(env, QStringLiteral("list.png"), scanPngBytes()));
    QVERIFY(env.socketUp());
    dialog.extract();
    // Turns null when the screen is deleted, whereas `dialog.screen` would be left dangling.
    QPointer<ProductScanScreen> screen = dialog.screen;
    QTRY_COMPARE(dialog.screen->status(), QStringLiteral("Document received…"));
    QVERIFY(closeRouteOf(dialog.screen));
    QTRY_VERIFY(dialog.outcome.finished);
    // The result is sent only after the screen is really gone, so it arrives with nobody waiting
    // for it.
    QTRY_VERIFY(!screen);
    env.emitScan("restock_scan:result", scanResultPayload("gone", kCaptureTwoLines));
    QTest::qWait(300);
    // Either form of "no document" will do: no return value, or an empty one.
    QVERIFY(!dialog.outcome.value || !dialog.outcome.value->has_value());
    QVERIFY(env.env->toasts().isEmpty());
  }
};

TAVORO_TEST_MAIN(TstProductScanCapture)
#include "tst_product_scan_capture.moc"
