// The report display pieces and the sales breakdown lists: their rules as tables (change tone,
// payment keep, colours and captions, discount states, quantity texts), the ranked rows' painter
// layouts, and the widgets in shown windows (grid forms by window size, section card, stripes,
// the tab placeholder, the "View all" tap, the payment and discount lists), then a gallery of
// screenshots in both themes at desktop and phone sizes.
#include "screens/admin/reports/reports_rules.h"
#include "screens/admin/reports/widgets/reports_display.h"
#include "screens/admin/reports/widgets/sales_breakdown_lists.h"
#include "screens/admin/reports/widgets/sold_category_row.h"
#include "screens/admin/reports/widgets/sold_item_row.h"
#include "screens/admin/reports/widgets/sold_rows_mini_list.h"

#include "app/config/colors_config.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "screenshots.h"
#include "test_registry.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <array>

using namespace tavoro;
using namespace tavoro::test;

// Exercises the report rules, the ranked rows' painter layouts and the report widgets with Qt
// Test. Small builders make the sample records, taking derived figures such as percentages and
// totals as plain arguments, so a test can pass values that do not add up. Rule and layout tests
// call the code directly, while widget tests hand a raw widget to a window helper that owns and
// shows it, then find the parts by object name. Checks that depend on layout or theme events poll
// with QTRY macros instead of reading once. A fresh environment surrounds each test function and
// data row.
Q_DECLARE_METATYPE(tavoro::ReportsSkeletonLayout)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace report_widgets_test {

// Texts, values and icons are picked by index modulo five, so a count above five repeats the same
// tiles. The order matters to callers: item 0 is a rise (12.5%) and item 1 a fall (-3.2%), which
// the tile text test relies on.
std::vector<ReportsOverviewItem> rwItems(int count) {
  static const QStringList changes{QStringLiteral("12.5%"), QStringLiteral("-3.2%"), QStringLiteral("0%"),
                                   QStringLiteral("N/A"), QStringLiteral("-0.0%")};
  static const QStringList labels{QStringLiteral("Total Sales"), QStringLiteral("Total Orders"),
                                  QStringLiteral("Avg Order Value"), QStringLiteral("Unpaid Orders"),
                                  QStringLiteral("Refunds")};
  static const QStringList values{QStringLiteral("₱ 184,250.00"), QStringLiteral("1,284"),
                                  QStringLiteral("₱ 143.50"), QStringLiteral("17"), QStringLiteral("₱ 0.00")};
  static const std::array<AppIcon, 5> icons{AppIcon::insights, AppIcon::list, AppIcon::insights, AppIcon::list,
                                            AppIcon::insights};
  std::vector<ReportsOverviewItem> items;
  for (int i = 0; i < count; ++i)
    items.push_back({.label = labels[i % 5], .value = values[i % 5], .change = changes[i % 5],
                     .iconBackground = QColor(3, 105, 161, 30), .iconColor = QColor(0xFF0369A1), .icon = icons[i % 5]});
  return items;
}

// The percentage is in percent and is not worked out from the total, so tests can pass shares such
// as 150.6 or -4 that consistent data would not give.
SalesPaymentMethodBreakdown rwMethod(const QString& name, qint64 orders, double total, double percentage) {
  return {.paymentMethod = name, .orders = orders, .totalAmount = total, .percentage = percentage};
}

// One name fills both name fields. The SKU and unit are stored untrimmed, so blanks reach the code
// under test as they are.
SoldItem rwItem(qint64 rank, const QString& name, std::optional<QString> sku, std::optional<QString> unit,
                double qty, double revenue) {
  SoldItem item;
  item.rank = rank;
  item.name = name;
  item.productName = name;
  item.sku = std::move(sku);
  item.unit = std::move(unit);
  item.qtySold = qty;
  item.revenue = revenue;
  return item;
}

// The product count and the quantity are independent; a category with 0 products may still have
// 2.5 sold.
SoldCategory rwCategory(qint64 rank, const QString& name, qint64 products, double qty, double revenue) {
  SoldCategory category;
  category.rank = rank;
  category.categoryName = name;
  category.products = products;
  category.qtySold = qty;
  category.revenue = revenue;
  return category;
}

SalesDiscountSummary rwDiscounts(int items, double total, qint64 applied) {
  SalesDiscountSummary summary;
  summary.totalDiscount = total;
  summary.totalApplied = applied;
  static const QStringList labels{QStringLiteral("Senior Citizen"), QStringLiteral("Promo: HAPPY10"),
                                  QStringLiteral("Manual discount")};
  for (int i = 0; i < items; ++i)
    summary.items.push_back({.discountSource = QStringLiteral("promo"), .label = labels[i % 3], .timesUsed = 4 + i, .totalDiscount = 1250.5 - i * 300,
                             .avgPerOrder = 312.63 - i * 40});
  return summary;
}

// A window of `size` holding `content` at the top of a scrolling column, as a report tab holds
// its cards.
struct RwWindow {
  // Owns everything in the window: deleting the host deletes the scroll area, the page and the
  // content through Qt's parent chain. Content must therefore come from new, must not be deleted
  // by the test, and must not be used once this struct is gone.
  std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
  explicit RwWindow(QWidget* content, QSize size = {1024, 768}) {
    auto* page = new QWidget();
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(content);
    // The stretch takes the spare height, so the content keeps the height it asks for instead of
    // filling the window; the tests on exact heights depend on this.
    column->addStretch(1);
    auto* area = new QScrollArea();
    area->setFrameShape(QFrame::NoFrame);
    // The page follows the viewport's width. With no frame, no bars and margins of 16, a 390 wide
    // window leaves 358 for the content.
    area->setWidgetResizable(true);
    // A visible scroll bar could take width away from the content, and the layouts would then
    // depend on the platform's style.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(page);
    auto* frame = new QVBoxLayout(host.get());
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(area);
    // Sized before it is shown, so the first layout already happens at the size under test.
    host->resize(size);
    host->show();
    // A failing QVERIFY marks the test as failed and returns from this constructor; the calling
    // test function carries on after it.
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
  }
};

// The rectangle is in the coordinates of the tile's parent. A missing tile gives a null rectangle
// with zero width and height, not a crash.
QRect rwTileRect(QWidget* grid, int index) {
  auto* tile = grid->findChild<QWidget*>(QStringLiteral("reports_stat_tile_%1").arg(index));
  return tile ? tile->geometry() : QRect();
}

// The colour of `widget` as drawn at `point`, over white.
QColor rwPixel(QWidget* widget, QPoint point) {
  // A new QImage holds undefined pixels, so it must be filled before anything is blended onto it.
  QImage image(widget->size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  // DrawChildren without DrawWindowBackground leaves out the window's own background colour. A row
  // that paints nothing thus reads as pure white, which is what the stripe test compares with.
  widget->render(&image, {}, {}, QWidget::DrawChildren);
  return image.pixelColor(point);
}

// Each private slot is a test. A slot ending in _data fills the table for the slot of the same
// name, which then runs once per row, with init and cleanup around each run.
class TstReportWidgets : public QObject {
  Q_OBJECT

 private slots:
  // A new environment per run keeps settings and state changed by one row from reaching the next.
  void init() { _env = std::make_unique<AuthTestEnv>(); }
  // Runs after the test body has returned, also after a failed check, so windows held as locals
  // are already destroyed while the environment still exists.
  void cleanup() { _env.reset(); }

  // ---- rules ----------------------------------------------------------------------------------

  void changeTone_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("positive");
    QTest::addColumn<QString>("line");
    // The third column is the whole line: arrow, one space, then the received text unchanged, so a
    // fall shows both the down arrow and its minus sign.
    QTest::newRow("rise") << "12.5%" << true << "↑ 12.5%";
    QTest::newRow("fall") << "-3.2%" << false << "↓ -3.2%";
    QTest::newRow("zero") << "0%" << true << "↑ 0%";
    // Negative zero is not below zero, so it takes the upward tone although its text starts with a
    // minus.
    QTest::newRow("negative zero") << "-0.0%" << true << "↑ -0.0%";
    // Text that does not parse as a number counts as positive, as does the empty text in the next
    // row.
    QTest::newRow("not a number") << "N/A" << true << "↑ N/A";
    QTest::newRow("empty") << "" << true << "↑ ";
    // The number must be found despite the outer blank and two percent signs, while the line keeps
    // the text as sent: the arrow's space plus the leading blank make two spaces.
    QTest::newRow("every percent sign, blanks") << " -1.5 %%" << false << "↓  -1.5 %%";
  }
  void changeTone() {
    QFETCH(QString, change);
    QFETCH(bool, positive);
    QFETCH(QString, line);
    QCOMPARE(reportsChangeIsPositive(change), positive);
    QCOMPARE(reportsChangeLine(change), line);
    // Checks just that the two tones differ, so the palette can change without breaking this test.
    QVERIFY(reportsChangeColor(true) != reportsChangeColor(false));
  }

  // Kept: an order or a positive total, in the order received; colours by kept position.
  void paymentKeepAndColours() {
    // Cash and GCash stay for their orders, Card for its 250.5 without orders. Voucher has
    // neither, and Credit has no orders and a negative total, so both drop out.
    const std::vector<SalesPaymentMethodBreakdown> sent{
        rwMethod("Cash", 12, 4500, 60),  rwMethod("Voucher", 0, 0, 0), rwMethod("GCash", 3, 0, 0),
        rwMethod("Card", 0, 250.5, 5),  rwMethod("Credit", 0, -20, 0), rwMethod("Bank", 1, 10, 1),
        rwMethod("Maya", 2, 90, 2)};
    QStringList kept;
    for (const auto& method : reportsKeptPaymentMethods(sent)) kept << method.paymentMethod;
    QCOMPARE(kept, QStringList({"Cash", "GCash", "Card", "Bank", "Maya"}));
    // Four colours for five positions: index 4 wraps round to the first. Positions count after the
    // dropping, so GCash takes index 1 although Voucher stood before it in the data.
    const QList<QRgb> expected{0xFF0369A1, 0xFF23A26D, 0xFFEAA000, 0xFF7C3AED, 0xFF0369A1};
    for (int i = 0; i < expected.size(); ++i) QCOMPARE(reportsPaymentMethodColor(i).rgba(), expected[i]);
  }

  void paymentShareAndCaption_data() {
    QTest::addColumn<qint64>("orders");
    QTest::addColumn<double>("percentage");
    QTest::addColumn<double>("share");
    QTest::addColumn<QString>("caption");
    // The half rounds up in the caption (38.5 becomes 39%), while the share keeps the exact
    // fraction 0.385.
    QTest::newRow("part") << qint64(12) << 38.5 << 0.385 << "12 orders · 39%";
    QTest::newRow("one order keeps the plural") << qint64(1) << 4.4 << 0.044 << "1 orders · 4%";
    // The share for the bar stops at 1.0, but the caption still tells the received figure, rounded
    // to 151%.
    QTest::newRow("above 100 fills") << qint64(7) << 150.6 << 1.0 << "7 orders · 151%";
    // The lower end works the same way: the bar gets 0.0 and the caption keeps the sign, with
    // -12.6 rounded to -13%.
    QTest::newRow("negative leaves empty") << qint64(2) << -12.6 << 0.0 << "2 orders · -13%";
  }
  void paymentShareAndCaption() {
    QFETCH(qint64, orders);
    QFETCH(double, percentage);
    QFETCH(double, share);
    QFETCH(QString, caption);
    // QCOMPARE on doubles allows a tiny relative error, so 38.5 / 100 need not match 0.385 bit for
    // bit. Against 0.0 there is no such slack: the lower limit must give zero itself.
    QCOMPARE(reportsPaymentShare(percentage), share);
    // The total of 100 is filler; the caption is made from the orders and the percentage.
    QCOMPARE(reportsPaymentCaption(rwMethod("Cash", orders, 100, percentage)), caption);
  }

  void discountStates_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("empty");
    QTest::newRow("nothing") << 0 << 0.0 << true;
    // A summary is empty when it has no rows and its total is not above zero; a negative total
    // does not count as a discount.
    QTest::newRow("negative total, no items") << 0 << -5.0 << true;
    // Either part alone is enough to make the summary non-empty: here the total, in the next row
    // the items.
    QTest::newRow("total without items") << 0 << 120.0 << false;
    QTest::newRow("items with a zero total") << 2 << 0.0 << false;
  }
  void discountStates() {
    QFETCH(int, items);
    QFETCH(double, total);
    QFETCH(bool, empty);
    // The applied count is 3 in each case, also in the empty ones, so that count alone does not
    // make a summary non-empty.
    QCOMPARE(reportsDiscountSummaryIsEmpty(rwDiscounts(items, total, 3)), empty);
  }

  void discountCaption() {
    QCOMPARE(reportsDiscountItemCaption({.discountSource = "senior", .label = "Senior", .timesUsed = 4,
                                         .totalDiscount = 50, .avgPerOrder = 12.5}),
             QStringLiteral("4× · avg ₱ 12.50"));
    // Pins the second money form: 1250.5 gets a thousands comma and a single decimal, whereas 12.5
    // above is padded to 12.50.
    QCOMPARE(reportsDiscountItemCaption({.discountSource = "promo", .label = "Promo", .timesUsed = 1,
                                         .totalDiscount = 1250.5, .avgPerOrder = 1250.5}),
             QStringLiteral("1× · avg ₱ 1,250.5"));
  }

  void quantityTexts_data() {
    QTest::addColumn<double>("qty");
    QTest::addColumn<std::optional<QString>>("unit");
    QTest::addColumn<QString>("text");
    // Whole quantities print without decimals, others with two: 3.0 gives 3 and 2.5 gives 2.50.
    QTest::newRow("whole with unit") << 3.0 << std::optional<QString>("pcs") << "3 pcs sold";
    QTest::newRow("whole without unit") << 3.0 << std::optional<QString>() << "3 sold";
    // Blanks around the unit are trimmed, so the text has single spaces.
    QTest::newRow("fraction with unit") << 2.5 << std::optional<QString>(" kg ") << "2.50 kg sold";
    // A unit of blanks counts as no unit; otherwise a gap would be left before the word sold.
    QTest::newRow("blank unit") << 2.5 << std::optional<QString>("  ") << "2.50 sold";
  }
  void quantityTexts() {
    QFETCH(double, qty);
    QFETCH(std::optional<QString>, unit);
    QFETCH(QString, text);
    QCOMPARE(soldItemQuantityText(rwItem(1, "Rice", std::nullopt, unit, qty, 10)), text);
  }

  void categoryTexts() {
    // Categories follow the same rule for decimals but have no unit to show.
    QCOMPARE(soldCategoryQuantityText(rwCategory(1, "Drinks", 1, 12, 10)), QStringLiteral("12 sold"));
    QCOMPARE(soldCategoryQuantityText(rwCategory(1, "Deli", 1, 2.5, 10)), QStringLiteral("2.50 sold"));
    QCOMPARE(rwCategory(1, "Drinks", 1, 0, 0).productsLabel(), QStringLiteral("1 product"));
    // The singular is for exactly one product; zero takes the plural.
    QCOMPARE(rwCategory(1, "Drinks", 0, 0, 0).productsLabel(), QStringLiteral("0 products"));
  }

  // ---- ranked row painters ---------------------------------------------------------------------

  // The SKU line only for a SKU that is not blank; a long name takes two lines and is elided; the
  // figures stand at the right edge.
  void soldItemRowLayout() {
    const QColor accent(0xFF1B4444), text(Qt::black), muted(Qt::gray);
    // Builds an uncarded row that differs just in SKU and name. The layout is computed from a
    // width alone, so no widget or painter is needed here.
    const auto plain = [&](std::optional<QString> sku, const QString& name = QStringLiteral("Jasmine Rice 5kg")) {
      return SoldItemRow{rwItem(2, name, std::move(sku), "pcs", 3, 1250), accent, text, muted, false};
    };
    // A missing, an empty and an all-blank SKU must give the same layout, without a SKU line.
    for (const auto& blank : {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("   ")}) {
      const SoldItemRowLayout l = plain(blank).layout(360);
      QVERIFY(!l.sku);
      QCOMPARE(l.nameLines, QStringList{"Jasmine Rice 5kg"});
    }
    const SoldItemRowLayout withSku = plain(QStringLiteral("  RICE-5KG ")).layout(360);
    QVERIFY(withSku.sku);
    // The outer blanks are trimmed before the text is laid out.
    QCOMPARE(*withSku.sku, QStringLiteral("RICE-5KG"));
    QVERIFY(withSku.skuLine.top() >= withSku.name.bottom());
    QCOMPARE(withSku.revenue, QStringLiteral("₱ 1,250.00"));
    QCOMPARE(withSku.quantity, QStringLiteral("3 pcs sold"));
    // Edges here are floating point, where right is left plus width. The figure therefore ends at
    // exactly 360, not at 359 as an integer QRect would report.
    QCOMPARE(withSku.frame.revenue.right(), 360.0);
    // Touching is allowed but overlap is not: a name must not run under the revenue.
    QVERIFY(withSku.frame.nameColumn.right() <= withSku.frame.revenue.left());
    QVERIFY(withSku.frame.background.isEmpty());

    const QString longName = QStringLiteral("Premium Imported Extra Virgin Olive Oil Cold Pressed Glass Bottle 1 Litre");
    // The narrower width and the long text need more than two lines, which forces the cut; the
    // missing SKU leaves the name as the sole text of its column.
    const SoldItemRowLayout wrapped = plain(std::nullopt, longName).layout(300);
    QCOMPARE(wrapped.nameLines.size(), 2);
    // U+2026 is the single ellipsis character, not three dots.
    QVERIFY(wrapped.nameLines.last().endsWith(QChar(0x2026)));
    QVERIFY(wrapped.name.height() >= 2 * sold_rows::lineHeight(sold_rows::fonts().name));
    QVERIFY(wrapped.height() >= wrapped.name.bottom());

    // Carded: the box is the row and the content sits inside the padding.
    SoldItemRow carded = plain(QStringLiteral("RICE-5KG"));
    // Nothing but this flag and the blanks around the SKU differ from the row measured above, so
    // the two heights can be compared.
    carded.carded = true;
    const SoldItemRowLayout box = carded.layout(360);
    QCOMPARE(box.frame.background, QRectF(0, 0, 360, box.height()));
    // The padding counts twice, at the top and the bottom. This also needs the name to wrap the
    // same way in the narrower content width.
    QCOMPARE(box.height(), withSku.height() + 2 * sold_rows::cardPadding);
    QCOMPARE(box.frame.badge.left(), qreal(sold_rows::cardPadding));
    QCOMPARE(box.frame.revenue.right(), 360.0 - sold_rows::cardPadding);
    // The row's own height must agree with its layout at the same width; a caller reserving space
    // by one and painting by the other would clip or overlap rows.
    QCOMPARE(carded.height(360), box.height());
  }

  void soldCategoryRowLayout() {
    // The product count is 1 so that the singular label is checked through the layout as well.
    const SoldCategoryRow row{rwCategory(1, "Beverages", 1, 42, 18350.75), Qt::darkCyan, Qt::black, Qt::gray, false};
    const SoldCategoryRowLayout l = row.layout(360);
    QCOMPARE(l.name, QStringLiteral("Beverages"));
    QCOMPARE(l.products, QStringLiteral("1 product"));
    QCOMPARE(l.revenue, QStringLiteral("₱ 18,350.75"));
    QCOMPARE(l.quantity, QStringLiteral("42 sold"));
    QVERIFY(l.productsLine.top() >= l.nameLine.bottom());
    QCOMPARE(row.height(360), l.height());
  }

  // At most five rows, stacked, and the list takes their height.
  void miniListRows() {
    std::vector<SoldItem> items;
    // Seven items exceed the limit by two, and the ranks follow the order, so the fifth row's rank
    // shows that the first five were kept.
    for (int i = 1; i <= 7; ++i) items.push_back(rwItem(i, QStringLiteral("Item %1").arg(i), "SKU", "pcs", i, i * 100));
    auto* list = new SoldItemsMiniList(items);
    RwWindow window(list, {600, 700});
    QCOMPARE(list->rowCount(), 5);
    QCOMPARE(list->row(4).item.rank, qint64(5));
    QVERIFY(!list->row(0).carded);
    // QRect's bottom is top plus height minus one, so the list's height is the last bottom plus
    // one, with no space left below.
    QCOMPARE(list->height(), list->rowRect(4).bottom() + 1);
    QVERIFY(list->rowRect(1).top() > list->rowRect(0).bottom());
    auto* empty = new SoldCategoriesMiniList({});
    // Asked without a window, since zero rows must need no height at any shown size.
    QCOMPARE(empty->heightForWidth(400), 0);
    // This list was not given to a window, so nothing else owns it; the filled one belongs to its
    // window.
    delete empty;
  }

  // ---- display widgets -------------------------------------------------------------------------

  void statsGridForms_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("singleRow");
    QTest::newRow("tablet, four") << QSize(1024, 768) << 4 << true;
    QTest::newRow("tablet, five") << QSize(1024, 768) << 5 << true;
    // Three tiles use two columns even at tablet size; the single row begins at four.
    QTest::newRow("tablet, three") << QSize(1024, 768) << 3 << false;
    QTest::newRow("phone, four") << QSize(390, 844) << 4 << false;
    // Width alone does not give the single row: at 1366 by 560 the window is too short for it.
    QTest::newRow("wide but short window, four") << QSize(1366, 560) << 4 << false;
  }
  void statsGridForms() {
    QFETCH(QSize, window);
    QFETCH(int, count);
    QFETCH(bool, singleRow);
    auto* grid = new ReportsStatsGrid(rwItems(count));
    RwWindow host(grid, window);
    // The form may settle some events after the window is shown, so this polls. The tile
    // rectangles are read below, once the form and the height are final.
    QTRY_COMPARE(grid->isSingleRow(), singleRow);
    QTRY_COMPARE(grid->height(), grid->heightForWidth(grid->width()));
    QList<QRect> tiles;
    for (int i = 0; i < count; ++i) tiles << rwTileRect(grid, i);
    if (singleRow) {
      for (const QRect& tile : tiles) {
        QCOMPARE(tile.top(), 0);
        // A width that does not divide evenly leaves tiles one pixel apart.
        QVERIFY(qAbs(tile.width() - tiles[0].width()) <= 1);
      }
      // The last tile ends on the grid's last pixel, which is width minus one in QRect terms.
      QCOMPARE(tiles.last().right(), grid->width() - 1);
      QCOMPARE(grid->height(), tiles[0].height());
      return;
    }
    // Two columns at 1.35, rows stacked, the last odd tile alone on the left.
    for (int i = 0; i < count; ++i) {
      // i - i % 2 is the index of the row's left tile: tiles 2 and 3 are both compared with tile
      // 2.
      QCOMPARE(tiles[i].top(), tiles[i - i % 2].top());
      // Whole pixels cannot hit the ratio exactly: a width of 173 with a height of 128 gives about
      // 1.352 instead of 1.35.
      QVERIFY(qAbs(tiles[i].width() / double(tiles[i].height()) - ReportsStatsGrid::cellRatio) < 0.03);
    }
    QVERIFY(tiles[1].left() > tiles[0].right());
    // Index 2 exists here, because the rows of the table that expect two columns have three or
    // four tiles.
    QVERIFY(tiles[2].top() > tiles[0].bottom());
    QCOMPARE(tiles[2].left(), 0);
    QCOMPARE(grid->height(), tiles.last().bottom() + 1);
  }

  void statsGridEmptyTakesNoHeight() {
    auto* grid = new ReportsStatsGrid({});
    RwWindow host(grid);
    QCOMPARE(grid->height(), 0);
  }

  // The form follows the window across the tablet boundary.
  void statsGridFollowsWindow() {
    auto* grid = new ReportsStatsGrid(rwItems(4));
    RwWindow host(grid, {1024, 768});
    QVERIFY(grid->isSingleRow());
    host.host->resize(390, 844);
    // Polls because the resize reaches the grid through events. The third tile then moves to the
    // left edge, where it cannot stand in a single row.
    QTRY_VERIFY(!grid->isSingleRow());
    QTRY_COMPARE(rwTileRect(grid, 2).left(), 0);
  }

  void statTileTexts() {
    auto* grid = new ReportsStatsGrid(rwItems(2));
    RwWindow host(grid, {390, 844});
    // The change label has the same object name in each tile, so the tile must be found first and
    // searched on its own.
    auto changeOf = [&](int i) {
      return grid->findChild<QWidget*>(QStringLiteral("reports_stat_tile_%1").arg(i))
          ->findChild<QLabel*>(QStringLiteral("reports_stat_change"));
    };
    QCOMPARE(changeOf(0)->text(), QStringLiteral("↑ 12.5%"));
    QCOMPARE(changeOf(1)->text(), QStringLiteral("↓ -3.2%"));
    // HexArgb writes the alpha as well; the style sheet must hold the colour in that form for this
    // search to match.
    QVERIFY(changeOf(0)->styleSheet().contains(reportsChangeColor(true).name(QColor::HexArgb)));
    QVERIFY(changeOf(1)->styleSheet().contains(reportsChangeColor(false).name(QColor::HexArgb)));
  }

  // The title and the trailing element share the heading row; the shadow only in the light theme.
  void sectionCard() {
    ThemeService theme;
    useScreenshotTheme(theme, false);
    int taps = 0;
    auto* link = new ReportsViewAllLink([&taps] { ++taps; });
    // The card takes the body and the link as children, and the window later takes both cards, so
    // none of them is deleted here.
    auto* withTrailing = new ReportsSectionCard(QStringLiteral("Items Sold"), new QLabel("body"), link);
    auto* without = new ReportsSectionCard(QStringLiteral("Payment Methods"), new QLabel("body"));
    auto* pair = new QWidget();
    auto* column = new QVBoxLayout(pair);
    column->addWidget(withTrailing);
    column->addWidget(without);
    RwWindow host(pair);
    QCOMPARE(withTrailing->titleLabel()->text(), QStringLiteral("Items Sold"));
    QVERIFY(withTrailing->titleLabel()->font().bold());
    QCOMPARE(withTrailing->trailing(), link);
    QVERIFY(link->isVisible());
    QVERIFY(link->geometry().left() > withTrailing->titleLabel()->geometry().left());
    // Title and link differ in height, so their centres are compared, with two pixels for
    // rounding.
    QVERIFY(qAbs(link->geometry().center().y() - withTrailing->titleLabel()->geometry().center().y()) <= 2);
    QVERIFY(!without->findChild<ReportsViewAllLink*>());
    QVERIFY(without->child()->geometry().top() > without->titleLabel()->geometry().bottom());
    QVERIFY(withTrailing->hasShadow());
    // Switching to dark and back on a live card shows that the shadow is removed and also
    // restored, not just set once at construction.
    useScreenshotTheme(theme, true);
    QTRY_VERIFY(!withTrailing->hasShadow());
    useScreenshotTheme(theme, false);
    QTRY_VERIFY(withTrailing->hasShadow());
  }

  // Even rows are drawn tinted, odd rows clear.
  void stripedRows() {
    auto* list = new QWidget();
    auto* column = new QVBoxLayout(list);
    QList<StripedReportRow*> rows;
    for (int i = 0; i < 3; ++i) {
      // The tint follows the index passed in, not the position in the layout.
      rows << new StripedReportRow(i, new QLabel(QStringLiteral("Row %1").arg(i)));
      column->addWidget(rows.last());
    }
    RwWindow host(list);
    const QColor white(Qt::white);
    // Samples four pixels from the right edge at half height, clear of the short label text, which
    // would otherwise change the colour.
    auto side = [](QWidget* row) { return QPoint(row->width() - 4, row->height() / 2); };
    QVERIFY(rwPixel(rows[0], side(rows[0])) != white);
    QCOMPARE(rwPixel(rows[1], side(rows[1])), white);
    QVERIFY(rwPixel(rows[2], side(rows[2])) != white);
  }

  // One tap target: a click anywhere on it runs the action once, under the hand cursor; a press
  // dragged off does not; Space with focus does.
  void viewAllTap() {
    int taps = 0;
    auto* link = new ReportsViewAllLink([&taps] { ++taps; });
    RwWindow host(link);
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(link->findChild<QLabel*>()->text(), QStringLiteral("View all"));
    // One click near each end shows that the area beside the label works too.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(link->width() - 4, link->height() / 2));
    QCOMPARE(taps, 1);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
    QCOMPARE(taps, 2);
    QTest::mousePress(link, Qt::LeftButton, {}, QPoint(4, 4));
    // The release is sent to the same link but 40 pixels past its right edge, so the press that
    // began inside must be dropped.
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 40, 4));
    QCOMPARE(taps, 2);
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Space);
    QCOMPARE(taps, 3);
  }

  void tabSkeleton_data() {
    QTest::addColumn<ReportsSkeletonLayout>("layout");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("moreStriped");
    QTest::newRow("sales") << ReportsSkeletonLayout::sales << 3 << false;
    // Inventory is the one layout whose second list is striped; sales also differs by having three
    // rows instead of four.
    QTest::newRow("inventory") << ReportsSkeletonLayout::inventory << 4 << true;
    QTest::newRow("financial") << ReportsSkeletonLayout::financial << 4 << false;
  }
  void tabSkeleton() {
    QFETCH(ReportsSkeletonLayout, layout);
    QFETCH(int, rows);
    QFETCH(bool, moreStriped);
    auto* skeleton = new ReportsTabSkeleton(layout);
    RwWindow host(skeleton, {1024, 768});
    QStringList titles;
    // findChildren returns widgets in the order of the child tree, so the comparison below fixes
    // the order of the cards as well as their titles.
    for (auto* card : skeleton->findChildren<ReportsSectionCard*>()) titles << card->titleLabel()->text();
    QCOMPARE(titles, QStringList({"Overview", "Chart", "Details", "More"}));
    auto* details = skeleton->findChild<QWidget*>(QStringLiteral("reports_skeleton_details"));
    auto* more = skeleton->findChild<QWidget*>(QStringLiteral("reports_skeleton_more"));
    // The anchored pattern and the direct-children option count each row once, leaving out widgets
    // nested inside a row and names that merely contain this one.
    QCOMPARE(details->findChildren<QWidget*>(QRegularExpression("^reports_skeleton_row_\\d+$"),
                                             Qt::FindDirectChildrenOnly).size(), rows);
    QCOMPARE(more->findChildren<QWidget*>(QRegularExpression("^reports_skeleton_row_\\d+$"),
                                          Qt::FindDirectChildrenOnly).size(), rows);
    QVERIFY(details->findChildren<StripedReportRow*>().isEmpty());
    QCOMPARE(more->findChildren<StripedReportRow*>().size(), moreStriped ? rows : 0);
    // Under the kit's placeholder, with bones over the texts; the overview as the grid at this size.
    auto* placeholder = skeleton->findChild<SkeletonPlaceholder*>();
    QVERIFY(placeholder);
    // A lower bound: four for the overview plus two per row in each of two cards, so 16 with three
    // rows and 20 with four.
    QVERIFY(placeholder->bones().size() >= 4 + 2 * rows * 2);
    auto* overview = skeleton->findChild<ReportsStatsGrid*>();
    QTRY_VERIFY(overview->isSingleRow());
    QCOMPARE(overview->items().size(), size_t(4));
    // No shadow is left in the sample (the shimmer repaints it every frame).
    for (auto* card : skeleton->findChildren<ReportsSectionCard*>()) QVERIFY(!card->hasShadow());
    // Nothing in the placeholder takes the focus: a keyboard or screen reader user never lands on it.
    for (auto* widget : skeleton->findChildren<QWidget*>())
      QVERIFY2(widget->focusPolicy() == Qt::NoFocus, qPrintable(widget->metaObject()->className()));
  }

  void tabSkeletonPhoneGrid() {
    auto* skeleton = new ReportsTabSkeleton(ReportsSkeletonLayout::sales);
    RwWindow host(skeleton, {390, 844});
    auto* overview = skeleton->findChild<ReportsStatsGrid*>();
    // The sample overview must react to the window size as the real grid does, or the page would
    // jump when the data arrives.
    QTRY_VERIFY(!overview->isSingleRow());
    QTRY_VERIFY(rwTileRect(overview, 2).top() > rwTileRect(overview, 0).bottom());
  }

  // ---- breakdown lists -------------------------------------------------------------------------

  void paymentMethodsList() {
    // Voucher is dropped, so three blocks remain. The shares come out as 0.612 for 61.2, as 1.0
    // for 130 and as 0.0 for -4.
    auto* list = new SalesPaymentMethodsList(
        {rwMethod("Cash", 12, 45200.5, 61.2), rwMethod("Voucher", 0, 0, 0), rwMethod("GCash", 3, 0, 130),
         rwMethod("Card", 0, 250, -4)});
    RwWindow host(list, {390, 844});
    QVERIFY(!list->findChild<QWidget*>(QStringLiteral("reports_payment_empty")));
    const QStringList names{"Cash", "GCash", "Card"};
    const QList<double> shares{0.612, 1.0, 0.0};
    for (int i = 0; i < names.size(); ++i) {
      // Blocks are numbered by kept position, the same index that picks the colour.
      auto* block = list->findChild<QWidget*>(QStringLiteral("reports_payment_method_%1").arg(i));
      QVERIFY(block);
      // The accessible name must start with the method, so that a screen reader says first what
      // the figures belong to.
      QVERIFY(block->accessibleName().startsWith(names[i]));
      auto* bar = block->findChild<ReportsShareBar*>();
      QCOMPARE(bar->color(), reportsPaymentMethodColor(i));
      QCOMPARE(bar->share(), shares[i]);
    }
    // Four methods went in; a fourth block would mean that the dropped one was drawn.
    QVERIFY(!list->findChild<QWidget*>(QStringLiteral("reports_payment_method_3")));
    auto* first = list->findChild<QWidget*>(QStringLiteral("reports_payment_method_0"));
    QCOMPARE(first->findChild<QLabel*>(QStringLiteral("reports_payment_amount"))->text(), QStringLiteral("₱ 45,200.5"));
    QCOMPARE(first->findChild<QLabel*>(QStringLiteral("reports_payment_caption"))->text(),
             QStringLiteral("12 orders · 61%"));

    // A list whose sole method is dropped must look like one without data, so emptiness is judged
    // after the dropping.
    auto* none = new SalesPaymentMethodsList({rwMethod("Voucher", 0, 0, 0)});
    RwWindow other(none);
    QCOMPARE(none->findChild<QLabel*>(QStringLiteral("reports_payment_empty"))->text(), QStringLiteral("No payment data"));
    QVERIFY(!none->findChild<QWidget*>(QStringLiteral("reports_payment_method_0")));
  }

  void discountSummaryCard_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("empty");
    QTest::newRow("none") << 0 << 0.0 << true;
    // A total without rows still shows the header, just with no rows under it.
    QTest::newRow("header only") << 0 << 500.0 << false;
    QTest::newRow("header and rows, zero total") << 2 << 0.0 << false;
    // The three rows add up to 2851.5, so a header showing 2051.5 proves that it prints the
    // summary's own total.
    QTest::newRow("header and rows") << 3 << 2051.5 << false;
  }
  void discountSummaryCard() {
    QFETCH(int, items);
    QFETCH(double, total);
    QFETCH(bool, empty);
    // The applied count is the server's, not the items' sum (4 + 5 + 6).
    auto* card = new SalesDiscountSummaryCard(rwDiscounts(items, total, 1234));
    RwWindow host(card, {390, 844});
    auto* emptyText = card->findChild<QLabel*>(QStringLiteral("reports_discount_empty"));
    // Checks both directions: the text is there when the summary is empty and absent when it is
    // not.
    QCOMPARE(emptyText != nullptr, empty);
    if (empty) {
      QCOMPARE(emptyText->text(), QStringLiteral("No discounts applied"));
      QVERIFY(!card->findChild<QLabel*>(QStringLiteral("reports_discount_total")));
      return;
    }
    QCOMPARE(card->findChild<QLabel*>(QStringLiteral("reports_discount_total"))->text(),
             FormatHelper::compactMoney(total));
    QCOMPARE(card->findChild<QLabel*>(QStringLiteral("reports_discount_applied"))->text(), QStringLiteral("1,234"));
    const auto rows = card->findChildren<StripedReportRow*>();
    QCOMPARE(rows.size(), items);
    for (int i = 0; i < items; ++i) {
      auto* row = card->findChild<StripedReportRow*>(QStringLiteral("reports_discount_row_%1").arg(i));
      QCOMPARE(row->index(), i);
      // Building the summary again with the same arguments gives the same rows. The applied count
      // of 0 makes no difference, as it does not enter the rows.
      QCOMPARE(row->findChild<QLabel*>(QStringLiteral("reports_discount_caption"))->text(),
               reportsDiscountItemCaption(rwDiscounts(items, total, 0).items[size_t(i)]));
    }
  }

  // ---- gallery ---------------------------------------------------------------------------------

  void gallery() {
    // The pictures are for people to look at; no reference image is compared. The test fails when
    // a window does not appear or the page picture cannot be saved.
    const Screenshots shots{QStringLiteral("report-widgets")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      // Declared first in the lambda, so it is destroyed last, after the windows that are drawn in
      // its theme.
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      auto* page = new QWidget();
      auto* column = new QVBoxLayout(page);
      column->setContentsMargins(16, 16, 16, 16);
      column->setSpacing(16);
      column->addWidget(new ReportsSectionCard(QStringLiteral("Overview"), new ReportsStatsGrid(rwItems(4))));
      auto* lists = new QWidget();
      // Cards stand side by side above 900 pixels and stacked otherwise. The casts are needed
      // because the two layout types have no common type for the conditional operator.
      auto* pair = size.width() > 900 ? static_cast<QBoxLayout*>(new QHBoxLayout(lists))
                                      : static_cast<QBoxLayout*>(new QVBoxLayout(lists));
      pair->setContentsMargins(0, 0, 0, 0);
      pair->setSpacing(16);
      // The samples bring the awkward cases into the picture: a name too long for its lines, a
      // blank SKU, a fractional quantity and a missing unit.
      std::vector<SoldItem> items{
          rwItem(1, "Jasmine Rice 5kg", "RICE-5KG", "sack", 48, 14350),
          rwItem(2, "Premium Imported Extra Virgin Olive Oil Cold Pressed Glass Bottle 1 Litre", " ", "btl", 12.5,
                 9875.25),
          rwItem(3, "Instant Coffee 3-in-1", "COF-31", std::nullopt, 310, 4650)};
      // Equal stretch shares the width between the two cards, and the top alignment keeps a short
      // card from being pulled to its neighbour's height.
      pair->addWidget(new ReportsSectionCard(QStringLiteral("Items Sold"), new SoldItemsMiniList(items),
                                             new ReportsViewAllLink([] {})),
                      1, Qt::AlignTop);
      // The product counts 24, 1 and 0 show the plural, the singular and the zero label.
      std::vector<SoldCategory> categories{rwCategory(1, "Beverages", 24, 812, 32150.5),
                                           rwCategory(2, "Rice & Grains", 1, 96, 21400),
                                           rwCategory(3, "Snacks", 0, 2.5, 120)};
      pair->addWidget(new ReportsSectionCard(QStringLiteral("Sold by Category"),
                                             new SoldCategoriesMiniList(categories), new ReportsViewAllLink([] {})),
                      1, Qt::AlignTop);
      column->addWidget(lists);
      auto* breakdowns = new QWidget();
      auto* second = size.width() > 900 ? static_cast<QBoxLayout*>(new QHBoxLayout(breakdowns))
                                        : static_cast<QBoxLayout*>(new QVBoxLayout(breakdowns));
      second->setContentsMargins(0, 0, 0, 0);
      second->setSpacing(16);
      // Bank has no orders and no total, so four methods are drawn, one for each colour.
      second->addWidget(new ReportsSectionCard(QStringLiteral("Payment Methods"),
                                               new SalesPaymentMethodsList({rwMethod("Cash", 182, 96250.5, 62.4),
                                                                            rwMethod("GCash", 64, 38100, 24.7),
                                                                            rwMethod("Card", 21, 15420.75, 10),
                                                                            rwMethod("Voucher", 1, 4500, 2.9),
                                                                            rwMethod("Bank", 0, 0, 0)})),
                        1, Qt::AlignTop);
      second->addWidget(new ReportsSectionCard(QStringLiteral("Discounts"),
                                               new SalesDiscountSummaryCard(rwDiscounts(3, 2051.5, 15))),
                        1, Qt::AlignTop);
      column->addWidget(breakdowns);
      auto* empties = new QWidget();
      // The empty cards stay side by side at phone width too, unlike the pairs above.
      auto* third = new QHBoxLayout(empties);
      third->setContentsMargins(0, 0, 0, 0);
      third->setSpacing(16);
      third->addWidget(new ReportsSectionCard(QStringLiteral("Payment Methods"), new SalesPaymentMethodsList({})), 1,
                       Qt::AlignTop);
      third->addWidget(
          new ReportsSectionCard(QStringLiteral("Discounts"), new SalesDiscountSummaryCard(rwDiscounts(0, 0, 0))), 1,
          Qt::AlignTop);
      column->addWidget(empties);
      column->addStretch(1);

      // The scroll area takes ownership of the page and with it of all the cards, and both go when
      // this pointer leaves the lambda.
      auto window = std::make_unique<QScrollArea>();
      window->setWidgetResizable(true);
      window->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      window->setWidget(page);
      kit::followPageBackground(page);
      window->resize(size);
      window->show();
      // On failure this returns from the lambda, so the remaining themes and sizes can still run.
      QVERIFY(QTest::qWaitForWindowExposed(window.get()));
      // The whole page in one picture (it scrolls in the window).
      QTest::qWait(150);
      QVERIFY(page->grab().save(shots.path(QStringLiteral("gallery"), size, dark)));

      // Shown without a parent as a window of its own, so this pointer is its owner.
      auto skeleton = std::make_unique<ReportsTabSkeleton>(ReportsSkeletonLayout::inventory);
      kit::followPageBackground(skeleton.get());
      skeleton->resize(size);
      skeleton->show();
      QVERIFY(QTest::qWaitForWindowExposed(skeleton.get()));
      shots.grab(skeleton.get(), QStringLiteral("skeleton"), size, dark);
    });
  }

 private:
  // Holds the environment of the current run and is empty between runs.
  std::unique_ptr<AuthTestEnv> _env;
};

}  // namespace report_widgets_test

TAVORO_TEST_MAIN(report_widgets_test::TstReportWidgets)

#include "tst_report_widgets.moc"
