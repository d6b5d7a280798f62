// The report lists' A4 prints read back with QtPdf: pages, the running header and the repeated
// table header row, the meta lines' dates, the store lines, the quantity and money texts and the
// totals, fonts embedded; and the print road through a capturing printing back end.
#include <QDir>
#include <QPdfDocument>
#include <QtTest>

#include "app/helpers/app_clock.h"
#include "app/platform/printing_client.h"
#include "auth_test_env.h"
#include "screens/admin/reports/sheets/fast_moving_items_print.h"
#include "screens/admin/reports/sheets/items_sold_print.h"
#include "support/await_task.h"
#include "support/pdf_read_back.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// A signed-in admin of a company on Manila time, with `store` selected (none: no store), at
// 20:30 UTC on May 31, 2026: already June 1 (4:30 AM) in Manila, still May 31 on the machine.
struct RptPrintEnv {
  // Members are built in this order and destroyed in reverse, so the fixed time is in place before
  // the sign-in starts and stays until it is gone.
  ClockOverride clock{QDateTime(QDate(2026, 5, 31), QTime(20, 30), Qt::UTC)};
  AuthTestEnv auth;
  // The default store's name and address are padded with blanks, so prints made with it also pass
  // through the trimming. Pass std::nullopt for no store; leaving the argument out selects Main
  // Branch.
  explicit RptPrintEnv(std::optional<Json> store = Json{{"id", 5}, {"name", "  Main Branch  "},
                                                         {"address", "  12 Rizal Ave, Manila  "}}) {
    User user = userWith(QStringLiteral("admin"));
    // The company is created empty and gets a time zone alone, which is what moves the printed
    // time from May 31, 20:30 UTC to June 1, 4:30 AM.
    user.company = Company{};
    user.company->timezone = QStringLiteral("Asia/Manila");
    auth.auth().login(QStringLiteral("token"), false, {}, {}, user);
    if (store) auth.auth().setSelectedStore(Store::fromJson(*store), false);
  }
};

// The PDF read back, its pages' text without white space: the extractor may split a line glyph
// by glyph.
struct RptPdf {
  // Keeps the document and the raw bytes for checks on page count, size, title and fonts; the text
  // checks use pages instead.
  PdfReadBack read;
  QStringList pages;

  // Expected texts must be written without blanks or passed through compact() too, or they cannot
  // match: "Qty Sold" is found as "QtySold".
  explicit RptPdf(QByteArray pdf) : read(std::move(pdf)) {
    for (const QString& page : read.pages) pages << PdfReadBack::compact(page);
  }
  // Joins the pages without a separator, for checks that do not depend on where a page breaks.
  QString all() const { return pages.join(QString()); }
  static QString compact(const QString& text) { return PdfReadBack::compact(text); }
};

SoldItem rptSold(int rank, const QString& name, double qty, double revenue, std::optional<QString> sku = {},
                 std::optional<QString> unit = {}) {
  SoldItem item;
  item.rank = rank;
  item.name = name;
  item.sku = std::move(sku);
  item.unit = std::move(unit);
  item.qtySold = qty;
  item.revenue = revenue;
  return item;
}

// `count` items "Item NNN" without SKU, 2 sold at 10 each.
QList<SoldItem> rptSoldRows(int count) {
  // The revenue of 10 is the amount for the whole row and is not multiplied by the quantity: 80
  // rows total 160 sold and 800.00 in revenue.
  QList<SoldItem> rows;
  for (int i = 1; i <= count; ++i) {
    // Three digits keep one name from being the start of another. Without the padding "Item 1"
    // would also be found in "Item 10", and counting each name once would fail.
    rows << rptSold(i, QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0')), 2, 10);
  }
  return rows;
}

// Runs the build task to its end. A failed build comes back as empty bytes, so it shows up in the
// caller's checks on the document.
QByteArray rptItemsSoldPdf(const QList<SoldItem>& rows, const AppDateRange& period) {
  auto outcome = awaitTask(ItemsSoldPrint::_build(rows, period));
  return outcome.error ? QByteArray() : outcome.value.value_or(QByteArray());
}

// The capturing printing back end in place for a scope, the default again after it (also when a
// check fails half-way).
struct RptPrinting {
  // The printing client is handed out as a bare pointer. The destructor body runs before this
  // member is destroyed, so the pointer is withdrawn while the client still exists.
  CapturingPrintingClient client;
  RptPrinting() { PrintingClient::setCurrent(&client); }
  ~RptPrinting() { PrintingClient::setCurrent(nullptr); }
};

// A full calendar month, which the prints title "March 2026" instead of showing a range of days.
const AppDateRange rptMarch{QDate(2026, 3, 1), QDate(2026, 3, 31)};

}  // namespace

