// The counter's product details: the dialog's frame and picture with desktop chrome, the sheet
// without, driven with the mouse.
#include "overlay_test_window.h"

#include "products/details/catalog_detail_fixtures.h"
#include "test_registry.h"

#include "screens/counter/widgets/product_details_dialog.h"
#include "widgets/shared/catalog/product_details_sheet.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/detail/details_meta_sheet.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/zoomable_image_viewer.h"

#include <QLabel>
#include <QToolButton>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Used by the sheet test alone; the two dialog tests need desktop widths and set their own size or
// take the window's default.
const QSize dialogPhone{390, 844};

// The label/value texts of the details rows under `root`, in order.
QStringList dialogMetaRowTexts(QWidget* root) {
  QStringList out;
  for (DetailsMetaRow* row : root->findChildren<DetailsMetaRow*>()) {
    // Each row must hold a label of this object name, since the result is dereferenced without a
    // check.
    auto* label = row->findChild<QLabel*>(QStringLiteral("details_meta_label"));
    out << label->text() + QStringLiteral("=") + row->valueLabel()->text();
  }
  return out;
}

// Looks in the topmost route only, so with two dialogs open it finds the later one. The content
// may be the T itself or hold it deeper down; with no route or no content the answer is null.
template <typename T>
T* dialogShownIn(const OverlayTestWindow& w) {
  OverlayRoute* route = w.topRoute();
  if (!route || !route->content()) return nullptr;
  if (auto* direct = qobject_cast<T*>(route->content())) return direct;
  return route->content()->findChild<T*>();
}

}  // namespace

// Each test opens the product in its own window, lets the overlay settle, then looks up what is
// shown through the top route.
class ProductDetailsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test function and each data row, so the override also covers the closing
  // animations and never carries over to the next row.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // With desktop chrome: at most 680 × 560, 40 px from the top, left and bottom, and 560 px
  // left free at the right over 1,100 px; the close mark closes it.
  void dialogFrame_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("freeRight");
    // 1,280 less 560 on the right and 40 on the left leaves exactly 680, so the dialog has its
    // full width and no room to be centred in.
    QTest::newRow("1,280 wide: exactly 680 left of the 560") << QSize(1280, 800) << 40 << 560;
    // 1,366 − 560 − 40 leaves 766, which is 86 more than 680. Half of that, 43, goes to each side:
    // 40 + 43 = 83 on the left, 560 + 43 = 603 on the right.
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
    // 51 characters repeated 40 times, 2,040 in all, with spaces to wrap at: enough text to reach
    // the height limit.
    p.description = dt(QString(40, QLatin1Char('x')).append(QStringLiteral(" long text ")).repeated(40).toUtf8().constData());
    // A QPointer turns null if the route is deleted, so it can still be handed to isClosed after
    // the click.
    QPointer<OverlayRoute> route = ProductDetailsDialog::open(w.window.get(), p, false, false);
    settle();
    auto* dialog = dialogShownIn<ProductDetailsDialog>(w);
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), QStringLiteral("Product details"));
    QVERIFY(dialog->width() <= 680 && dialog->height() <= 560);
    QCOMPARE(dialog->x(), left);
    // QRect::right() is left + width − 1, hence the extra 1 to get the free pixels; bottom() below
    // works the same way.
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
    // Looked up again because the earlier pointer belongs to the dialog just closed.
    dialog = dialogShownIn<ProductDetailsDialog>(w);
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
    auto* dialog = dialogShownIn<ProductDetailsDialog>(w);
    QTest::mouseClick(dialog->thumbnail(), Qt::LeftButton, {}, QPoint(84, 84));
    settle();
    // Still the one route of the dialog itself: the click opened nothing above it.
    QCOMPARE(w.routes().size(), 1);
    QVERIFY(!w.window->findChild<ZoomableImageViewer*>());

    Product pictured = none;
    // Only the viewer's opening is checked, not that a picture loads, so no server has to answer
    // here.
    pictured.thumbnailUrl = dt("http://127.0.0.1:1/soap.png");
    // The first dialog is still open; this one goes on top and is the one found next.
    ProductDetailsDialog::open(w.window.get(), pictured, false, false);
    settle();
    dialog = dialogShownIn<ProductDetailsDialog>(w);
    QCOMPARE(dialog->pictureUrl(), std::optional<QString>(QStringLiteral("http://127.0.0.1:1/soap.png")));
    QTest::mouseClick(dialog->thumbnail(), Qt::LeftButton, {}, QPoint(84, 84));
    settle();
    QTRY_VERIFY(w.window->findChild<ZoomableImageViewer*>());
  }

  // Without desktop chrome the product opens in the sheet, with the price.
  void productSheetOnPhone() {
    OverlayTestWindow w(dialogPhone);
    Product p;
    p.name = dt("Soap");
    p.code = dt("SP-1");
    p.description = dt("Lavender");
    ProductDetailsDialog::open(w.window.get(), p, true, true);
    settle();
    auto* sheet = dialogShownIn<ProductDetailsSheet>(w);
    QVERIFY(sheet);
    QVERIFY(!sheet->asDialog());
    QVERIFY(qAbs(sheet->sheetSize() - 0.7) < 0.005);
    QCOMPARE(sheet->maxSize(), 0.95);
    // The product was given no price, and the row is still shown, with zero.
    QCOMPARE(dialogMetaRowTexts(sheet), (QStringList{"Code=SP-1", "Price=₱0.00"}));
    QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("details_description"))->text(), QStringLiteral("Lavender"));
    QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("details_meta_title"))->text(), QStringLiteral("Soap"));
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

// The class is declared in this .cpp, so the moc output has to be included after it for the
// meta-object to link.
TAVORO_TEST_MAIN(ProductDetailsDialogTest)
#include "tst_product_details_dialog.moc"
