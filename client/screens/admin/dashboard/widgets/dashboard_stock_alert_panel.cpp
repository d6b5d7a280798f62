/*
 * Shows the variants of one stock alert kind as a paged, painted list in a side panel. The body
 * takes its list from a controller, wraps it in a model that can add one footer row, and hands the
 * view a delegate that paints variants and footer. Scrolling near the end asks the model for
 * another page. Each state change then runs `_syncFooter` in the model first and `_syncSpinner` in
 * the body second, which reads the footer just set. The delegate stores no row data: it asks the
 * body for variants, footer state and spinner angle while painting.
 */
#include "screens/admin/dashboard/widgets/dashboard_stock_alert_panel.h"

#include "app/config/colors_config.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "screens/admin/dashboard/widgets/dashboard_cards.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QVariantAnimation>

namespace tavoro {

namespace dashboard {
AppIcon stockAlertIcon(StockAlert kind) { return kind == StockAlert::lowStock ? AppIcon::warning : AppIcon::block; }
}  // namespace dashboard

// ---- rows model --------------------------------------------------------------------------------

DashboardStockAlertModel::DashboardStockAlertModel(DashboardStockAlertList* list, QObject* context, QString idPrefix,
                                                   dashboard::StockAlert kind, QObject* parent)
    : PaginatedListModel(list, context, parent), _prefix(std::move(idPrefix)), _kind(kind) {
  // Connected in the constructor so that it comes before any connection made by the model's users.
  // Qt calls slots in connection order, so the footer is already up to date when the body's
  // `_syncSpinner` reads it.
  connect(this, &PaginatedListModelBase::stateChanged, this, &DashboardStockAlertModel::_syncFooter);
}

// The footer sits right after the items, so its row equals their count: with 100 loaded variants,
// rows 0 to 99 are variants and row 100 is the footer.
int DashboardStockAlertModel::footerRow() const { return _footer == Footer::none ? -1 : itemRows(); }

int DashboardStockAlertModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a valid parent is a row, and rows have no children.
  if (parent.isValid()) return 0;
  return itemRows() + (_footer == Footer::none ? 0 : 1);
}

QVariant DashboardStockAlertModel::data(const QModelIndex& index, int role) const {
  // The footer has no item behind it, so it is answered here before the base model looks one up.
  // Without a footer `footerRow()` is -1, which no valid index has, and every row goes to the
  // base.
  if (index.isValid() && index.row() == footerRow()) {
    switch (role) {
      case dashboard::kStockFooterRole:
        // Sent as a number: none is 0, spinner 1, retry 2. The delegate's `sizeHint` relies on
        // none being 0.
        return int(_footer);
      case ListRoles::automationId:
        return _prefix + QStringLiteral("_more");
      case Qt::AccessibleTextRole:
        return _footer == Footer::retry ? QStringLiteral("Retry loading more") : QStringLiteral("Loading more");
      case dashboard::kPanelRowDrillRole:
        // Only "Retry" reports itself as a row that can be opened; the spinner does not.
        return _footer == Footer::retry;
      default:
        return {};
    }
  }
  return PaginatedListModel::data(index, role);
}

Qt::ItemFlags DashboardStockAlertModel::flags(const QModelIndex& index) const {
  // Variant rows open nothing; only "Retry" takes a click.
  if (index.isValid() && index.row() == footerRow() && _footer == Footer::retry) return Qt::ItemIsEnabled;
  return Qt::NoItemFlags;
}

bool DashboardStockAlertModel::canFetchMore(const QModelIndex& parent) const {
  // Holds back the view's own paging after a failure, even though more pages remain. The "Retry"
  // click is not held back, because `openRow` calls `startLoadMore` on the list directly.
  return _footer != Footer::retry && PaginatedListModelBase::canFetchMore(parent);
}

QString DashboardStockAlertModel::automationId(const DashboardOutOfStockItem&, int row) const {
  // Rows count from 0, so the fourth low stock variant is "low_stock_row_3". The footer has
  // "low_stock_more" instead, from `data`.
  return QStringLiteral("%1_row_%2").arg(_prefix).arg(row);
}