class TstReportPrints : public QObject {
  Q_OBJECT

 private slots:
  void eightyRowsFlowOntoThreePagesWithRunningAndTableHeaders() {
    RptPrintEnv env;
    RptPdf pdf(rptItemsSoldPdf(rptSoldRows(80), rptMarch));
    QCOMPARE(pdf.read.document.status(), QPdfDocument::Status::Ready);
    QCOMPARE(pdf.read.document.pageCount(), 3);
    QCOMPARE(pdf.read.document.metaData(QPdfDocument::MetaDataField::Title).toString(),
             QStringLiteral("Items Sold \u2014 March 2026"));
    // The running header joins the period's label and its dates. It is compacted like the page
    // text it is looked up in.
    const QString running = RptPdf::compact(QStringLiteral("Items Sold \u2014 March 2026 \u00B7 Mar 1, 2026 - Mar 31, 2026"));
    for (int i = 0; i < 3; ++i) {
      const QString& page = pdf.pages[i];
      // toSize() rounds to whole points, 595 by 842 for A4, so small differences in the stored
      // fractions do not matter.
      QCOMPARE(pdf.read.document.pagePointSize(i).toSize(), QSizeF(595.28, 841.89).toSize());
      QVERIFY2(page.contains(QStringLiteral("Page%1of3").arg(i + 1)), qPrintable(page));
      // The footer in company time: Manila's clock, not the machine's.
      QVERIFY2(page.contains(QStringLiteral("PrintedJun1,20264:30AM")), qPrintable(page));
      // The first page has the large heading instead, so the running header must be missing there
      // and present on pages 2 and 3.
      QCOMPARE(page.contains(running), i > 0);
      // One match on each page shows that the table header is repeated and not doubled.
      QCOMPARE(page.count(QStringLiteral("QtySold")), 1);
      // The search is case-sensitive, so "Totalrevenue" on the last page does not count as a
      // second match.
      QCOMPARE(page.count(QStringLiteral("Revenue")), 1);
    }
    // The large heading is in capitals and the running header is not, which is how the two are
    // told apart in the page text.
    QVERIFY(pdf.pages[0].contains(QStringLiteral("ITEMSSOLD")));
    QVERIFY(!pdf.pages[1].contains(QStringLiteral("ITEMSSOLD")));
    // Every row once, in order; the totals after the last one.
    const QString all = pdf.all();
    // Starts at -1 so that a first name at position 0 would pass; after that each name must lie
    // beyond the one before it.
    int at = -1;
    for (int i = 1; i <= 80; ++i) {
      const QString name = QStringLiteral("Item%1").arg(i, 3, 10, QLatin1Char('0'));
      QCOMPARE(all.count(name), 1);
      QVERIFY2(all.indexOf(name) > at, qPrintable(name));
      at = all.indexOf(name);
    }
    QVERIFY(pdf.pages[2].indexOf(QStringLiteral("Totalsold160")) > pdf.pages[2].indexOf(QStringLiteral("Item080")));
    QVERIFY(pdf.pages[2].contains(QStringLiteral("Totalrevenue\u20B1800.00")));
    // The bundled fonts travel with the document.
    QVERIFY(pdf.read.bytes.contains("/FontFile2"));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QVERIFY(QDir().mkpath(folder));
    // The pictures are about two pixels to the point: 595 by 842 points become 1190 by 1684.
    QVERIFY(pdf.read.document.render(0, QSize(1190, 1684)).save(folder + QStringLiteral("/report_print-first.png")));
    QVERIFY(pdf.read.document.render(1, QSize(1190, 1684)).save(folder + QStringLiteral("/report_print-second.png")));
  }

