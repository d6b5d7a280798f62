// The variant and catalogue item sheets, the stock quantity label's tap and the conversions
// sheet's heights, driven with the mouse (the counter's product dialog: tests/counter/tiles).
#include "overlay_test_window.h"

#include "catalog_detail_fixtures.h"
#include "test_registry.h"

#include "widgets/shared/catalog/catalog_item_details_sheet.h"
#include "widgets/shared/catalog/product_details_sheet.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/catalog/stock_qty_conversions_sheet.h"
#include "widgets/shared/catalog/stock_qty_label.h"
#include "widgets/shared/catalog/variant_details_sheet.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/zoomable_image_viewer.h"

#include <QLabel>
#include <QToolButton>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// At this size the variant sheet opens as a bottom sheet, while the 1366 by 768 window gives a
// dialog. The row in labelTap is laid out to the same 390 width.
const QSize detailsPhone{390, 844};

// A row that counts the presses and releases that reach it.
class TapCountingRow : public QWidget {
 public:
  int presses = 0;
  int releases = 0;

 protected:
  // The base handler would ignore the event and let it go on to the parent. This one leaves it
  // accepted, so the row also becomes the receiver of the matching release, and one click that
  // gets through counts as one press and one release.
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

// The label/value texts of the details rows under `root`, in order.
QStringList metaRowTexts(QWidget* root) {
  QStringList out;
  // findChildren() walks children in the order they sit under their parent, so the texts follow
  // the order in which the rows were added and not their positions on screen.
  for (DetailsMetaRow* row : root->findChildren<DetailsMetaRow*>()) {
    auto* label = row->findChild<QLabel*>(QStringLiteral("details_meta_label"));
    // Label and value are joined so that one comparison covers both, as in "piece=30 pc".
    out << label->text() + QStringLiteral("=") + row->valueLabel()->text();
  }
  return out;
}

// Finds the widget of type T in the topmost overlay, whether it is the route's content itself or
// sits deeper inside it. The result is null when no overlay is open or when it holds no T, and
// labelTap relies on that to show that a plain label opened nothing. T needs Q_OBJECT for the cast
// to work.
template <typename T>
T* shownIn(const OverlayTestWindow& w) {
  OverlayRoute* route = w.topRoute();
  if (!route || !route->content()) return nullptr;
  if (auto* direct = qobject_cast<T*>(route->content())) return direct;
  return route->content()->findChild<T*>();
}

// Builds a variant with 30 pieces in stock and one conversion for each box unit. Box i holds 12 *
// (i + 1) pieces, so box 0 holds 12 and the stock reads as 30 / 12 = 2.5 boxes. With boxUnits at 0
// the conversion list stays empty and just the base unit is left.
Variant boxedPieces(int boxUnits) {
  Variant v = pieceVariant(30);
  VariantUnits units;
  const Unit piece = detailUnit(1, "piece", "pc");
  for (int i = 0; i < boxUnits; ++i) {
    // The ids start at 10 to stay clear of the piece unit's id 1. The temporary UTF-8 bytes live
    // until the end of this whole statement, so the pointer from constData() is valid while
    // detailUnit() reads it.
    units.push_back(detailConversion(detailUnit(10 + i, QStringLiteral("box %1").arg(i).toUtf8().constData(), "bx"), piece,
                                     12 * (i + 1)));
  }
  v.variantUnits = units;
  return v;
}

}  // namespace

