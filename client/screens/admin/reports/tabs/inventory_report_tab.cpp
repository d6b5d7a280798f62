/*
 * Builds the inventory tab's cards and a list widget that paints its own rows of fast movers. Each
 * value signal of the controller refreshes one card, while the period loading flag refreshes both
 * period cards, which choose between a spinner and their data. The list keeps its own copy of the
 * entries and builds a row object whenever it needs one. Painting, size hints and accessible parts
 * all stack the rows by the same rule, row height at the current width plus a fixed gap, so a
 * change to one of them has to be made in the others.
 */
#include "screens/admin/reports/tabs/inventory_report_tab.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/reports/reports_controller.h"
#include "screens/admin/reports/sheets/report_sheets.h"
#include "screens/admin/reports/widgets/reports_display.h"
#include "screens/admin/reports/widgets/reports_labels.h"
#include "screens/admin/reports/widgets/sold_ranked_row.h"
#include "shared/helpers/format_helper.h"
#include "screens/admin/charts/report_charts.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace tavoro {

namespace {

// Fixed body heights for the two period cards while they load; without them a card would shrink to
// the size of the ring.
constexpr int kMovementSpinnerHeight = 220;
constexpr int kFastMovingSpinnerHeight = 120;

// A period card's body while its list reloads: the ring centred in a box of `height`.
QWidget* inventoryPeriodSpinner(int height) {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("reports_period_spinner"));
  box->setFixedHeight(height);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QuickViewSpinner(), 0, Qt::AlignCenter);
  return box;
}

// Serves as the complete body of a card without entries. It has no parent until setChild receives
// it.
QWidget* inventoryEmptyText(const QString& text, const QString& name) {
  auto* label = reportsLabel(text, kitFont(13), [] { return ColorsConfig::dynamicTextSecondary(); }, nullptr);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setContentsMargins(0, 12, 0, 12);
  return label;
}

// The four all-time figures; none of them has a change figure, so each reads "0%".
std::vector<ReportsOverviewItem> inventoryOverviewItems(const InventoryReportStats& stats) {
  const QString noChange = QStringLiteral("0%");
  // Returns the background first and the foreground second, the order in which the overview items
  // take them. Swapping the two would also swap the icon's colour with the colour behind it.
  const auto tone = [](StatusTone t) { return std::pair(StatusPalette::background(t), StatusPalette::foreground(t)); };
  const auto [greenBg, green] = tone(StatusTone::success);
  const auto [amberBg, amber] = tone(StatusTone::warning);
  const auto [redBg, red] = tone(StatusTone::danger);
  // The first figure uses the theme's primary colour instead of a status tone, so its background
  // is made from the same colour at 0.14 opacity.
  const QColor primary = ColorsConfig::dynamicPrimary();
  return {
      {QStringLiteral("Total Stock Value"), FormatHelper::compactMoney(stats.totalValue), noChange,
       ColorsConfig::withAlpha(primary, 0.14), primary, AppIcon::cubeBox},
      {QStringLiteral("Total Items"), QString::number(stats.totalItems), noChange, greenBg, green,
       AppIcon::stackedSquares},
      {QStringLiteral("Low Stock"), QString::number(stats.lowStock), noChange, amberBg, amber, AppIcon::warning},
      {QStringLiteral("Out of Stock"), QString::number(stats.outOfStock), noChange, redBg, red, AppIcon::cancel},
  };
}

// Name taking the free width, "N items" muted, the value as compact money in bold.
QWidget* inventoryCategoryRow(const CategoryInventory& category, int index) {
  const sold_rows::Fonts fonts = sold_rows::fonts();
  // Used in two ways: called at once for the elided name, which takes a finished colour, and
  // passed as a function to the value label.
  const auto primary = [] { return ColorsConfig::dynamicTextPrimary(); };
  auto* content = new QWidget();
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  // One line, cut with an ellipsis: the row keeps its height on a phone.
  auto* name = new ElidedLabel(category.categoryName, content);
  name->setObjectName(QStringLiteral("reports_inventory_category_name"));
  name->setFont(fonts.name);
  name->setColor(primary());
  kit::onThemeChange(name, [name, primary] { name->setColor(primary()); });
  row->addWidget(name, 1);
  auto* count = reportsLabel(QString::number(category.totalItems) + QStringLiteral(" items"), fonts.detail,
                             [] { return ColorsConfig::dynamicTextSecondary(); }, content);
  count->setObjectName(QStringLiteral("reports_inventory_category_items"));
  row->addWidget(count);
  auto* value = reportsLabel(FormatHelper::compactMoney(category.totalValue), fonts.revenue, primary, content);
  value->setObjectName(QStringLiteral("reports_inventory_category_value"));
  row->addWidget(value);
  // The finished content is wrapped in the striped row, and that wrapper, not the content, carries
  // the indexed object name.
  auto* striped = new StripedReportRow(index, content);
  striped->setObjectName(QStringLiteral("reports_inventory_category_row_%1").arg(index));
  return striped;
}

}  // namespace

// ---- The fast movers' rows ---------------------------------------------------------------------