QString dashboardStockAlertText(const DashboardOutOfStockItem& item, dashboard::StockAlert kind) {
  QStringList parts{item.displayName()};
  // A missing SKU or reorder point adds no part at all, so the joined text has no empty gap
  // between two commas.
  if (const std::optional<QString> sku = dashboard::stockSkuText(item.sku)) parts << *sku;
  if (const std::optional<QString> reorder = dashboard::stockReorderText(item.reorderPoint)) parts << *reorder;
  parts << FormatHelper::currency(item.price) << dashboard::stockQuantityText(kind, item.quantity);
  return parts.join(QStringLiteral(", "));
}

QVariant DashboardStockAlertModel::rowData(const DashboardOutOfStockItem& item, int, int role) const {
  if (role == Qt::DisplayRole) return item.displayName();
  if (role == Qt::AccessibleTextRole) return dashboardStockAlertText(item, _kind);
  // Variants answer 0 here, which gives them the full row height in the delegate's `sizeHint`.
  if (role == dashboard::kStockFooterRole) return int(Footer::none);
  return {};
}

QHash<int, QByteArray> DashboardStockAlertModel::listRoleNames() const {
  return {{dashboard::kPanelRowDrillRole, "drill"}, {dashboard::kStockFooterRole, "footer"}};
}

// Works out the footer that the list's state calls for, then moves from the current one to it with
// the matching model signals: insert, remove or change of a single row.
void DashboardStockAlertModel::_syncFooter() {
  Footer wanted = Footer::none;
  // Loading is tested before the error, so a running retry shows the spinner whatever message is
  // set.
  if (isLoadingMore()) {
    wanted = Footer::spinner;
  } else if (!isLoading() && errorMessage() && itemRows() > 0 && hasMore()) {
    // Needs loaded items: when the very first page fails, `itemRows()` is 0 and no footer appears
    // under the empty list.
    wanted = Footer::retry;
  }
  // State changes that leave the footer as it was must stop here, or an existing footer would be
  // announced to the view again.
  if (wanted == _footer) return;
  // The same position serves all three cases, since the footer's row is the item count whether it
  // comes, goes or changes.
  const int at = itemRows();
  if (_footer == Footer::none) {
    beginInsertRows({}, at, at);
    // `rowCount` reads `_footer`, so the field has to change between the begin and end calls.
    // Views expect the old count before the first and the new count after the second.
    _footer = wanted;
    endInsertRows();
  } else if (wanted == Footer::none) {
    beginRemoveRows({}, at, at);
    _footer = wanted;
    endRemoveRows();
  } else {
    // Spinner and retry both take one row, so the count stays the same and a repaint of that row
    // is enough.
    _footer = wanted;
    emit dataChanged(index(at), index(at));
  }
}

// ---- row delegate ------------------------------------------------------------------------------

