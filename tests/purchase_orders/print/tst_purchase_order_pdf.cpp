// The purchase order's A4 PDF read back with QtPdf: pages and footers, the table's header row
// once, signatures at the end, the fixed peso money beside a dollar company, the sparse orders'
// fallbacks, the store lines; and the print road through a capturing printing back end.
#include <QtTest>

#include "app/platform/printing_client.h"
#include "po_print_test_env.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

// The tests up to the store lines read back what `_build` makes; the last three go through `show`
// with a capturing client in place of the real printing. Each one signs in through its own
// PoPrintEnv.
class TstPurchaseOrderPdf : public QObject {
  Q_OBJECT

 private slots:
  void sixtyLinesFlowOntoPagesWithFootersAndOneHeaderRow() {
    PoPrintEnv env;
    PoPdfText pdf(poPrintPdf(poPrintOrderWithLines(60)));
    // Asked first, because a failed build arrives here as empty bytes and the page checks need a
    // loaded document.
    QCOMPARE(pdf.document.status(), QPdfDocument::Status::Ready);
    QCOMPARE(pdf.document.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("PO-0042"));
    const int n = pdf.document.pageCount();
    // A lower bound rather than an exact count, since the page breaks depend on the fonts of the
    // machine.
    QVERIFY2(n >= 2, qPrintable(QString::number(n)));
    // The extractor may give a page's text a glyph per line: pages are compared without white space.
    for (int i = 0; i < n; ++i) {
      const QString page = PoPdfText::compact(pdf.pages[i]);
      // A4 in points: 210 mm / 25.4 x 72 = 595.28. toSize rounds both sides, to 595 x 842, so
      // small fractions do not matter.
      QCOMPARE(pdf.document.pagePointSize(i).toSize(), QSizeF(595.28, 841.89).toSize());
      // The index starts at 0 and the printed number at 1: with three pages, the first must hold
      // "Page1of3".
      QVERIFY2(page.contains(QStringLiteral("Page%1of%2").arg(i + 1).arg(n)), qPrintable(page));
      QVERIFY(page.contains(QStringLiteral("PO-0042")));
      // Signatures only at the end.
      QCOMPARE(page.contains(QStringLiteral("Preparedby")), i == n - 1);
    }
    // All pages in one string, for counts and order across page breaks. The totals looked for
    // below are 60 x 4 = 240 received of 60 x 10 = 600 ordered; were they missing, indexOf would
    // give -1 and the order check would fail too.
    const QString compact = PoPdfText::compact(pdf.all());
    for (int i = 1; i <= 60; ++i) {
      // Padded to three digits, so that no SKU is the beginning of another, as "SKU-1" would be of
      // "SKU-10". A count of exactly one catches both a line lost at a page break and one printed
      // twice.
      const QString sku = QStringLiteral("SKU-%1").arg(i, 3, 10, QLatin1Char('0'));
      QVERIFY2(compact.count(sku) == 1, qPrintable(sku));
    }
    // The header row once, on the first page; line notes are not printed.
    QCOMPARE(compact.count(QStringLiteral("UnitCost")), 1);
    QCOMPARE(compact.count(QStringLiteral("Amount")), 1);
    QVERIFY(PoPdfText::compact(pdf.pages[0]).contains(QStringLiteral("UnitCost")));
    QVERIFY(!compact.contains(QStringLiteral("Keepdry")));
    // The totals follow the last line; the three signature labels close the document.
    QVERIFY(compact.indexOf(QStringLiteral("Received240of600")) > compact.indexOf(QStringLiteral("SKU-060")));
    const QString last = PoPdfText::compact(pdf.pages.last());
    for (const char* label : {"Preparedby", "Approvedby", "Receivedby"}) QVERIFY2(last.contains(label), label);
    // The first and last pages as pictures for review (build/tests/purchase_orders/screenshots/).
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QVERIFY(QDir().mkpath(folder));
    // Twice the A4 size in points, which is 144 dots per inch. save returns false on failure, so a
    // page that cannot be written fails the test.
    QVERIFY(pdf.document.render(0, QSize(1190, 1684)).save(folder + QStringLiteral("/purchase_order_print-first.png")));
    QVERIFY(pdf.document.render(n - 1, QSize(1190, 1684)).save(folder + QStringLiteral("/purchase_order_print-last.png")));
  }