// Each test builds its own window, opens a sheet in it, calls settle() and then reads the widgets.
// The lookups come after settle(), since the tests go by what is shown once the overlay is up.
class CatalogDetailViewsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function and again for each data row, so every run gets a
  // fresh override, which cleanup() then ends.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // Sheet on a phone, dialog with desktop chrome; title and the "Variant" row.
  void variantSheet_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("asDialog");
    QTest::newRow("phone") << detailsPhone << false;
    QTest::newRow("desktop") << QSize(1366, 768) << true;
  }

  void variantSheet() {
    QFETCH(QSize, window);
    QFETCH(bool, asDialog);
    OverlayTestWindow w(window);
    // The route is held in a QPointer because closing may delete it. The pointer then turns null
    // instead of dangling, and isClosed() can still be asked about it.
    QPointer<OverlayRoute> route = VariantDetailsSheet::open(w.window.get(), std::nullopt, shirtVariant());
    settle();
    auto* sheet = shownIn<VariantDetailsSheet>(w);
    QVERIFY(sheet);
    QCOMPARE(sheet->asDialog(), asDialog);
    QCOMPARE(sheet->title(), QStringLiteral("Shirt (Red)"));
    QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("details_meta_title"))->text(), QStringLiteral("Shirt (Red)"));
    // Just the first row is pinned here, so rows after it can change without breaking this test.
    QCOMPARE(metaRowTexts(sheet).first(), QStringLiteral("Variant=Red"));
    sheet->closeButton()->click();
    settle();
    QVERIFY(isClosed(route));
  }

  void catalogItemSheet() {
    OverlayTestWindow w(detailsPhone);
    // Both values are blank, one with spaces and one empty. The sheet then keeps its header but
    // builds no card at all.
    CatalogItemDetailsSheet::open(w.window.get(), {{"From", "  "}, {"To", ""}}, {}, QStringLiteral("Rice 5 kg"));
    settle();
    auto* blank = shownIn<CatalogItemDetailsSheet>(w);
    QVERIFY(blank);
    QVERIFY(blank->findChild<DetailsMetaHeader*>());
    QVERIFY(!blank->findChild<DetailsMetaCard*>());
    // The blank sheet is closed and settled first, so the next lookup can find no leftover of it.
    w.topRoute()->dismiss();
    settle();
    // A blank value drops its own row alone, so "To" goes and the other two stay in order.
    // Blankness is judged without the spaces, yet the shown text keeps them: " Main " comes out as
    // "From= Main ".
    CatalogItemDetailsSheet::open(w.window.get(), {{"From", " Main "}, {"To", ""}, {"Qty", "4"}}, 9,
                                  QStringLiteral("Rice 5 kg"));
    settle();
    QCOMPARE(metaRowTexts(shownIn<CatalogItemDetailsSheet>(w)), (QStringList{"From= Main ", "Qty=4"}));
  }

  // A convertible label keeps the click (the row under it never sees it) and opens the sheet,
  // also from its margin; a plain one lets the click through to the row.
  void labelTap_data() {
    QTest::addColumn<bool>("convertible");
    QTest::addColumn<bool>("inMargin");
    QTest::newRow("convertible") << true << false;
    QTest::newRow("convertible, in the margin") << true << true;
    QTest::newRow("plain") << false << false;
  }

  void labelTap() {
    QFETCH(bool, convertible);
    QFETCH(bool, inMargin);
    OverlayTestWindow w(detailsPhone);
    auto* row = new TapCountingRow();
    // The window becomes the row's owner and deletes it. setParent() also leaves a widget hidden,
    // which is why show() follows below once the label is in place.
    row->setParent(w.window.get());
    row->setGeometry(0, 100, 390, 48);
    auto* label = new StockQtyLabel(convertible ? boxedPieces(1) : pieceVariant(30), Qt::black, Qt::blue, 13,
                                    QFont::DemiBold, row);
    label->move(10, 10);
    label->adjustSize();
    row->show();
    settle();
    QCOMPARE(label->isConvertible(), convertible);
    QCOMPARE(label->font().underline(), convertible);
    // The first colour passed to the constructor is for a plain label and the second for a
    // convertible one.
    QCOMPARE(label->palette().color(QPalette::WindowText), convertible ? QColor(Qt::blue) : QColor(Qt::black));
    QVERIFY(label->text().startsWith(QStringLiteral("30")));
    // Through the window, so the click lands where the pointer is, as a user's does.
    const QPoint at = label->mapTo(w.window.get(), inMargin ? QPoint(1, 1) : label->rect().center());
    QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, at);
    settle();
    // Both halves of the click are checked, because a label that took the press but passed on the
    // release would still disturb the row.
    QCOMPARE(row->presses, convertible ? 0 : 1);
    QCOMPARE(row->releases, convertible ? 0 : 1);
    auto* sheet = shownIn<StockQtyConversionsSheet>(w);
    QCOMPARE(sheet != nullptr, convertible);
    // The base unit comes first with the stock as it is, then the box of 12 pieces: 30 / 12 = 2.5.
    if (sheet) QCOMPARE(metaRowTexts(sheet), (QStringList{"piece=30 pc", "box 0=2.5 bx"}));
  }

  // 0.45 of the height up to six entries, 0.55 from seven; the base row emphasised.
  void conversionsSheet_data() {
    QTest::addColumn<int>("boxUnits");
    QTest::addColumn<double>("size");
    QTest::newRow("base alone") << 0 << 0.45;
    // The base unit counts as an entry too, so five boxes make six entries and six boxes make
    // seven, one on each side of the step in height.
    QTest::newRow("six entries") << 5 << 0.45;
    QTest::newRow("seven entries") << 6 << 0.55;
  }

  void conversionsSheet() {
    QFETCH(int, boxUnits);
    QFETCH(double, size);
    OverlayTestWindow w(detailsPhone);
    const Variant v = boxedPieces(boxUnits);
    QCOMPARE(int(StockQtyLabel::_entriesFor(v).size()), boxUnits + 1);
    StockQtyLabel::openConversions(w.window.get(), v);
    settle();
    auto* sheet = shownIn<StockQtyConversionsSheet>(w);
    QVERIFY(sheet);
    // The size is a computed fraction, so it is compared with a small tolerance that is still far
    // below the 0.10 between the two heights.
    QVERIFY(qAbs(sheet->sheetSize() - size) < 0.005);
    QCOMPARE(sheet->maxSize(), 0.95);
    const QList<DetailsMetaRow*> rows = sheet->findChildren<DetailsMetaRow*>();
    QCOMPARE(rows.size(), boxUnits + 1);
    QVERIFY(!rows.first()->hasDivider());
    QCOMPARE(rows.first()->valueLabel()->font().weight(), QFont::Bold);
    // With the base unit alone there is no second row to look at.
    if (rows.size() > 1) QCOMPARE(rows.at(1)->valueLabel()->font().weight(), QFont::Medium);
  }

  void conversionsSheetWithoutEntries() {
    OverlayTestWindow w(detailsPhone);
    // An empty list still opens the sheet, with one row that says so in place of the entries.
    StockQtyConversionsSheet::open(w.window.get(), {});
    settle();
    auto* sheet = shownIn<StockQtyConversionsSheet>(w);
    QCOMPARE(metaRowTexts(sheet), (QStringList{"Quantity=No quantity available"}));
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(CatalogDetailViewsTest)
#include "tst_catalog_detail_views.moc"