  // The first meta line (label, value) and the running header of page 2 by period. Calendar dates:
  // neither the machine's zone nor the company's moves them.
  void periodTexts_data() {
    QTest::addColumn<QDate>("start");  // invalid: missing
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("meta");
    QTest::addColumn<QString>("running");
    // June 1 counts as today because the company is already there; by the machine's date, May 31,
    // this row would get the plain date as its label.
    QTest::newRow("today") << QDate(2026, 6, 1) << QDate(2026, 6, 1) << QStringLiteral("Today Jun 1, 2026")
                           << QStringLiteral("Items Sold \u2014 Today \u00B7 Jun 1, 2026");
    // For any other single day the label is the date itself, so the date appears twice, as label
    // and as value.
    QTest::newRow("one chosen day") << QDate(2026, 3, 1) << QDate(2026, 3, 1)
                                    << QStringLiteral("Mar 1, 2026 Mar 1, 2026")
                                    << QStringLiteral("Items Sold \u2014 Mar 1, 2026 \u00B7 Mar 1, 2026");
    // The label names the year once, at its end, while the value writes both dates in full.
    QTest::newRow("a range") << QDate(2026, 3, 1) << QDate(2026, 3, 3)
                             << QStringLiteral("Mar 1 - Mar 3, 2026 Mar 1, 2026 - Mar 3, 2026")
                             << QStringLiteral("Items Sold \u2014 Mar 1 - Mar 3, 2026 \u00B7 Mar 1, 2026 - Mar 3, 2026");
    QTest::newRow("all time") << QDate() << QDate() << QStringLiteral("All Time All Time")
                              << QStringLiteral("Items Sold \u2014 All Time \u00B7 All Time");
    // A period with one end missing is treated like one with both missing: the start date is not
    // printed.
    QTest::newRow("open end") << QDate(2026, 3, 1) << QDate() << QStringLiteral("All Time All Time")
                              << QStringLiteral("Items Sold \u2014 All Time \u00B7 All Time");
  }