namespace {

// `paintRow` takes 8 px off the top and bottom, which leaves 68 px for up to four lines: two of
// the name, the SKU and the reorder point.
constexpr int kStockRowHeight = 84;
constexpr int kStockFooterRowHeight = 48;
constexpr int kStockFooterSpinner = 20;

// `text` in at most two lines of `width`, the second elided.
QStringList stockTwoLines(const QString& text, const QFont& font, int width) {
  QStringList lines;
  if (width <= 0) return lines;
  QTextLayout layout(text, font);
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // The second line is laid out just to learn where it starts. Everything from there on, not
    // only what fits that line, is then elided to one line, so the ellipsis shows that text was
    // cut. A name that fits the first line ends the loop above with one entry.
    if (lines.size() == 1) {
      lines << QFontMetrics(font).elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
      break;
    }
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

// Lays a row out once and uses the same rectangles for painting and for the skeleton, so the
// placeholder bars lie where the text will appear.
class StockAlertRowDelegate : public DashboardPanelRowDelegate {
 public:
  StockAlertRowDelegate(DashboardStockAlertBody* body, SkeletonShimmer* shimmer)
      : DashboardPanelRowDelegate(kStockRowHeight, shimmer),
        _body(body),
        _name(kitFont(14, QFont::DemiBold)),
        _line(kitFont(12, QFont::Normal)),
        _money(kitFont(14, QFont::Bold)),
        _quantity(kitFont(12, QFont::DemiBold)) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Any footer, spinner or retry, gets the lower 48 px row, so switching between the two does
    // not move the list.
    if (index.data(dashboard::kStockFooterRole).toInt() != 0) return {option.rect.width(), kStockFooterRowHeight};
    return DashboardPanelRowDelegate::sizeHint(option, index);
  }

 protected:
  void paintRow(QPainter& painter, const QRect& rect, int row, QList<QRectF>* bones) const override {
    // With `bones` set the row belongs to the skeleton and shows the sample, so its number must
    // not be compared with the model's footer row.
    if (!bones && row == _body->stockModel()->footerRow()) {
      paintFooter(painter, rect);
      return;
    }
    const DashboardOutOfStockItem& item = _body->itemAt(row, bones != nullptr);
    const dashboard::StockAlert kind = _body->kind();
    const QRect inner = rect.adjusted(16, 8, -16, -8);
    const QFontMetrics nameMetrics(_name), lineMetrics(_line), moneyMetrics(_money), quantityMetrics(_quantity);
    const QString price = FormatHelper::currency(item.price);
    const QString quantity = dashboard::stockQuantityText(kind, item.quantity);
    // The right column is as wide as the wider of its two texts and the left one gets the rest,
    // less a 12 px gap. In a row 400 px wide, `inner` is 368; with a right column of 80 the left
    // has 368 - 80 - 12 = 276.
    const int rightWidth = std::max(moneyMetrics.horizontalAdvance(price), quantityMetrics.horizontalAdvance(quantity));
    const int leftWidth = std::max(0, inner.width() - rightWidth - 12);

    // The left column, centred as a block: the name (two lines at most), the SKU, the reorder point.
    const QStringList name = stockTwoLines(item.displayName(), _name, leftWidth);
    const std::optional<QString> sku = dashboard::stockSkuText(item.sku);
    const std::optional<QString> reorder = dashboard::stockReorderText(item.reorderPoint);
    const int nameHeight = nameMetrics.height();
    const int lineHeight = lineMetrics.height();
    // Each optional line adds its height and a 2 px gap. With name lines of 17 px and other lines
    // of 15, two name lines, SKU and reorder point make 34 + 17 + 17 = 68 and fill the row; a
    // single name line alone starts 25 px down.
    const int block = int(name.size()) * nameHeight + (sku ? 2 + lineHeight : 0) + (reorder ? 2 + lineHeight : 0);
    int top = inner.top() + std::max(0, (inner.height() - block) / 2);
    QList<std::pair<QRect, QString>> nameLines;
    for (const QString& line : name) {
      nameLines.append({QRect(inner.left(), top, leftWidth, nameHeight), line});
      top += nameHeight;
    }
    QRect skuRect, reorderRect;
    QString skuText;
    if (sku) {
      skuRect = QRect(inner.left(), top + 2, leftWidth, lineHeight);
      skuText = lineMetrics.elidedText(*sku, Qt::ElideRight, leftWidth);
      top += 2 + lineHeight;
    }
    if (reorder) reorderRect = QRect(inner.left(), top + 2, leftWidth, lineHeight);

    // The right column: the price over what is left.
    const int rightBlock = moneyMetrics.height() + 2 + quantityMetrics.height();
    const int rightTop = inner.top() + std::max(0, (inner.height() - rightBlock) / 2);
    // `QRect::right()` is the last pixel inside the rectangle, hence the + 1: with `right()` at
    // 383 and a width of 80, the price spans 304 to 383.
    const QRect priceRect(inner.right() - rightWidth + 1, rightTop, rightWidth, moneyMetrics.height());
    // `bottom()` is also the last pixel inside, so + 3 leaves the 2 px gap counted in
    // `rightBlock`.
    const QRect quantityRect(priceRect.left(), priceRect.bottom() + 3, rightWidth, quantityMetrics.height());
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;

    // The skeleton pass collects one bar per text line and returns before anything is painted.
    if (bones) {
      for (const auto& [lineRect, text] : nameLines) *bones << skeleton::boneForLine(QFontMetricsF(_name), text, lineRect, left);
      if (sku) *bones << skeleton::boneForLine(QFontMetricsF(_line), skuText, skuRect, left);
      if (reorder) *bones << skeleton::boneForLine(QFontMetricsF(_line), *reorder, reorderRect, left);
      *bones << skeleton::boneForLine(QFontMetricsF(_money), price, priceRect, right);
      *bones << skeleton::boneForLine(QFontMetricsF(_quantity), quantity, quantityRect, right);
      return;
    }
    painter.setFont(_name);
    painter.setPen(ColorsConfig::dynamicTextPrimary());
    for (const auto& [lineRect, text] : nameLines) painter.drawText(lineRect, left, text);
    painter.setFont(_line);
    painter.setPen(ColorsConfig::dynamicTextSecondary());
    if (sku) painter.drawText(skuRect, left, skuText);
    if (reorder) painter.drawText(reorderRect, left, *reorder);
    painter.setFont(_money);
    painter.setPen(ColorsConfig::dynamicTextPrimary());
    painter.drawText(priceRect, right, price);
    painter.setFont(_quantity);
    painter.setPen(dashboard::stockQuantityColor(kind, kit::isDark()));
    painter.drawText(quantityRect, right, quantity);
  }

 private:
  void paintFooter(QPainter& painter, const QRect& rect) const {
    if (_body->stockModel()->footer() == DashboardStockAlertModel::Footer::spinner) {
      const QRectF ring(rect.center().x() - kStockFooterSpinner / 2.0, rect.center().y() - kStockFooterSpinner / 2.0,
                        kStockFooterSpinner, kStockFooterSpinner);
      paintSpinner(painter, ring, ColorsConfig::dynamicPrimary(), _body->spinnerAngle(), 2.5);
      return;
    }
    // After a failed page: its message and "Retry"; the row takes the tap.
    const QRect inner = rect.adjusted(16, 0, -16, 0);
    const QString retry = QStringLiteral("Retry");
    const QFontMetrics retryMetrics(_quantity), lineMetrics(_line);
    const int retryWidth = retryMetrics.horizontalAdvance(retry);
    // "Retry" is measured first and keeps its full width; the message is elided to what is left.
    // If the list holds no message, the general failure text fills in.
    const QString message = lineMetrics.elidedText(
        _body->list()->errorMessage().value_or(PaginatedListControllerBase::failureText(nullptr)), Qt::ElideRight,
        std::max(0, inner.width() - retryWidth - 12));
    painter.setFont(_line);
    painter.setPen(ColorsConfig::dynamicTextSecondary());
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, message);
    painter.setFont(_quantity);
    painter.setPen(ColorsConfig::dynamicPrimary());
    painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, retry);
  }

  DashboardStockAlertBody* _body;
  QFont _name;
  QFont _line;
  QFont _money;
  QFont _quantity;
};

