// The goods receipt's A4 PDF read back with QtPdf: pages, footer, the table header once, cost
// columns by role, money forms, fonts embedded and loaded once; and the print road through a
// capturing printing back end.
#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QtTest>

#include "app/platform/printing_client.h"
#include "await_task.h"
#include "documents_test_env.h"
#include "screens/admin/inventory/records/goods_receipt_print.h"
#include "screens/admin/inventory/records/goods_receipt_pdf.h"
#include "shared/printing/pdf_document_theme.h"
#include "pdf_read_back.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::documents_test;

namespace {

using ReadPdf = tavoro::test::PdfReadBack;

// Builds goods receipt PDFs, reads them back and checks their text, then follows the print action
// through a capturing client. This helper waits for the build task and rethrows its error, so a
// failed build fails the test that asked for it. The print tests install their own client as the
// current one and must take it out again before it goes out of scope. Toast history and the font
// load count are kept outside the test object, so they carry over from one test to the next.
QByteArray grnPdf(const GoodsReceiptDetail& receipt, bool cost, QString store = QStringLiteral("Main Branch")) {
  GoodsReceiptPrintContext context{store, QStringLiteral("12 Rizal Ave, Manila"), cost};
  auto outcome = test::awaitTask(buildGoodsReceiptPdf(receipt, context));
  if (outcome.error) std::rethrow_exception(outcome.error);
  return outcome.value.value_or(QByteArray());
}

}  // namespace

class TestGoodsReceiptPdf : public QObject {
  Q_OBJECT

 private slots:
  void sixtyLinesFlowOntoPagesWithFooterAndOneTableHeader() {
    ReadPdf pdf(grnPdf(receiptWithLines(60), true));
    QCOMPARE(pdf.document.status(), QPdfDocument::Status::Ready);
    const int n = pdf.document.pageCount();
    // Only a lower bound, so small layout changes do not break the test; the footer check below
    // uses the real count.
    QVERIFY2(n >= 2, qPrintable(QString::number(n)));
    for (int i = 0; i < n; ++i) {
      // A4 in points, compared as whole numbers: 595 by 842.
      QCOMPARE(pdf.document.pagePointSize(i).toSize(), QSizeF(595.28, 841.89).toSize());
      QVERIFY2(pdf.pages[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(n)), qPrintable(pdf.pages[i]));
      QVERIFY(pdf.pages[i].contains(QStringLiteral("GR-0042")));
    }
    // Every line is printed once; the table's header row only at its start.
    const QString all = pdf.all();
    // Text read back from a PDF can have spaces and line breaks in odd places, so the long matches
    // use the compacted text without them.
    const QString compact = ReadPdf::compact(all);
    for (int i = 1; i <= 60; ++i) {
      const QString detail = QStringLiteral("SKU-%1\u00B7BatchB%1").arg(i);
      QVERIFY2(compact.count(detail) == 1, qPrintable(detail));
    }
    QCOMPARE(all.count(QStringLiteral("Unit Cost")), 1);
    QVERIFY(pdf.pages[0].contains(QStringLiteral("Unit Cost")));
    QCOMPARE(pdf.document.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("GR-0042"));
    // Totals and signatures come after the last line.
    const QString last = ReadPdf::compact(pdf.pages.last());
    // 60 lines of 12 make 720. If the total were missing, indexOf would give -1 and the comparison
    // would fail.
    QVERIFY(compact.indexOf(QStringLiteral("TotalQuantity720")) > compact.indexOf(QStringLiteral("SKU-60")));
    // The signatures must be on the last page, not merely somewhere in the document.
    QVERIFY(last.contains(QStringLiteral("Checkedby")) && last.contains(QStringLiteral("Deliveredby")));
  }

  void costFiguresFollowTheRole() {
    const GoodsReceiptDetail receipt = receiptWithLines(3);
    ReadPdf admin(grnPdf(receipt, true));
    ReadPdf cashier(grnPdf(receipt, false));
    // The peso sign is in the list so that any amount printed for the cashier is caught, even one
    // without a label.
    for (const QString& word : {QStringLiteral("Unit Cost"), QStringLiteral("Amount"), QStringLiteral("Subtotal"),
                                QStringLiteral("Discount"), QStringLiteral("\u20B1")}) {
      QVERIFY2(admin.all().contains(word), qPrintable(word));
      QVERIFY2(!cashier.all().contains(word), qPrintable(word));
    }
    for (const QString& word : {QStringLiteral("Items"), QStringLiteral("Total Quantity"), QStringLiteral("Received")}) {
      QVERIFY2(cashier.all().contains(word), qPrintable(word));
    }
    // The PDF puts a space after the peso sign, unlike the on-screen document.
    QVERIFY(admin.all().contains(QStringLiteral("\u20B1 10.50")));
    QVERIFY(admin.all().contains(QStringLiteral("\u20B1 126.00")));   // 12 x 10.50
    QVERIFY(admin.all().contains(QStringLiteral("-\u20B1 25.00")));  // discount 25
    QVERIFY(admin.all().contains(QStringLiteral("\u20B1 353.00")));   // 378 - 25, no "total"
    QVERIFY(cashier.all().contains(QStringLiteral("12 pcs")));
  }

