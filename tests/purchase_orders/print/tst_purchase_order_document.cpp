// The on-screen purchase order: its texts by objectName (title, reference, store lines, status
// pill, dates in company time, parties with their dashes), the painted rows (notes under the
// line, received dimmed only while short), the grouped company money, the totals and notes; and
// screenshots light and dark at a desktop width (build/tests/purchase_orders/screenshots/
// purchase_order_document-*).
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

#include "app/config/colors_config.h"
#include "app/services/theme_service.h"
#include "po_print_test_env.h"
#include "screens/admin/purchase_orders/widgets/purchase_order_document.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/documents/document_page_parts.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

QString poDocLabel(const QWidget& doc, const char* name) {
  const auto* label = doc.findChild<QLabel*>(QString::fromLatin1(name));
  return label ? label->text() : QStringLiteral("<none>");
}

// The value of a party block or a totals row.
QString poDocValue(const QWidget& doc, const char* name) {
  const auto* box = doc.findChild<QWidget*>(QString::fromLatin1(name));
  const auto* value = box ? box->findChild<QLabel*>(QStringLiteral("value")) : nullptr;
  return value ? value->text() : QStringLiteral("<none>");
}

// The table must exist, since the pointer is dereferenced unchecked. The reference belongs to the
// document's widget tree, so `doc` has to outlive it.
const DocumentItemsTable& poDocTable(const QWidget& doc) {
  return *doc.findChild<DocumentItemsTable*>(QStringLiteral("document_items"));
}

}  // namespace

// Each test builds its own PoPrintEnv and order, so no data passes from one to the next. Apart
// from the screenshots, the document is never shown: its labels and rows are read straight after
// construction.
class TstPurchaseOrderDocument : public QObject {
  Q_OBJECT

 private slots:
  void headerPartiesAndTotals() {
    // Built before the document, which is handed only the order: the store, the time zone and the
    // currency reach it through this signed-in session.
    PoPrintEnv env;
    PurchaseOrder order = poPrintOrderWithLines(2);
    order.status = QStringLiteral("Partially Received");
    order.serverItemCount = 9;  // the count shown is the lines'
    const PurchaseOrderDocument doc(order);
    QCOMPARE(poDocLabel(doc, "document_title"), QStringLiteral("Purchase Order"));
    QCOMPARE(poDocLabel(doc, "document_reference"), QStringLiteral("PO-0042"));
    // The environment pads name and address with two spaces on each side, so these exact matches
    // also prove the trimming.
    QCOMPARE(poDocLabel(doc, "document_store_name"), QStringLiteral("Main Branch"));
    QCOMPARE(poDocLabel(doc, "document_store_address"), QStringLiteral("12 Rizal Ave, Manila"));
    const auto* pill = doc.findChild<DatatableStatusPill*>(QStringLiteral("document_status"));
    QVERIFY(pill);
    QCOMPARE(pill->label(), QStringLiteral("Partially Received"));
    // Compared with what the palette gives for the same label, so a change of the palette's
    // colours needs no change here.
    QCOMPARE(pill->tone(), StatusPalette::fromLabel(QStringLiteral("Partially Received")));
    // Company time (Los Angeles), not the machine's.
    QCOMPARE(poDocLabel(doc, "document_meta_ordered"), QStringLiteral("Ordered: Mar 1, 2026"));
    // 03:00 UTC on March 20 is 20:00 on March 19 in Los Angeles (UTC-7). The order date falls
    // before the clocks change: 03:00 UTC on March 2 is 19:00 on March 1 (UTC-8).
    QCOMPARE(poDocLabel(doc, "document_meta_expected"), QStringLiteral("Expected: Mar 19, 2026"));
    QCOMPARE(poDocValue(doc, "document_party_supplier"), QStringLiteral("Acme Supply"));
    QCOMPARE(poDocValue(doc, "document_party_created_by"), QStringLiteral("Rosa Diaz"));
    QCOMPARE(poDocValue(doc, "document_total_items"), QStringLiteral("2"));
    // Sums over the lines: 2 x 4 received of 2 x 10 ordered.
    QCOMPARE(poDocValue(doc, "document_total_received"), QStringLiteral("8 of 20"));
    // The company's dollars, grouped, on screen.
    QCOMPARE(poDocValue(doc, "document_total_subtotal"), QStringLiteral("$ 1,234.50"));
    // The two lines add up to 2 x 125 = 250, so 1,234.50 can only be the order's own figure.
    QCOMPARE(poDocValue(doc, "document_total_total"), QStringLiteral("$ 1,234.50"));
    // The label is left out altogether when the order has no notes; the notes of its lines do not
    // bring it in.
    QVERIFY(!doc.findChild<QLabel*>(QStringLiteral("document_notes")));
  }