FastMovingMiniList::FastMovingMiniList(const std::vector<FastMovingProduct>& entries, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("reports_fast_moving_list"));
  setAccessibleName(QStringLiteral("Top Fast Moving"));
  kit::exposeAccessibleParts(this, QAccessible::List);
  // Seven entries give five rows, three give three, and none gives an empty list of height 0. The
  // template argument is needed because size() and maxRows have different types.
  const size_t shown = std::min<size_t>(entries.size(), maxRows);
  // Copying the entries lets the widget repaint after the controller has replaced its list, and
  // lets the ranks be filled in below without touching the controller's data.
  _entries.assign(entries.begin(), entries.begin() + qsizetype(shown));
  // Only a rank of 0 is replaced: the third entry, at index 2, becomes rank 3, while a rank that
  // is already set stays.
  for (size_t i = 0; i < _entries.size(); ++i)
    if (_entries[i].rank == 0) _entries[i].rank = qint64(i) + 1;
  // The height is fixed but depends on the width, so the layout asks heightForWidth and does not
  // stretch the list to fill spare space.
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // Colours are looked up in row() at each paint, so a repaint is enough to follow the theme.
  kit::onThemeChange(this, [this] { update(); });
  // The name form follows desktop chrome: heights change when the window crosses it.
  new kit::WindowWatch(this, [this] {
    // Both calls are needed: updateGeometry makes the layout ask for the new height, and update
    // repaints even if the size stays the same.
    updateGeometry();
    update();
  });
}

// Makes a fresh row from the current theme and window form, so there is no cached row to go stale.
// The index is not checked here; callers keep it between 0 and rowCount() - 1.
FastMovingRow FastMovingMiniList::row(int index) const {
  return FastMovingRow{_entries[size_t(index)], ColorsConfig::dynamicPrimary(), ColorsConfig::dynamicTextPrimary(),
                       ColorsConfig::dynamicTextSecondary(), kit::hasDesktopChrome(this)};
}

kit::AccessiblePart FastMovingMiniList::accessiblePart(int parent, int index) const {
  // The rows are the only level of parts, so a request for the children of a row, or for an index
  // out of range, gets an empty part.
  if (parent >= 0 || index < 0 || index >= rowCount()) return {};
  int top = 0;
  // Adds up the rows above and one gap after each. With heights of 40 and 56 above it, row 2
  // starts at 40 + 8 + 56 + 8 = 112, the same place paintEvent draws it.
  for (int i = 0; i < index; ++i) top += row(i).height(width()) + rowSpacing;
  const FastMovingProduct& item = _entries[size_t(index)];
  kit::AccessiblePart part;
  part.role = QAccessible::ListItem;
  part.name = QStringLiteral("%1. %2").arg(item.rank).arg(FastMovingRow::spokenText(item));
  part.rect = QRect(0, top, width(), row(index).height(width()));
  return part;
}

int FastMovingMiniList::heightForWidth(int width) const {
  int height = 0;
  // Gaps are counted between rows only: heights of 40, 56 and 40 give 136 plus two gaps of 8, so
  // 152.
  for (int i = 0; i < rowCount(); ++i) height += row(i).height(width) + (i > 0 ? rowSpacing : 0);
  return height;
}

QSize FastMovingMiniList::sizeHint() const {
  // Assumes at least 320 pixels, so a list not yet laid out does not work out its height for a
  // tiny width. At 200 wide the hint is 320, at 500 it is 500.
  const int w = std::max(320, width());
  return {w, heightForWidth(w)};
}

// A minimum width of 0 lets the list shrink with a narrow window, while the height stays what the
// rows need at the current width, taken as at least 1.
QSize FastMovingMiniList::minimumSizeHint() const { return {0, heightForWidth(std::max(1, width()))}; }

void FastMovingMiniList::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  int top = 0;
  for (int i = 0; i < rowCount(); ++i) {
    // One row object serves both the measuring and the painting, so the two agree on its form.
    const FastMovingRow shown = row(i);
    const int height = shown.height(width());
    shown.paint(painter, QRectF(0, top, width(), height));
    top += height + rowSpacing;
  }
}

void FastMovingMiniList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The row heights depend on the width alone. Skipping changes of height only avoids asking for
  // another layout in answer to the height the layout has just set.
  if (event->size().width() != event->oldSize().width()) updateGeometry();
}

// ---- The tab -----------------------------------------------------------------------------------