  void headerPartiesMoneyAndLines() {
    PoPrintEnv env;
    PoPdfText pdf(poPrintPdf(poPrintOrderWithLines(2)));
    // Kept with its white space, unlike in the test above, because the texts below include their
    // spaces.
    const QString all = pdf.all();
    for (const QString& text :
         {QStringLiteral("PURCHASE ORDER"), QStringLiteral("Main Branch"), QStringLiteral("12 Rizal Ave, Manila"),
          QStringLiteral("Status: Ordered"), QStringLiteral("Ordered: Mar 1, 2026"),  // company time, not Manila's
          QStringLiteral("Expected: Mar 19, 2026"), QStringLiteral("SUPPLIER"), QStringLiteral("Acme Supply"),
          QStringLiteral("CREATED BY"), QStringLiteral("Rosa Diaz"), QStringLiteral("Items 2"),
          QStringLiteral("Received 8 of 20"), QStringLiteral("\u20B1 12.50"), QStringLiteral("\u20B1 125.00"),
          QStringLiteral("Subtotal \u20B1 1234.50")}) {
      QVERIFY2(all.contains(text), qPrintable(text + QStringLiteral(" in ") + all));
    }
    // The print's money ignores the company's dollars and grouping; the store lines are trimmed.
    QVERIFY(!all.contains(u'$'));
    // The same 1234.5 that the screen shows as "1,234.50" must appear here without a separator.
    QVERIFY(!all.contains(QStringLiteral("1,234")));
    QVERIFY(!all.contains(QStringLiteral("  Main")));
    QCOMPARE(PurchaseOrderPrint::_money(1234.5), QStringLiteral("\u20B1 1234.50"));
    // The minus sign stands after the peso sign and its space, and two decimals are kept.
    QCOMPARE(PurchaseOrderPrint::_money(-0.5), QStringLiteral("\u20B1 -0.50"));
  }