  void sparseOrderFallsBack() {
    PoPrintEnv env(std::nullopt);
    const PurchaseOrderDocument doc(poPrintOrderFrom(
        R"({"id":1,"status":"","notes":"   ","created_by":{"id":4,"first_name":" ","last_name":""},"items":[]})"));
    QCOMPARE(poDocLabel(doc, "document_reference"), QStringLiteral("<none>"));
    QCOMPARE(poDocLabel(doc, "document_store_name"), QStringLiteral("<none>"));
    QCOMPARE(poDocLabel(doc, "document_store_address"), QStringLiteral("<none>"));
    QCOMPARE(poDocLabel(doc, "document_meta_ordered"), QStringLiteral("<none>"));
    QCOMPARE(poDocLabel(doc, "document_meta_expected"), QStringLiteral("<none>"));
    // Status, supplier and creator keep their place and show an em dash, while the reference,
    // store and date labels checked above are not there at all.
    QCOMPARE(doc.findChild<DatatableStatusPill*>(QStringLiteral("document_status"))->label(), QStringLiteral("\u2014"));
    QCOMPARE(poDocValue(doc, "document_party_supplier"), QStringLiteral("\u2014"));
    // The creator exists but has only blank name parts, which counts as having no name.
    QCOMPARE(poDocValue(doc, "document_party_created_by"), QStringLiteral("\u2014"));
    QVERIFY(poDocTable(doc).rows().empty());
    QCOMPARE(poDocTable(doc).emptyText(), QStringLiteral("No items"));
    QCOMPARE(poDocValue(doc, "document_total_items"), QStringLiteral("0"));
    QCOMPARE(poDocValue(doc, "document_total_received"), QStringLiteral("0 of 0"));
    // Notes of nothing but spaces count as no notes.
    QVERIFY(!doc.findChild<QLabel*>(QStringLiteral("document_notes")));
  }

  void rowsDimTheReceivedQuantityOnlyWhileShort_data() {
    QTest::addColumn<int>("received");
    QTest::addColumn<bool>("dimmed");
    // The helper orders 10 of each line, so the rows stand on both sides of the limit: 9 is still
    // short, 10 is not, and 12 shows that an excess is not dimmed either.
    QTest::newRow("none received") << 0 << true;
    QTest::newRow("part received") << 9 << true;
    QTest::newRow("all received") << 10 << false;
    QTest::newRow("more than ordered") << 12 << false;
  }