  void periodTexts() {
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, meta);
    QFETCH(QString, running);
    RptPrintEnv env;
    const AppDateRange period(start, end);
    // Forty rows are enough to reach a second page, which the test needs because the running
    // header is not on the first.
    RptPdf pdf(rptItemsSoldPdf(rptSoldRows(40), period));
    QCOMPARE(pdf.read.document.pageCount(), 2);
    // Adding "Products40" right after the period pins the order of the meta lines and shows that
    // nothing stands between them.
    QVERIFY2(pdf.pages[0].contains(RptPdf::compact(meta) + QStringLiteral("Products40")), qPrintable(pdf.pages[0]));
    QVERIFY2(pdf.pages[1].contains(RptPdf::compact(running)), qPrintable(pdf.pages[1]));
  }

  void storeLines_data() {
    QTest::addColumn<QByteArray>("store");  // JSON; empty for no selected store
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // Heading, name and address are expected as one unbroken text, so a line between them or a
    // change of order fails the check.
    QTest::newRow("name and address, trimmed")
        << QByteArray(R"({"id":5,"name":"  Main Branch  ","address":"  12 Rizal Ave  "})")
        << QStringList{QStringLiteral("ITEMSSOLDMainBranch12RizalAve")} << QStringList{};
    QTest::newRow("blank address") << QByteArray(R"({"id":5,"name":"Main Branch","address":"   "})")
                                   << QStringList{QStringLiteral("ITEMSSOLDMainBranch")}
                                   << QStringList{QStringLiteral("Rizal")};
    QTest::newRow("no store") << QByteArray() << QStringList{QStringLiteral("ITEMSSOLD")}
                              << QStringList{QStringLiteral("Main"), QStringLiteral("Rizal")};
  }

  void storeLines() {
    QFETCH(QByteArray, store);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    // The empty column has to become an explicit std::nullopt, because the constructor's default
    // argument would select a store.
    RptPrintEnv env(store.isEmpty() ? std::nullopt : std::optional<Json>(Json::parse(store.constData())));
    RptPdf pdf(rptItemsSoldPdf(rptSoldRows(1), rptMarch));
    for (const QString& text : present) QVERIFY2(pdf.all().contains(text), qPrintable(pdf.all()));
    for (const QString& text : absent) QVERIFY2(!pdf.all().contains(text), qPrintable(text));
  }

  void itemsSoldCellsAndTotals() {
    RptPrintEnv env;
    const QList<SoldItem> rows{rptSold(1, QStringLiteral("Rice"), 3, 1234.5, QStringLiteral("  SKU-1  "),
                                       QStringLiteral(" kg ")),
                               rptSold(2, QStringLiteral("Oil"), 2.5, 0, QStringLiteral("   "))};
    // A row without SKU is its name alone; a SKU is trimmed under the name.
    const ReportListPrintContent content = ItemsSoldPrint::_content(rows);
    // Column 1 is the item cell, a list of text lines: the name first, then the SKU if there is
    // one. The second row's SKU is all blanks and adds no line.
    QCOMPARE(content.rows[0][1].size(), std::size_t(2));
    QCOMPARE(content.rows[0][1][1].text, QStringLiteral("SKU-1"));
    QCOMPARE(content.rows[1][1].size(), std::size_t(1));
    RptPdf pdf(rptItemsSoldPdf(rows, rptMarch));
    QCOMPARE(pdf.read.document.pageCount(), 1);
    const QString page = pdf.pages[0];
    // Each expected text is a row's cells run together: rank 1, Rice, SKU-1, 3 kg and 1234.50. The
    // totals are 3 + 2.5 = 5.50, printed without a unit because the rows can differ in theirs, and
    // 1234.5 + 0 = 1234.50.
    for (const QString& text :
         {QStringLiteral("#ItemQtySoldRevenue"), QStringLiteral("1RiceSKU-13kg\u20B11234.50"),
          QStringLiteral("2Oil2.50\u20B10.00"), QStringLiteral("Totalsold5.50"),
          QStringLiteral("Totalrevenue\u20B11234.50"), QStringLiteral("Products2"), QStringLiteral("Page1of1")}) {
      QVERIFY2(page.contains(text), qPrintable(text + QStringLiteral(" in ") + page));
    }
    // One page: no running header; money without grouping.
    QVERIFY(!page.contains(QStringLiteral("\u00B7")));
    QVERIFY(!page.contains(QStringLiteral("1,234")));
  }

  void quantityAndMoneyTexts_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("money");
    QTest::newRow("whole") << 12.0 << QStringLiteral("12") << QStringLiteral("\u20B1 12.00");
    QTest::newRow("fraction") << 12.75 << QStringLiteral("12.75") << QStringLiteral("\u20B1 12.75");
    // A quantity that is not whole gets two decimals, so 2.5 becomes "2.50", while 12 above stays
    // "12". Money has two decimals in both cases.
    QTest::newRow("half") << 2.5 << QStringLiteral("2.50") << QStringLiteral("\u20B1 2.50");
    QTest::newRow("large, no grouping") << 1234567.0 << QStringLiteral("1234567") << QStringLiteral("\u20B1 1234567.00");
    // In doubles this sum is 3.0000000000000004. An exact test for a whole number would print
    // "3.00", so the quantity has to allow for rounding noise.
    QTest::newRow("summed tenths") << (0.1 + 0.2) * 10 << QStringLiteral("3") << QStringLiteral("\u20B1 3.00");
    // The minus sign stands after the currency sign and its blank, directly before the digits.
    QTest::newRow("negative") << -1.5 << QStringLiteral("-1.50") << QStringLiteral("\u20B1 -1.50");
  }

  void quantityAndMoneyTexts() {
    QFETCH(double, value);
    QFETCH(QString, quantity);
    QFETCH(QString, money);
    QCOMPARE(ReportListPrint::_quantity(value), quantity);
    QCOMPARE(ReportListPrint::_money(value), money);
  }

  void fastMovingColumnsAndTotals() {
    RptPrintEnv env;
    // Rice has a padded unit and a fractional stock out, while Oil has no unit and a fractional
    // stock in, so both number forms occur in each stock column.
    FastMovingProduct rice;
    rice.rank = 1;
    rice.productName = QStringLiteral("Rice");
    rice.unit = QStringLiteral(" sack ");
    rice.stockIn = 10;
    rice.stockOut = 7.25;
    FastMovingProduct oil;
    oil.rank = 2;
    oil.productName = QStringLiteral("Oil");
    oil.stockIn = 0.5;
    oil.stockOut = 3;
    auto outcome = awaitTask(FastMovingItemsPrint::_build({rice, oil}, rptMarch));
    QVERIFY(!outcome.error);
    RptPdf pdf(outcome.value.value_or(QByteArray()));
    QCOMPARE(pdf.read.document.pageCount(), 1);
    QCOMPARE(pdf.read.document.metaData(QPdfDocument::MetaDataField::Title).toString(),
             QStringLiteral("Fast Moving Items \u2014 March 2026"));
    const QString page = pdf.pages[0];
    // Run together, "107.25" is 10 in and 7.25 out, and "0.503" is 0.50 in and 3 out with no unit
    // after it. The totals are 10 + 0.5 = 10.50 and 7.25 + 3 = 10.25.
    for (const QString& text :
         {QStringLiteral("FASTMOVINGITEMS"), QStringLiteral("Items2"), QStringLiteral("#ItemStockInStockOutUnit"),
          QStringLiteral("1Rice107.25sack"), QStringLiteral("2Oil0.503"), QStringLiteral("Totalstockin10.50"),
          QStringLiteral("Totalstockout10.25"), QStringLiteral("Page1of1")}) {
      QVERIFY2(page.contains(text), qPrintable(text + QStringLiteral(" in ") + page));
    }
    // This report counts stock alone, so a peso sign anywhere on the page means a money column has
    // slipped in.
    QVERIFY(!page.contains(u'\u20B1'));
  }

  void showHandsThePdfToThePrintDialog() {
    RptPrintEnv env;
    RptPrinting printing;
    QWidget view;
    // The toast history is shared by the whole process, so it is emptied first; otherwise a toast
    // from an earlier test would fail the last check.
    Toaster::clearHistory();
    auto outcome = awaitTask(ItemsSoldPrint::show(&view, rptSoldRows(3), rptMarch));
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(printing.client.jobs.size(), 1);
    const CapturingPrintingClient::Job& job = printing.client.jobs[0];
    QCOMPARE(job.op, QStringLiteral("dialog"));
    QCOMPARE(job.jobName, QStringLiteral("Items Sold \u2014 March 2026"));
    // The format is in points: A4 is 210 by 297 mm, or about 595.28 by 841.89. The margin of 56.69
    // points is 20 mm (20 / 25.4 × 72). The tolerance covers the rounding in these figures.
    QVERIFY(qAbs(job.format.widthPt - 595.28) < 0.01 && qAbs(job.format.heightPt - 841.89) < 0.01);
    QVERIFY(qAbs(job.format.marginXPt - 56.69) < 0.01 && qAbs(job.format.marginYPt - 56.69) < 0.01);
    // Reads back the bytes the dialog received, so the check covers the document that was handed
    // over and not a separate build.
    RptPdf pdf(job.pdf);
    QCOMPARE(pdf.read.document.pageCount(), 1);
    QVERIFY(pdf.all().contains(QStringLiteral("Item003")));
    QVERIFY(Toaster::history().isEmpty());
  }

  void aFailedPrintToastsWhileTheViewLives_data() {
    QTest::addColumn<bool>("fastMoving");
    QTest::addColumn<bool>("viewShown");
    QTest::newRow("items sold") << false << true;
    QTest::newRow("fast moving") << true << true;
    // Without a view the print must still end normally, but there is nowhere to show a toast.
    QTest::newRow("no view left: nothing shown") << false << false;
  }

  void aFailedPrintToastsWhileTheViewLives() {
    QFETCH(bool, fastMoving);
    QFETCH(bool, viewShown);
    RptPrintEnv env;
    RptPrinting printing;
    // The back end's own message differs from the toast expected below, so the last check also
    // shows that it is not passed on to the user.
    printing.client.failure = QStringLiteral("Printer said no");
    QWidget view;
    QWidget* context = viewShown ? &view : nullptr;
    Toaster::clearHistory();
    TaskOutcome<void> outcome;
    // The empty list also shows that a report without rows still gets as far as the printing back
    // end, since the toast comes from a failed print.
    if (fastMoving) outcome = awaitTask(FastMovingItemsPrint::show(context, {}, rptMarch));
    else outcome = awaitTask(ItemsSoldPrint::show(context, rptSoldRows(1), rptMarch));
    // The failure stays with the print: the caller's task ends normally.
    QVERIFY(outcome.finished && !outcome.error);
    // Exactly one toast for each failure when there is a view: a second report of the same error
    // further up would make it two.
    QCOMPARE(Toaster::history().size(), viewShown ? 1 : 0);
    if (viewShown) QCOMPARE(Toaster::history()[0].message, QStringLiteral("Could not open the print sheet."));
  }
};

TAVORO_TEST_MAIN(TstReportPrints)
#include "tst_report_prints.moc"