InventoryReportTab::InventoryReportTab(ReportsController* controller, QWidget* parent)
    : ReportsTabFrame(controller, ReportsSkeletonLayout::inventory, &ReportsController::loadInventoryReport,
                      [](const ReportsController& c) { return c.inventoryStats().has_value(); },
                      QStringLiteral("reports_inventory_tab"), parent) {
  scrollArea()->setAccessibleName(QStringLiteral("Inventory report"));
  _overview = new ReportsSectionCard(QStringLiteral("All Time Overview"), new QWidget());
  _overview->setObjectName(QStringLiteral("reports_inventory_overview"));
  _movement = new ReportsSectionCard(QStringLiteral("Stock Movement"), new QWidget());
  _movement->setObjectName(QStringLiteral("reports_stock_movement"));
  // The callback holds a guarded pointer, which turns null when the tab is destroyed, so a late
  // call does nothing. The period is read at the click, so the sheet opens for the one chosen at
  // that moment.
  QPointer<InventoryReportTab> self = this;
  auto* viewAll = new ReportsViewAllLink([self] {
    if (self && self->controller())
      runDetached(FastMovingItemsSheet::show(self, self->controller()->period()),
                  QStringLiteral("opening the fast moving items"));
  });
  viewAll->setObjectName(QStringLiteral("reports_fast_moving_view_all"));
  _fastMoving = new ReportsSectionCard(QStringLiteral("Top Fast Moving"), new QWidget(), viewAll);
  _fastMoving->setObjectName(QStringLiteral("reports_fast_moving_card"));
  _byCategory = new ReportsSectionCard(QStringLiteral("Inventory by Category"), new QWidget());
  _byCategory->setObjectName(QStringLiteral("reports_inventory_by_category"));
  // Before the column's closing stretch.
  for (ReportsSectionCard* card : {_overview, _movement, _fastMoving, _byCategory})
    cards()->insertWidget(cards()->count() - 1, card);

  connect(controller, &ReportsController::inventoryStatsChanged, this, &InventoryReportTab::_showOverview);
  connect(controller, &ReportsController::stockMovementChanged, this, &InventoryReportTab::_showMovement);
  connect(controller, &ReportsController::fastMovingChanged, this, &InventoryReportTab::_showFastMoving);
  connect(controller, &ReportsController::inventoryByCategoryChanged, this, &InventoryReportTab::_showByCategory);
  // The flag matters in both directions: when set it brings the spinners, when cleared it brings
  // the data back. A list that arrives while the flag is still set leaves the spinner in place and
  // is drawn once the flag clears.
  connect(controller, &ReportsController::isLoadingInventoryPeriodChanged, this, [this] {
    _showMovement();
    _showFastMoving();
  });
  // The overview's icon colours are the theme's.
  kit::onThemeChange(this, [this] { _showOverview(); });
  // The first fill replaces the empty bodies and shows whatever the controller already holds.
  _showOverview();
  _showMovement();
  _showFastMoving();
  _showByCategory();
}

void InventoryReportTab::_showOverview() {
  if (!controller()) return;
  const auto& stats = controller()->inventoryStats();
  _overview->setVisible(stats.has_value());
  if (!stats) {
    // The card is hidden here, and the empty body also removes the previous grid, so old figures
    // are not kept behind it.
    _overview->setChild(new QWidget());
    return;
  }
  auto* grid = new ReportsStatsGrid(inventoryOverviewItems(*stats));
  grid->setObjectName(QStringLiteral("reports_inventory_overview_grid"));
  _overview->setChild(grid);
}

void InventoryReportTab::_showMovement() {
  if (!controller()) return;
  // The flag is tested before the data, so points from the previous period are not shown during a
  // reload.
  if (controller()->isLoadingInventoryPeriod()) {
    _movement->setChild(inventoryPeriodSpinner(kMovementSpinnerHeight));
    return;
  }
  const auto& points = controller()->stockMovement();
  // The spinner may have taken the chart's place as the card's body, so a new chart is made each
  // time. It is shown even when there are no points.
  auto* chart = new ReportsStockMovementChart();
  chart->setObjectName(QStringLiteral("reports_stock_movement_chart"));
  chart->setPoints(QList<StockMovementPoint>(points.begin(), points.end()));
  _movement->setChild(chart);
}

void InventoryReportTab::_showFastMoving() {
  if (!controller()) return;
  // Loading comes before the empty test; otherwise a list that is empty during a reload would read
  // as having no movement data.
  if (controller()->isLoadingInventoryPeriod()) {
    _fastMoving->setChild(inventoryPeriodSpinner(kFastMovingSpinnerHeight));
  } else if (controller()->fastMoving().empty()) {
    _fastMoving->setChild(inventoryEmptyText(QStringLiteral("No movement data"), QStringLiteral("reports_fast_moving_empty")));
  } else {
    _fastMoving->setChild(new FastMovingMiniList(controller()->fastMoving()));
  }
}

// Does not look at the period flag, because these figures do not belong to the period and stay
// visible while it reloads.
void InventoryReportTab::_showByCategory() {
  if (!controller()) return;
  const auto& categories = controller()->inventoryByCategory();
  if (categories.empty()) {
    _byCategory->setChild(
        inventoryEmptyText(QStringLiteral("No category data"), QStringLiteral("reports_inventory_by_category_empty")));
    return;
  }
  auto* column = new QWidget();
  auto* rows = new QVBoxLayout(column);
  rows->setContentsMargins(0, 0, 0, 0);
  // No spacing, so the striped rows meet without gaps between them.
  rows->setSpacing(0);
  for (size_t i = 0; i < categories.size(); ++i) rows->addWidget(inventoryCategoryRow(categories[i], int(i)));
  _byCategory->setChild(column);
}

}  // namespace tavoro
