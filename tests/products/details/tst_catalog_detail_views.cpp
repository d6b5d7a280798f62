// The product dialog's frame and picture, the product, variant and catalogue item sheets, the
// stock quantity label's tap and the conversions sheet's heights, driven with the mouse.
#include "overlay_test_window.h"

#include "catalog_detail_fixtures.h"
#include "test_registry.h"

#include "widgets/shared/catalog/catalog_item_details_sheet.h"
#include "widgets/shared/catalog/product_details_dialog.h"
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

const QSize detailsPhone{390, 844};

// A row that counts the presses and releases that reach it.
class TapCountingRow : public QWidget {
 public:
  int presses = 0;
  int releases = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

// The label/value texts of the details rows under `root`, in order.
QStringList metaRowTexts(QWidget* root) {
  QStringList out;
  for (DetailsMetaRow* row : root->findChildren<DetailsMetaRow*>()) {
    auto* label = row->findChild<QLabel*>(QStringLiteral("details_meta_label"));
    out << label->text() + QStringLiteral("=") + row->valueLabel()->text();
  }
  return out;
}

template <typename T>
T* shownIn(const OverlayTestWindow& w) {
  OverlayRoute* route = w.topRoute();
  if (!route || !route->content()) return nullptr;
  if (auto* direct = qobject_cast<T*>(route->content())) return direct;
  return route->content()->findChild<T*>();
}

Variant boxedPieces(int boxUnits) {
  Variant v = pieceVariant(30);
  VariantUnits units;
  const Unit piece = detailUnit(1, "piece", "pc");
  for (int i = 0; i < boxUnits; ++i) {
    units.push_back(detailConversion(detailUnit(10 + i, QStringLiteral("box %1").arg(i).toUtf8().constData(), "bx"), piece,
                                     12 * (i + 1)));
  }
  v.variantUnits = units;
  return v;
}

}  // namespace

class CatalogDetailViewsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // With desktop chrome: at most 680 × 560, 40 px from the top, left and bottom, and 560 px
  // left free at the right over 1,100 px; the close mark closes it.
  void dialogFrame_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("freeRight");
    QTest::newRow("1,280 wide: exactly 680 left of the 560") << QSize(1280, 800) << 40 << 560;
    QTest::newRow("1,366 wide: centred left of the 560") << QSize(1366, 768) << 83 << 603;
  }

  void dialogFrame() {
    QFETCH(QSize, window);
    QFETCH(int, left);
    QFETCH(int, freeRight);
    OverlayTestWindow w(window);
    Product p;
    p.name = dt("   ");
    p.code = dt("C-1");
    p.description = dt(QString(40, QLatin1Char('x')).append(QStringLiteral(" long text ")).repeated(40).toUtf8().constData());
    QPointer<OverlayRoute> route = ProductDetailsDialog::open(w.window.get(), p, false, false);
    settle();
    auto* dialog = shownIn<ProductDetailsDialog>(w);
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), QStringLiteral("Product details"));
    QVERIFY(dialog->width() <= 680 && dialog->height() <= 560);
    QCOMPARE(dialog->x(), left);
    QCOMPARE(window.width() - dialog->geometry().right() - 1, freeRight);
    QVERIFY(dialog->y() >= 40 && window.height() - dialog->geometry().bottom() - 1 >= 40);
    // The long description fills the 560 px; a short product takes only what it needs.
    QCOMPARE(dialog->height(), 560);
    dialog->findChild<DialogHeader*>()->findChild<QToolButton*>()->click();
    settle();
    QVERIFY(isClosed(route));

    Product small;
    small.name = dt("Soap");
    route = ProductDetailsDialog::open(w.window.get(), small, false, false);
    settle();
    dialog = shownIn<ProductDetailsDialog>(w);
    QVERIFY(dialog->height() < 400);
    QCOMPARE(dialog->height(), dialog->heightForWidth(dialog->width()));
    QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("product_fact_value"))->textInteractionFlags() &
            Qt::TextSelectableByMouse);
    pressOutside(route);
    QVERIFY(isClosed(route));
  }

  // The tile opens the picture only when there is one.
  void dialogPicture() {
    OverlayTestWindow w;
    Product none;
    none.name = dt("Soap");
    ProductDetailsDialog::open(w.window.get(), none, false, false);
    settle();
    auto* dialog = shownIn<ProductDetailsDialog>(w);
    QTest::mouseClick(dialog->thumbnail(), Qt::LeftButton, {}, QPoint(84, 84));
    settle();
    QCOMPARE(w.routes().size(), 1);
    QVERIFY(!w.window->findChild<ZoomableImageViewer*>());

    Product pictured = none;
    pictured.thumbnailUrl = dt("http://127.0.0.1:1/soap.png");
    ProductDetailsDialog::open(w.window.get(), pictured, false, false);
    settle();
    dialog = shownIn<ProductDetailsDialog>(w);
    QCOMPARE(dialog->pictureUrl(), std::optional<QString>(QStringLiteral("http://127.0.0.1:1/soap.png")));
    QTest::mouseClick(dialog->thumbnail(), Qt::LeftButton, {}, QPoint(84, 84));
    settle();
    QTRY_VERIFY(w.window->findChild<ZoomableImageViewer*>());
  }

  // Without desktop chrome the product opens in the sheet, with the price.
  void productSheetOnPhone() {
    OverlayTestWindow w(detailsPhone);
    Product p;
    p.name = dt("Soap");
    p.code = dt("SP-1");
    p.description = dt("Lavender");
    ProductDetailsDialog::open(w.window.get(), p, true, true);
    settle();
    auto* sheet = shownIn<ProductDetailsSheet>(w);
    QVERIFY(sheet);
    QVERIFY(!sheet->asDialog());
    QVERIFY(qAbs(sheet->sheetSize() - 0.7) < 0.005);
    QCOMPARE(sheet->maxSize(), 0.95);
    QCOMPARE(metaRowTexts(sheet), (QStringList{"Code=SP-1", "Price=₱0.00"}));
    QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("details_description"))->text(), QStringLiteral("Lavender"));
    QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("details_meta_title"))->text(), QStringLiteral("Soap"));
  }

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
    QPointer<OverlayRoute> route = VariantDetailsSheet::open(w.window.get(), std::nullopt, shirtVariant());
    settle();
    auto* sheet = shownIn<VariantDetailsSheet>(w);
    QVERIFY(sheet);
    QCOMPARE(sheet->asDialog(), asDialog);
    QCOMPARE(sheet->title(), QStringLiteral("Shirt (Red)"));
    QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("details_meta_title"))->text(), QStringLiteral("Shirt (Red)"));
    QCOMPARE(metaRowTexts(sheet).first(), QStringLiteral("Variant=Red"));
    sheet->closeButton()->click();
    settle();
    QVERIFY(isClosed(route));
  }

  void catalogItemSheet() {
    OverlayTestWindow w(detailsPhone);
    CatalogItemDetailsSheet::open(w.window.get(), {{"From", "  "}, {"To", ""}}, {}, QStringLiteral("Rice 5 kg"));
    settle();
    auto* blank = shownIn<CatalogItemDetailsSheet>(w);
    QVERIFY(blank);
    QVERIFY(blank->findChild<DetailsMetaHeader*>());
    QVERIFY(!blank->findChild<DetailsMetaCard*>());
    w.topRoute()->dismiss();
    settle();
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
    QCOMPARE(label->palette().color(QPalette::WindowText), convertible ? QColor(Qt::blue) : QColor(Qt::black));
    QVERIFY(label->text().startsWith(QStringLiteral("30")));
    // Through the window, so the click lands where the pointer is, as a user's does.
    const QPoint at = label->mapTo(w.window.get(), inMargin ? QPoint(1, 1) : label->rect().center());
    QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, at);
    settle();
    QCOMPARE(row->presses, convertible ? 0 : 1);
    QCOMPARE(row->releases, convertible ? 0 : 1);
    auto* sheet = shownIn<StockQtyConversionsSheet>(w);
    QCOMPARE(sheet != nullptr, convertible);
    if (sheet) QCOMPARE(metaRowTexts(sheet), (QStringList{"piece=30 pc", "box 0=2.5 bx"}));
  }

  // 0.45 of the height up to six entries, 0.55 from seven; the base row emphasised.
  void conversionsSheet_data() {
    QTest::addColumn<int>("boxUnits");
    QTest::addColumn<double>("size");
    QTest::newRow("base alone") << 0 << 0.45;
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
    QVERIFY(qAbs(sheet->sheetSize() - size) < 0.005);
    QCOMPARE(sheet->maxSize(), 0.95);
    const QList<DetailsMetaRow*> rows = sheet->findChildren<DetailsMetaRow*>();
    QCOMPARE(rows.size(), boxUnits + 1);
    QVERIFY(!rows.first()->hasDivider());
    QCOMPARE(rows.first()->valueLabel()->font().weight(), QFont::Bold);
    if (rows.size() > 1) QCOMPARE(rows.at(1)->valueLabel()->font().weight(), QFont::Medium);
  }

  void conversionsSheetWithoutEntries() {
    OverlayTestWindow w(detailsPhone);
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
