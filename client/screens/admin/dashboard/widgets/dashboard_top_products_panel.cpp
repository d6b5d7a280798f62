/*
 * Shows a month's product ranking: the body reads the controller's response and the row delegate
 * lays out each product as rank, wrapped name, share bar, units and revenue. One paint method
 * serves loaded rows and the loading skeleton; given a bones list it records rectangles and
 * returns before it touches the painter. Counts and sums fall back to 0 while there is no
 * response, but reading a loaded row needs one. The panel's show function describes the frame and
 * passes a factory that builds the body.
 */
#include "screens/admin/dashboard/widgets/dashboard_top_products_panel.h"

#include "app/config/colors_config.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QPainter>
#include <QTextLayout>

namespace tavoro {

namespace dashboard {
// QTextLayout finds the breaks, but the last permitted line is built from all the text still left,
// so a long text ends in an ellipsis instead of being cut off. The result has at least one entry
// on both return paths.
QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines) {
  const QFontMetrics metrics(font);
  // A single line needs no layout, and a width of 0 or less gives nothing to wrap into; a negative
  // width is raised to 0 before eliding.
  if (maxLines <= 1 || width <= 0) return {metrics.elidedText(text, Qt::ElideRight, std::max(0, width))};
  QTextLayout layout(text, font);
  QTextOption option;
  // A word wider than the line is split inside the word instead of running past the width.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // The line's extent is known only once its width is set, so this precedes the reads of
    // textLength() and the next createLine(), which continues where this line ends.
    line.setLineWidth(width);
    if (lines.size() == maxLines - 1) {
      // With maxLines 2 this runs for the second line and takes everything after the first break.
      // simplified() turns line breaks in that rest into spaces, as the elided text is drawn on
      // one line.
      lines << metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
      break;
    }
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  // Keeps the caller's name height, the number of lines times the line spacing, from falling to 0.
  if (lines.isEmpty()) lines << QString();
  return lines;
}
}  // namespace dashboard

namespace {

constexpr int kTopProductRowHeight = 92;
constexpr int kTopProductBarHeight = 6;
constexpr int kTopProductNameLines = 2;

// Three columns: a rank of fixed width at the left, the revenue at the right, and the name, bar
// and units in what remains between them.
class TopProductRowDelegate : public DashboardPanelRowDelegate {
 public:
  TopProductRowDelegate(DashboardTopProductsBody* body, SkeletonShimmer* shimmer)
      : DashboardPanelRowDelegate(kTopProductRowHeight, shimmer),
        _body(body),
        _rank(kitFont(14, QFont::Bold)),
        _name(kitFont(14, QFont::DemiBold)),
        _line(kitFont(12, QFont::Normal)),
        _money(kitFont(14, QFont::Bold)),
        _rankWidth(QFontMetrics(_rank).horizontalAdvance(QStringLiteral("000"))) {}

 protected:
  // A non-null `bones` means the skeleton: the same geometry is computed from the sample item and
  // returned as rectangles, so placeholder and loaded row line up.
  void paintRow(QPainter& painter, const QRect& rect, int row, QList<QRectF>* bones) const override {
    const bool skeleton = bones != nullptr;
    const DashboardTopProductItem& item = _body->itemAt(row, skeleton);
    const QRect inner = rect.adjusted(16, 10, -16, -10);
    const QFontMetrics rankMetrics(_rank), nameMetrics(_name), lineMetrics(_line), moneyMetrics(_money);
    const QString rank = QString::number(item.rank);
    const QString money = FormatHelper::currency(item.revenue);
    // Every product's revenue in one column, so the bars all end at the same place.
    const int moneyWidth = skeleton ? moneyMetrics.horizontalAdvance(money) : sharedColumnWidth(_body, [&](int other) {
      // Reads loaded items, so it is used only outside the skeleton; there the sample's own
      // revenue sets the width.
      return moneyMetrics.horizontalAdvance(FormatHelper::currency(_body->itemAt(other, false).revenue));
    });
    const QRect rankRect(inner.left(), inner.top(), _rankWidth, inner.height());
    // QRect::right() is left + width - 1, hence the + 1: with inner.right() 383 and a width of 60
    // the rect starts at 324 and ends on pixel 383.
    const QRect moneyRect(inner.right() - moneyWidth + 1, inner.top(), moneyWidth, inner.height());
    const int middleLeft = rankRect.right() + 1 + 12;
    // Wide revenue on a narrow row could make this negative; 0 is passed on instead, and
    // wrappedLines accepts it.
    const int middleWidth = std::max(0, moneyRect.left() - 12 - middleLeft);

    // The name's lines, the bar and the units, centred as one block.
    const QStringList names = dashboard::wrappedLines(item.displayName(), _name, middleWidth, kTopProductNameLines);
    const int nameHeight = int(names.size()) * nameMetrics.lineSpacing();
    // A 92 px row leaves 72 px inside the margins. With a name spacing of 18 and a units height of
    // 16, two lines need 36 + 6 + 6 + 6 + 16 = 70, so the block starts 1 px down. A block taller
    // than the space starts at the top edge.
    const int blockHeight = nameHeight + 6 + kTopProductBarHeight + 6 + lineMetrics.height();
    const int top = inner.top() + std::max(0, (inner.height() - blockHeight) / 2);
    const QRect nameRect(middleLeft, top, middleWidth, nameHeight);
    const QRect bar(middleLeft, nameRect.bottom() + 1 + 6, middleWidth, kTopProductBarHeight);
    const QRect soldRect(middleLeft, bar.bottom() + 1 + 6, middleWidth, lineMetrics.height());
    const QString sold = dashboard::topProductUnitsText(item.unitsSold);

    const auto leftAlign = Qt::AlignLeft | Qt::AlignVCenter;
    if (bones) {
      *bones << skeleton::boneForLine(QFontMetricsF(_rank), rank, rankRect, leftAlign);
      for (int i = 0; i < names.size(); ++i) {
        const QRect lineRect(nameRect.left(), nameRect.top() + i * nameMetrics.lineSpacing(), nameRect.width(),
                             nameMetrics.lineSpacing());
        *bones << skeleton::boneForLine(QFontMetricsF(_name), names.at(i), lineRect, leftAlign);
      }
      *bones << QRectF(bar);
      *bones << skeleton::boneForLine(QFontMetricsF(_line), sold, soldRect, leftAlign);
      *bones << skeleton::boneForLine(QFontMetricsF(_money), money, moneyRect, Qt::AlignRight | Qt::AlignVCenter);
      return;
    }
    painter.setFont(_rank);
    painter.setPen(ColorsConfig::dynamicTextSecondary());
    painter.drawText(rankRect, leftAlign, rank);
    painter.setFont(_name);
    painter.setPen(ColorsConfig::dynamicTextPrimary());
    for (int i = 0; i < names.size(); ++i) {
      // The same rects as for the bones above; a change to one loop has to be made in the other.
      const QRect lineRect(nameRect.left(), nameRect.top() + i * nameMetrics.lineSpacing(), nameRect.width(),
                           nameMetrics.lineSpacing());
      painter.drawText(lineRect, leftAlign, names.at(i));
    }

    // The bar against the month's best seller.
    paintShareBar(painter, bar, dashboard::barShare(item.unitsSold, _body->busiestUnits(false)),
                  ColorsConfig::dynamicPrimary());

    painter.setFont(_line);
    painter.setPen(ColorsConfig::dynamicTextSecondary());
    painter.drawText(soldRect, leftAlign, sold);
    painter.setFont(_money);
    painter.setPen(ColorsConfig::dynamicTextPrimary());
    painter.drawText(moneyRect, Qt::AlignRight | Qt::AlignVCenter, money);
  }

