// The document scan configured as each of its three imports configures it (new products, a
// restock, a past sale): the capture uploads under the import's module path, waits for the
// reading on the socket and closes with the document; the lookup chain and the commit go under the
// same path. Against the fake server and the Socket.IO peer. The reviews' "Scan Result" card as the
// restock and the sale show it; the phone rows' model over an import's row texts.
#include "app/helpers/detached_task.h"
#include "document_scan/document_scan_test_env.h"
#include "overlay_test_window.h"
#include "screens/admin/document_scan/document_scan_requests.h"
#include "screens/admin/document_scan/scan_capture_screen.h"
#include "screens/admin/document_scan/scan_lookup_chain.h"
#include "screens/admin/document_scan/scan_review_parts.h"
#include "screens/admin/document_scan/scan_review_rows.h"
#include "support/await_task.h"
#include "support/socketio_peer.h"
#include "test_registry.h"
#include "widgets/desktop/file_drop_zone/file_drop_zone.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/overlay_route.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// What an import hands the base: its module path and its screen's name.
void addScanUses() {
  QTest::addColumn<QString>("modulePath");
  QTest::addColumn<QString>("screenName");
  QTest::newRow("new products") << QStringLiteral("/products/documents") << QStringLiteral("product_scan_screen");
  QTest::newRow("restock") << QStringLiteral("/inventory/restock-documents")
                           << QStringLiteral("restock_scan_document_screen");
  QTest::newRow("past sale") << QStringLiteral("/orders/sale-documents") << QStringLiteral("sale_scan_screen");
}

ScanCaptureRequest scanRequestUnder(const QString& modulePath) {
  ScanCaptureRequest request;
  request.upload = [modulePath](QPointer<QObject> context, QString base64, QString mimeType, QString prompt) {
    return DocumentScanRequests::requestScan(modulePath, std::move(context), std::move(base64), std::move(mimeType),
                                             std::move(prompt));
  };
  request.decode = [](const Json& payload) { return DocumentScanRequests::documentFrom(payload); };
  return request;
}