QString stockIdPrefix(dashboard::StockAlert kind) {
  return kind == dashboard::StockAlert::lowStock ? QStringLiteral("low_stock") : QStringLiteral("out_of_stock");
}

}  // namespace

// ---- body --------------------------------------------------------------------------------------

DashboardStockAlertBody::DashboardStockAlertBody(dashboard::StockAlert kind, QWidget* parent)
    : DashboardPanelBody(new DashboardStockAlertController(kind),
                         {stockIdPrefix(kind), 8, dashboard::stockAlertEmptyMessage(kind)}, parent),
      _kind(kind),
      _spin(new QVariantAnimation(this)) {
  // The cast holds because this constructor itself passed a `DashboardStockAlertController` to the
  // base.
  _stock = static_cast<DashboardStockAlertController*>(controller());
  // The view is the model's parent and deletes it. `_rows` must be set before the delegate is
  // installed, as the delegate reaches the footer through `stockModel()`.
  _rows = new DashboardStockAlertModel(_stock->list(), this, stockIdPrefix(kind), kind, listView());
  useListModel(_rows);
  finishSetup(new StockAlertRowDelegate(this, shimmer()));

  connect(listView()->verticalScrollBar(), &QScrollBar::valueChanged, this, &DashboardStockAlertBody::_scrolled);
  _spin->setStartValue(0.0);
  _spin->setEndValue(360.0);
  _spin->setDuration(900);
  // Loops without end, one turn every 900 ms, until `_syncSpinner` stops it.
  _spin->setLoopCount(-1);
  connect(_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _spinAngle = value.toReal();
    const int footer = _rows->footerRow();
    // Each tick repaints just the footer's rectangle, so the variant rows are not painted again
    // for every step of the spinner.
    if (footer >= 0) listView()->viewport()->update(listView()->visualRect(_rows->index(footer)));
  });
  connect(_rows, &PaginatedListModelBase::stateChanged, this, &DashboardStockAlertBody::_syncSpinner);
}