  void sparseOrders_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // The table's header row is printed even without lines, and the count comes from the lines
    // (0), not from item_count (7). Missing parties get a plain hyphen here, where the screen has
    // an em dash.
    QTest::newRow("no lines, dates, supplier or creator")
        << QByteArray(R"({"id":1,"reference":"PO-1","status":"Draft","items":[],"item_count":7})")
        << QStringList{QStringLiteral("Item Ordered Received Unit Cost Amount"), QStringLiteral("SUPPLIER\n-"),
                       QStringLiteral("CREATED BY\n-"), QStringLiteral("Items 0"), QStringLiteral("Received 0 of 0"),
                       QStringLiteral("Status: Draft"), QStringLiteral("Page 1 of 1")}
        << QStringList{QStringLiteral("Ordered:"), QStringLiteral("Expected:"), QStringLiteral("NOTES"),
                       QStringLiteral("Items 7")};
    // The status is printed exactly as it came, not turned into "On Hold". An empty supplier name
    // and blank creator names fall back to the hyphen just as missing parties do.
    QTest::newRow("creator without names, raw status, notes of spaces")
        << QByteArray(R"({"id":1,"reference":"PO-2","status":"on_hold","notes":"   ",
                          "created_by":{"id":4,"first_name":" ","last_name":""},
                          "supplier":{"id":2,"name":""},"items":[]})")
        << QStringList{QStringLiteral("CREATED BY\n-"), QStringLiteral("SUPPLIER\n-"), QStringLiteral("Status: on_hold")}
        << QStringList{QStringLiteral("NOTES"), QStringLiteral("On Hold"), QStringLiteral("\u2014")};
    // Only the outer spaces go; the line break between the paragraphs has to survive.
    QTest::newRow("notes trimmed, over two paragraphs")
        << QByteArray(R"({"id":1,"reference":"PO-3","status":"Draft","notes":"  Call before delivery.\nGate 2  ",
                          "items":[]})")
        << QStringList{QStringLiteral("NOTES\nCall before delivery.\nGate 2")}
        << QStringList{};
  }

  void sparseOrders() {
    QFETCH(QByteArray, json);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    PoPrintEnv env;
    const QString text = PoPdfText(poPrintPdf(poPrintOrderFrom(json.constData()))).all();
    for (const QString& word : present) QVERIFY2(text.contains(word), qPrintable(word + QStringLiteral(" in ") + text));
    // These would pass on an empty text as well, so each data row also names at least one text
    // that must be present.
    for (const QString& word : absent) QVERIFY2(!text.contains(word), qPrintable(word + QStringLiteral(" in ") + text));
  }

  void storeLinesFollowTheSelectedStore_data() {
    QTest::addColumn<QByteArray>("store");  // empty: none selected
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("no selected store") << QByteArray() << QStringList{}
                                       << QStringList{QStringLiteral("Main Branch"), QStringLiteral("Rizal")};
    // An address of spaces counts as none: the store's name directly follows the reference.
    QTest::newRow("a store without address")
        << QByteArray(R"({"id":5,"name":"Main Branch","address":"   "})")
        << QStringList{QStringLiteral("PO-0042\nMain Branch\n")} << QStringList{QStringLiteral("Rizal")};
  }

  void storeLinesFollowTheSelectedStore() {
    QFETCH(QByteArray, store);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    // The store has to be settled before the PDF is built, as the order itself carries none.
    PoPrintEnv env(store.isEmpty() ? std::nullopt : std::optional<Json>(Json::parse(store.constData())));
    const QString text = PoPdfText(poPrintPdf(poPrintOrderWithLines(1))).all();
    // The row without a store lists no text that must be present, so this check keeps an empty PDF
    // from passing it.
    QVERIFY(text.contains(QStringLiteral("PURCHASE ORDER")));
    for (const QString& word : present) QVERIFY2(text.contains(word), qPrintable(word + QStringLiteral(" in ") + text));
    for (const QString& word : absent) QVERIFY2(!text.contains(word), qPrintable(word));
  }

  void showHandsOneDialogJobNamedByTheReference() {
    PoPrintEnv env;
    CapturingPrintingClient printing;
    // Registers a pointer to a local object, so it has to be taken back before this function ends.
    PrintingClient::setCurrent(&printing);
    QWidget view;
    // The toast history is shared by the whole program; clearing it leaves only what this call
    // adds.
    Toaster::clearHistory();
    auto outcome = awaitTask(PurchaseOrderPrint::show(&view, poPrintOrderWithLines(3)));
    // Taken back before the first check: a failing QVERIFY or QCOMPARE returns at once and would
    // leave a dangling pointer behind for the next test.
    PrintingClient::setCurrent(nullptr);
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(printing.jobs.size(), 1);
    const CapturingPrintingClient::Job& job = printing.jobs[0];
    QCOMPARE(job.op, QStringLiteral("dialog"));
    QCOMPARE(job.jobName, QStringLiteral("PO-0042"));
    QCOMPARE(qRound(job.format.widthPt), 595);
    QCOMPARE(qRound(job.format.heightPt), 842);
    // 2 / 2.54 x 72 = 56.69 points, compared to a hundredth of a point.
    QCOMPARE(qRound(job.format.marginXPt * 100), 5669);  // 2 cm
    QCOMPARE(qRound(job.format.marginYPt * 100), 5669);
    // Reads the bytes the client was given, not a second build; SKU-003 is the last of the three
    // lines.
    PoPdfText pdf(job.pdf);
    QVERIFY(pdf.all().contains(QStringLiteral("SKU-003")));
    QVERIFY(Toaster::history().isEmpty());
  }

  void showNamesAnOrderWithoutReferenceAndTakesACancelQuietly() {
    PoPrintEnv env;
    CapturingPrintingClient printing;
    // A cancelled dialog is still recorded as a job, but it counts neither as an error nor as a
    // reason for a toast.
    printing.accept = false;  // the dialog is cancelled
    PrintingClient::setCurrent(&printing);
    QWidget view;
    Toaster::clearHistory();
    auto outcome = awaitTask(PurchaseOrderPrint::show(&view, poPrintOrderFrom(R"({"id":1,"status":"Draft"})")));
    PrintingClient::setCurrent(nullptr);
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(printing.jobs.size(), 1);
    // Without a reference the job takes the general title, so it never goes out with an empty
    // name.
    QCOMPARE(printing.jobs[0].jobName, QStringLiteral("Purchase Order"));
    QVERIFY(Toaster::history().isEmpty());
  }

  void aFailingPrintIsToastedWhileTheViewLives() {
    PoPrintEnv env;
    CapturingPrintingClient printing;
    printing.failure = QStringLiteral("Printer said no");
    PrintingClient::setCurrent(&printing);
    // Held by a unique_ptr so that the view can be destroyed halfway through the test.
    auto view = std::make_unique<QWidget>();
    Toaster::clearHistory();
    auto failed = awaitTask(PurchaseOrderPrint::show(view.get(), poPrintOrderWithLines(1)));
    // The failure ends inside `show`: the task finishes without an error, and the toast is the
    // only sign of it.
    QVERIFY(failed.finished && !failed.error);
    QCOMPARE(Toaster::history().size(), 1);
    // The user sees a fixed text; the client's own message, "Printer said no", is not passed on.
    QCOMPARE(Toaster::history()[0].message, QStringLiteral("Could not open the print sheet."));
    Toaster::clearHistory();
    // Must be made while the view is alive: QPointer turns null by itself once the widget is
    // destroyed, where a raw pointer would dangle.
    QPointer<QWidget> gone(view.get());
    view.reset();
    // The client still fails as before, so the silence checked below is due to the missing view.
    // The pointer is already null when this call starts.
    auto silent = awaitTask(PurchaseOrderPrint::show(gone, poPrintOrderWithLines(1)));
    PrintingClient::setCurrent(nullptr);
    QVERIFY(silent.finished && !silent.error);
    QVERIFY(Toaster::history().isEmpty());
  }
};

TAVORO_TEST_MAIN(TstPurchaseOrderPdf)
#include "tst_purchase_order_pdf.moc"