QByteArray scanUsePng() {
  QImage image(QSize(40, 30), QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The document scan's environment with a Socket.IO peer behind it.
struct ScanUseEnv {
  testing::SocketIoPeer peer{testing::SocketIoPeer::Settings{}};
  DocumentScanEnv scan{peer.port()};
  FakeRestServer& server = scan.server;
  QStringList& messages = scan.messages;

  QList<RecordedRequest> requestsTo(const QString& path) const { return scan.requestsTo(path.toUtf8()); }
  QStringList toasts() const { return scan.toasts(); }
  bool socketUp() {
    QDeadlineTimer deadline(8000);
    while (peer.connectedCount() < 1 && !deadline.hasExpired()) QTest::qWait(50);
    return peer.connectedCount() >= 1;
  }
};

}  // namespace

class TstDocumentScanUses : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

 private slots:
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  void captureReadsUnderTheModulePath_data() { addScanUses(); }
  // The dropped image goes to the import's "/scan"; the socket's reading of that request closes
  // the dialog with the document. The screen and its parts carry the import's name.
  void captureReadsUnderTheModulePath() {
    QFETCH(QString, modulePath);
    QFETCH(QString, screenName);
    ScanUseEnv env;
    QVERIFY2(env.peer.port() != 0, qPrintable(env.peer.errorText()));
    const QString scanPath = QStringLiteral("/admin/7") + modulePath + QStringLiteral("/scan");
    env.server.on("POST", scanPath.toUtf8()).reply(202, Json{{"data", Json{{"request_id", "r1"}}}});

    ScanCaptureTexts texts;
    texts.objectName = screenName;
    TaskOutcome<std::optional<ScannedDocument>> outcome;
    OverlayTestWindow window{QSize(1366, 768)};
    auto runner = captureTask(
        ScanCaptureScreen::showDialog(window.window.get(), new ScanCaptureScreen(true, texts, scanRequestUnder(modulePath))),
        &outcome);
    ScanCaptureScreen* screen = nullptr;
    QTRY_VERIFY((screen = window.window->findChild<ScanCaptureScreen*>(screenName)) != nullptr);
    QVERIFY(window.window->findChild<QWidget*>(screenName + QStringLiteral("_drop_area")));

    QTemporaryDir files;
    const QString file = files.filePath(QStringLiteral("receipt.png"));
    const QByteArray png = scanUsePng();
    {
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(png);
    }
    runDetached(screen->_onDrop({DroppedFile{QStringLiteral("receipt.png"), file}}), QStringLiteral("test drop"));
    QTRY_COMPARE(screen->imageBytes(), std::optional<QByteArray>(png));
    QVERIFY(env.socketUp());
    QTest::mouseClick(screen->extractButton(), Qt::LeftButton);
    QTRY_COMPARE(env.requestsTo(scanPath).size(), 1);
    const Json body = env.requestsTo(scanPath).first().json();
    QCOMPARE(body, (Json{{"image_base64", png.toBase64().toStdString()}, {"mime_type", "image/png"}}));

    env.peer.emitPayload(QStringLiteral("restock_scan:result"),
                         Json{{"request_id", "r1"},
                              {"result", Json{{"reference_code", "INV-9"},
                                              {"items", Json::array({Json{{"name", "Cap"}}, Json{{"name", "Tea"}}})}}}});
    QTRY_VERIFY(outcome.finished);
    QVERIFY(outcome.value && outcome.value->has_value());
    QCOMPARE(int((*outcome.value)->items.size()), 2);
    QCOMPARE((*outcome.value)->referenceCode, std::optional<QString>("INV-9"));
    QVERIFY(env.toasts().isEmpty());
  }

  void lookupAndCommitGoUnderTheModulePath_data() { addScanUses(); }
  // The chain asks the import's "/lookup" for each lead in turn by its source text (else its
  // name) and fills only what the lead lacks; the commit sends the import's body to its "/commit".
  void lookupAndCommitGoUnderTheModulePath() {
    QFETCH(QString, modulePath);
    ScanUseEnv env;
    const QString base = QStringLiteral("/admin/7") + modulePath;
    env.server.on("POST", (base + QStringLiteral("/lookup")).toUtf8())
        .reply(200, Json{{"data", Json{{"suggestion", Json{{"brand", "Acme"}, {"unit", "pc"}}}}}});
    env.server.on("POST", (base + QStringLiteral("/commit")).toUtf8()).reply(201, Json{{"message", "Saved"}});

    ScannedLines leads;
    for (const Json& item : Json::array({Json{{"name", "Cap"}, {"cost_price", 0}},
                                         Json{{"name", "Tea"}, {"unit", "box"}, {"brand", "Own"}}}))
      leads << std::make_shared<ScannedDocumentItem>(ScannedDocumentItem::fromJson(item));
    leads.at(0)->sourceText = QStringLiteral("CAP BLUE");
    QObject page;
    ScanLookupChain chain(ScanLookupChain::lookupUnder(modulePath), &page);
    chain.setLeads(leads, &page);
    chain.ensureLookup(0);
    QTRY_VERIFY(chain.isLookedUp(leads.at(1)));
    const QList<RecordedRequest> asked = env.requestsTo(base + QStringLiteral("/lookup"));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).json(), (Json{{"name", "CAP BLUE"}, {"cost_price", 0}}));
    QCOMPARE(asked.at(1).json(), (Json{{"name", "Tea"}, {"unit", "box"}}));
    QCOMPARE(leads.at(0)->brand, std::optional<QString>("Acme"));
    QCOMPARE(leads.at(1)->brand, std::optional<QString>("Own"));
    QCOMPARE(leads.at(1)->unit, std::optional<QString>("box"));

    const Json commit{{"items", Json::array({Json{{"name", "Cap"}}})}, {"reference_code", "INV-9"}};
    const auto accepted = awaitTask(DocumentScanRequests::commit(modulePath, &page, commit));
    QVERIFY(accepted.finished && !accepted.error);
    QVERIFY(*accepted.value);
    const QList<RecordedRequest> sent = env.requestsTo(base + QStringLiteral("/commit"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().json(), commit);
    QCOMPARE(env.toasts(), QStringList{"Saved"});
  }

  void resultCardShowsTheReading_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("withSupplier");
    QTest::newRow("restock") << QStringLiteral("restock_scan_review") << true;
    QTest::newRow("past sale") << QStringLiteral("sale_scan_review") << false;
  }
  // The card carries the review's names; the supplier and its contact show only where the review
  // asks for them; the date and each warning show.
  void resultCardShowsTheReading() {
    QFETCH(QString, prefix);
    QFETCH(bool, withSupplier);
    const ScannedDocument document = ScannedDocument::fromJson(
        Json{{"document_date", "2024-05-01"},
             {"supplier", Json{{"name", "Acme Trading"}, {"phone", "0917"}}},
             {"warnings", Json::array({"Line 3 is smudged", "Totals do not add up"})},
             {"items", Json::array({Json{{"name", "Cap"}}})}});
    const ScanResultCard result = makeScanResultCard(document, prefix, withSupplier);
    std::unique_ptr<QWidget> card(result.card);
    QCOMPARE(card->objectName(), prefix + QStringLiteral("_result"));
    QCOMPARE(result.lineCount->objectName(), prefix + QStringLiteral("_line_count"));
    auto* supplier = card->findChild<QLabel*>(prefix + QStringLiteral("_document_supplier"));
    auto* contact = card->findChild<QLabel*>(prefix + QStringLiteral("_document_contact"));
    QCOMPARE(supplier != nullptr, withSupplier);
    QCOMPARE(contact != nullptr, withSupplier);
    if (withSupplier) {
      QCOMPARE(supplier->text(), QStringLiteral("Document supplier: Acme Trading"));
      QCOMPARE(contact->text(), QStringLiteral("0917"));
    }
    auto* date = card->findChild<QLabel*>(prefix + QStringLiteral("_document_date"));
    QVERIFY(date);
    QCOMPARE(date->text(), QStringLiteral("Document date: 2024-05-01"));
    QCOMPARE(card->findChildren<QLabel*>(prefix + QStringLiteral("_warning")).size(), 2);
  }

  // A row speaks the import's parts (blank ones left out), keys by the import's prefix and the
  // line's identity, and paints the default note colour when none is given; the same lines only
  // repaint, other lines reset the list.
  void rowModelShowsTheImportsParts() {
    ScanReviewRowModel model(QStringLiteral("x_line_"), [](const ScannedDocumentItem& line) {
      ScanReviewRowParts parts;
      parts.title = line.name;
      parts.detail = QStringLiteral("2 × 5");
      parts.amount = QStringLiteral("10");
      if (line.name == QStringLiteral("Tea")) {
        parts.note = QStringLiteral("Tap to match");
        parts.noteColor = Qt::red;
        parts.noteIcon = AppIcon::error;
      }
      return parts;
    });
    std::vector<ScannedDocumentLine> lines;
    for (const char* name : {"Cap", "Tea"})
      lines.push_back(std::make_shared<ScannedDocumentItem>(ScannedDocumentItem::fromJson(Json{{"name", name}})));
    model.setLines(lines);
    QCOMPARE(model.index(0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Cap, 2 × 5, 10"));
    QCOMPARE(model.index(1).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Tea, Tap to match, 2 × 5, 10"));
    QCOMPARE(model.index(1).data(ListRoles::automationId).toString(), ScanReviewRowModel::lineKey("x_line_", lines[1]));
    QVERIFY(model.index(1).data(ListRoles::automationId).toString().startsWith(QStringLiteral("x_line_")));
    QVERIFY(!model.index(0).data(LineItemRoles::noteColor).isValid());
    QCOMPARE(model.index(1).data(LineItemRoles::noteColor).value<QColor>(), QColor(Qt::red));
    QCOMPARE(model.index(1).data(LineItemRoles::noteIcon).toInt(), int(AppIcon::error));
    QCOMPARE(model.rowOf(lines[1]), 1);

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy repaints(&model, &QAbstractItemModel::dataChanged);
    model.setLines(lines);
    QCOMPARE(resets.size(), 0);
    QCOMPARE(repaints.size(), 1);
    model.setLines({lines[1]});
    QCOMPARE(resets.size(), 1);
    QCOMPARE(model.rowOf(lines[0]), -1);
  }
};

TAVORO_TEST_MAIN(TstDocumentScanUses)
#include "tst_document_scan_uses.moc"