DashboardOutOfStockItem DashboardStockAlertBody::sampleItem() {
  // Every text a row can show is given a value, including the optional SKU and reorder point, so
  // the skeleton has bars for all of them.
  DashboardOutOfStockItem sample;
  sample.variantId = 0;
  sample.variantName = QStringLiteral("Variant");
  sample.productName = QStringLiteral("Product name");
  sample.brandName = QStringLiteral("Brand");
  sample.sku = QStringLiteral("SKU-000000");
  sample.price = 0;
  sample.reorderPoint = 1;
  sample.quantity = 0;
  return sample;
}

const DashboardOutOfStockItem& DashboardStockAlertBody::itemAt(int row, bool skeleton) const {
  // Kept static because the function returns a reference, which must stay valid after the call.
  static const DashboardOutOfStockItem sample = sampleItem();
  if (skeleton) return sample;
  // `row` must be a loaded variant. The footer's row is one past the last of them, which is why
  // `paintRow` turns it away first.
  return list()->items().at(row);
}

// Counts the list's items rather than the model's rows, so a footer is not taken for a variant.
int DashboardStockAlertBody::loadedRowCount() const { return int(list()->itemCount()); }

void DashboardStockAlertBody::openRow(int row) {
  // "Retry" after a failed page asks for that page again.
  if (row == _rows->footerRow() && _rows->footer() == DashboardStockAlertModel::Footer::retry)
    list()->startLoadMore(QPointer<QObject>(this));
}

QString DashboardStockAlertBody::summaryCount() const {
  return dashboard::stockAlertCountLabel(_kind, list()->total());
}

double DashboardStockAlertBody::summaryAmount() const { return 0; }

// The count semi-bold in the primary colour beside "showing N" in the secondary one.
DashboardPanelBody::SummaryText DashboardStockAlertBody::summaryLeft() const {
  return {summaryCount(), QFont::DemiBold, &ColorsConfig::dynamicTextPrimary};
}

DashboardPanelBody::SummaryText DashboardStockAlertBody::summaryRight() const {
  return {dashboard::stockAlertShowingText(list()->total(), list()->itemCount()).value_or(QString()), QFont::Normal,
          &ColorsConfig::dynamicTextSecondary};
}

void DashboardStockAlertBody::_scrolled(int value) {
  // Without rows the scroll range is empty and the test below would pass at value 0, asking for a
  // further page before the first has arrived.
  if (_rows->itemRows() == 0) return;
  // With a maximum of 5000 this asks from 4800 on. A list shorter than the view has a maximum of 0
  // and passes at once.
  if (value >= listView()->verticalScrollBar()->maximum() - kLoadMoreDistance) _rows->fetchMore({});
}

void DashboardStockAlertBody::_syncSpinner() {
  const bool spinning = _rows->footer() == DashboardStockAlertModel::Footer::spinner;
  if (spinning && _spin->state() != QAbstractAnimation::Running) {
    _spin->start();
  } else if (!spinning) {
    _spin->stop();
  }
}

// ---- entry -------------------------------------------------------------------------------------

QCoro::Task<void> showStockAlert(QWidget* context, dashboard::StockAlert kind) {
  // Not a coroutine itself: the frame's task is handed back as it is.
  DashboardPanelFrame frame{dashboard::stockAlertTitle(kind), std::nullopt, dashboard::stockAlertIcon(kind),
                            dashboard::kPanelSheetDefaultSize};
  // `kind` is captured by value, since the callback can run after this function has returned.
  return showDashboardPanel(context, std::move(frame), [kind] { return new DashboardStockAlertBody(kind); });
}

QCoro::Task<void> DashboardLowStockPanel::show(QWidget* context) {
  return showStockAlert(context, dashboard::StockAlert::lowStock);
}

QCoro::Task<void> DashboardOutOfStockPanel::show(QWidget* context) {
  return showStockAlert(context, dashboard::StockAlert::outOfStock);
}

QString DashboardStockAlertBody::rowText(int row) const {
  return dashboardStockAlertText(itemAt(row, false), kind());
}

}  // namespace tavoro