  void partiesTitleAndRowsFromSparseReceipts_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // Without a code the title falls back to "Restock Receipt" and missing parties print a hyphen.
    // The item count here comes to 1 from the single line, with no "total_items" given.
    QTest::newRow("no code, supplier or receiver")
        << QByteArray(R"({"id":1,"items":[{"id":1,"quantity":12,"variant":{"name":"Rice"}}]})")
        << QStringList{QStringLiteral("Restock Receipt"), QStringLiteral("SUPPLIER\n-"), QStringLiteral("Rice 12 "),
                       QStringLiteral("Items 1")}
        << QStringList{QStringLiteral("Discount"), QStringLiteral("Reference:")};
    // Names made only of spaces count as missing, and a zero discount prints no row even though
    // costs are shown. An empty item list still gives one full page.
    QTest::newRow("blank receiver names, zero discount")
        << QByteArray(R"({"id":1,"code":"GR-1","reference_code":"PO-3","discount_amount":0,
                          "received_by":{"first_name":"  ","last_name":""},"items":[]})")
        << QStringList{QStringLiteral("RECEIVED BY\n-"), QStringLiteral("Reference: PO-3"), QStringLiteral("Items 0"),
                       QStringLiteral("Page 1 of 1")}
        << QStringList{QStringLiteral("Discount")};
  }

  void partiesTitleAndRowsFromSparseReceipts() {
    QFETCH(QByteArray, json);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    ReadPdf pdf(grnPdf(receiptFrom(json.constData()), true, QString()));
    const QString text = pdf.all();
    // The whole text goes into the failure message, since a missing phrase is often just broken
    // differently.
    for (const QString& word : present) QVERIFY2(text.contains(word), qPrintable(word + QStringLiteral(" in ") + text));
    for (const QString& word : absent) QVERIFY2(!text.contains(word), qPrintable(word));
  }

  void fontsAreEmbeddedAndLoadedOncePerProcess() {
    const QByteArray bytes = grnPdf(receiptWithLines(2), true);
    // /FontFile2 is the PDF key for an embedded TrueType font program, so a font that is only
    // named would not pass.
    QVERIFY(bytes.contains("/FontFile2"));
    QVERIFY(bytes.contains("DejaVuSans"));
    QVERIFY(bytes.contains("DejaVuSans-Bold"));
    (void)grnPdf(receiptWithLines(1), false);
    // The count is for the whole process, so it must be 1 however many PDFs the other tests have
    // built before.
    QCOMPARE(pdfDocumentThemeLoadCount(), 1);
  }

  void showHandsThePdfToThePrintDialogUnderTheTitle() {
    CapturingPrintingClient printing;
    PrintingClient::setCurrent(&printing);
    QWidget view;
    Toaster::clearHistory();
    // The empty second argument leaves the receipt without a code, so the print job takes the
    // fallback title.
    auto outcome = test::awaitTask(GoodsReceiptPrint::show(&view, receiptWithLines(2, QString())));
    // Reset before the checks, because a failing check returns at once and would leave the current
    // client pointing at a destroyed local.
    PrintingClient::setCurrent(nullptr);
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(printing.jobs.size(), 1);
    QCOMPARE(printing.jobs[0].op, QStringLiteral("dialog"));
    QCOMPARE(printing.jobs[0].jobName, QStringLiteral("Restock Receipt"));
    // Rounded, since the page size is not a whole number of points.
    QCOMPARE(qRound(printing.jobs[0].format.widthPt), 595);
    QCOMPARE(qRound(printing.jobs[0].format.heightPt), 842);
    QVERIFY(printing.jobs[0].pdf.startsWith("%PDF"));
    QVERIFY(Toaster::history().isEmpty());
  }

  void showToastsAPrintFailureAndKeepsItFromTheCaller() {
    CapturingPrintingClient printing;
    printing.failure = QStringLiteral("Printer said no");
    PrintingClient::setCurrent(&printing);
    // Held by a unique_ptr so the view can be destroyed halfway through the test.
    auto view = std::make_unique<QWidget>();
    Toaster::clearHistory();
    auto failed = test::awaitTask(GoodsReceiptPrint::show(view.get(), receiptWithLines(1)));
    // The failure ends inside show: the task finishes without an error and the user gets one toast
    // instead.
    QVERIFY(failed.finished && !failed.error);
    QCOMPARE(Toaster::history().size(), 1);
    QCOMPARE(Toaster::history()[0].message, QStringLiteral("Could not open the print sheet."));
    // Without the calling view nothing is shown.
    Toaster::clearHistory();
    // Taken while the view exists, so it turns null when the view is destroyed. The same failing
    // print must then end quietly, with no toast.
    QPointer<QWidget> gone(view.get());
    view.reset();
    auto silent = test::awaitTask(GoodsReceiptPrint::show(gone, receiptWithLines(1)));
    PrintingClient::setCurrent(nullptr);
    QVERIFY(silent.finished && !silent.error);
    QVERIFY(Toaster::history().isEmpty());
  }
};

TAVORO_TEST_MAIN(TestGoodsReceiptPdf)
#include "tst_goods_receipt_pdf.moc"