 private:
  DashboardTopProductsBody* _body;
  QFont _rank;
  QFont _name;
  QFont _line;
  QFont _money;
  // Wide enough for "000", so names start at the same x for ranks of one to three digits. It is
  // measured with _rank and must stay declared after it, since members are initialised in
  // declaration order.
  int _rankWidth;
};

}  // namespace

DashboardTopProductsBody::DashboardTopProductsBody(int year, int month, QWidget* parent)
    : DashboardPanelBody(new DashboardTopProductsController(year, month),
                         {QStringLiteral("top_products"), 8, QStringLiteral("Nothing sold this month.")}, parent) {
  // The cast holds because the controller given to the base above is of this type.
  _products = static_cast<DashboardTopProductsController*>(controller());
  // Comes last: the delegate reads its rows through _products, which has no value before the line
  // above.
  finishSetup(new TopProductRowDelegate(this, shimmer()));
}

int DashboardTopProductsBody::year() const { return _products->year(); }
int DashboardTopProductsBody::month() const { return _products->month(); }

DashboardTopProductItem DashboardTopProductsBody::sampleItem() {
  DashboardTopProductItem sample;
  sample.rank = 0;
  sample.name = QStringLiteral("Product name");
  sample.unitsSold = 0;
  sample.revenue = 0;
  return sample;
}

// The loaded branch dereferences the response unchecked, so `row` must be below loadedRowCount(),
// which is 0 without a response.
const DashboardTopProductItem& DashboardTopProductsBody::itemAt(int row, bool skeleton) const {
  static const DashboardTopProductItem sample = sampleItem();
  if (skeleton) return sample;
  return _products->response()->items.at(size_t(row));
}

// The delegate passes false only, as its skeleton branch returns before the bar is measured.
double DashboardTopProductsBody::busiestUnits(bool skeleton) const {
  if (skeleton) return 1;
  return _products->response() ? _products->response()->busiestUnits() : 0;
}

int DashboardTopProductsBody::loadedRowCount() const {
  return _products->response() ? int(_products->response()->items.size()) : 0;
}

// Hands over both the response's total and the number of items that arrived, as the two can
// differ.
QString DashboardTopProductsBody::summaryCount() const {
  const qint64 total = _products->response() ? _products->response()->totalCount : 0;
  return dashboard::topProductsSummaryText(total, loadedRowCount());
}

// Taken from the response's own total, not added up from the items.
double DashboardTopProductsBody::summaryAmount() const {
  return _products->response() ? _products->response()->totalRevenue : 0;
}

QCoro::Task<void> DashboardTopProductsPanel::show(QWidget* context, int year, int month) {
  DashboardPanelFrame frame{QStringLiteral("Top Products"), std::nullopt, AppIcon::inventoryBox, kSheetSize};
  // Year and month are captured by value, so the factory doesn't depend on this call's parameters.
  return showDashboardPanel(context, std::move(frame),
                            [year, month] { return new DashboardTopProductsBody(year, month); });
}

// Carries the full display name, also where the painted one ends in an ellipsis.
QString DashboardTopProductsBody::rowText(int row) const {
  const DashboardTopProductItem& item = itemAt(row, false);
  return QStringList{QString::number(item.rank), item.displayName(), dashboard::topProductUnitsText(item.unitsSold),
                     FormatHelper::currency(item.revenue)}
      .join(QStringLiteral(", "));
}

}  // namespace tavoro