  void rowsDimTheReceivedQuantityOnlyWhileShort() {
    QFETCH(int, received);
    QFETCH(bool, dimmed);
    PoPrintEnv env;
    PurchaseOrder order = poPrintOrderWithLines(1);
    order.items[0].receivedQuantity = received;
    order.items[0].costPrice = 1234.5;
    // 10 x 1234.5, set by hand because changing the cost price does not touch the line's total.
    // Both amounts are above a thousand so that the grouping shows.
    order.items[0].total = 12345;
    order.items[0].sku = QStringLiteral("  SKU-001  ");
    const PurchaseOrderDocument doc(order);
    const DocumentItemsTable::Row& row = poDocTable(doc).rows().at(0);
    QCOMPARE(row.name, QStringLiteral("Line 001"));
    QCOMPARE(row.detail, QStringLiteral("SKU-001"));
    QCOMPARE(row.notes, QStringLiteral("Keep dry 001"));
    QCOMPARE(row.cells, (std::vector<QString>{QStringLiteral("10"), QString::number(received),
                                              QStringLiteral("$ 1,234.50"), QStringLiteral("$ 12,345.00")}));
    // One flag per cell, in the order of `cells`: ordered, received, unit cost, amount. Only the
    // received flag may change.
    QCOMPARE(row.secondaryCells, (std::vector<bool>{false, dimmed, false, false}));
  }

  void notesShowAsWrittenWithTheirLineHeight() {
    PoPrintEnv env;
    PurchaseOrder order = poPrintOrderWithLines(1);
    order.notes = QStringLiteral("  <b>Gate 2</b> & dock\nCall first  ");
    const PurchaseOrderDocument doc(order);
    const auto* notes = doc.findChild<QLabel*>(QStringLiteral("document_notes"));
    QVERIFY(notes);
    // The accessible name holds the trimmed plain text with its line break, while text() holds the
    // escaped markup checked below.
    QCOMPARE(notes->accessibleName(), QStringLiteral("<b>Gate 2</b> & dock\nCall first"));
    // Markup in the notes is shown, never applied.
    QVERIFY(notes->text().contains(QStringLiteral("&lt;b&gt;Gate 2&lt;/b&gt; &amp; dock")));
    QVERIFY(notes->text().contains(QStringLiteral("line-height:145%")));
  }

  void screenshots() {
    // mkpath also succeeds when the folder is already there, so repeated runs pass.
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    const Screenshots shots{QStringLiteral("purchase_order_document")};
    for (const bool dark : {false, true}) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      PoPrintEnv env;
      PurchaseOrder order = poPrintOrderWithLines(5);
      order.items[1].receivedQuantity = 10;
      order.items[2].notes.reset();
      order.items[3].productName = QStringLiteral("Premium Long Grain Rice Sack With A Very Long Product Name");
      order.notes = QStringLiteral("Deliver to the back entrance before noon.\nCall Rosa on arrival.");
      QWidget window;
      window.resize(1366, 1000);
      QPalette palette = window.palette();
      // The colour is copied into the palette here, so the theme has to be set before this point.
      palette.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
      window.setPalette(palette);
      window.setAutoFillBackground(true);
      auto* layout = new QVBoxLayout(&window);
      layout->setContentsMargins(24, 24, 24, 24);
      auto* scroll = new QScrollArea(&window);
      scroll->setFrameShape(QFrame::NoFrame);
      scroll->setWidgetResizable(true);
      scroll->viewport()->setAutoFillBackground(false);
      scroll->setWidget(new PurchaseOrderDocument(order));
      // QScrollArea::setWidget turns the widget's background filling on, so it can only be
      // switched off afterwards; otherwise the window's colour would be covered.
      scroll->widget()->setAutoFillBackground(false);
      layout->addWidget(scroll);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      shots.grab(&window, QStringLiteral("order"), QSize(1366, 1000), dark);

      auto* empty = new PurchaseOrderDocument(poPrintOrderFrom(R"({"id":1,"reference":"PO-0001","status":"Draft"})"));
      // setWidget deletes the previous document, so nothing may use it from here on.
      scroll->setWidget(empty);
      empty->setAutoFillBackground(false);
      shots.grab(&window, QStringLiteral("empty"), QSize(1366, 1000), dark);
      // A check that fails inside a helper returns only from that helper; this stops the dark
      // round after a failed light one.
      if (QTest::currentTestFailed()) return;
    }
  }
};

TAVORO_TEST_MAIN(TstPurchaseOrderDocument)
#include "tst_purchase_order_document.moc"
