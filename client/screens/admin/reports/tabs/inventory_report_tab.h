#pragma once
// The inventory tab: the all-time figures and stock value by category beside the period's stock
// movement and fast movers. A full load (tab switch, refresh, pull, "Retry") shows the skeleton;
// a period change turns only the two period cards into spinners while the all-time cards stay.
// Each card is added once and only the bodies whose values changed are replaced.
//
// Object names: the cards "reports_inventory_overview" (only with figures; its grid
// "reports_inventory_overview_grid"), "reports_stock_movement" (its chart
// "reports_stock_movement_chart"), "reports_fast_moving_card" (its link
// "reports_fast_moving_view_all", its rows "reports_fast_moving_list", else
// "reports_fast_moving_empty") and "reports_inventory_by_category" (its rows
// "reports_inventory_category_row_<i>", else "reports_inventory_by_category_empty"); a period
// card reloading shows "reports_period_spinner" as its body.
#include <QWidget>

#include <vector>

#include "screens/admin/reports/tabs/reports_tab_frame.h"
#include "screens/admin/reports/widgets/fast_moving_row.h"
#include "shared/models/report_models.h"
#include "widgets/shared/accessible_parts.h"

namespace tavoro {

class ReportsSectionCard;

// The fast movers' card body: up to five rows stacked, each its own tinted card; a rank of 0 reads
// as the row's position + 1. The combined name with desktop chrome, else the name over the
// variant line; read when painted, so the rows follow the window across that boundary. A screen
// reader reads it as a list of its rows ("1. <name>, In <qty>, Out <qty>").
class FastMovingMiniList : public QWidget, public kit::AccessibleParts {
  Q_OBJECT
 public:
  static constexpr int maxRows = 5;
  static constexpr int rowSpacing = 8;

  explicit FastMovingMiniList(const std::vector<FastMovingProduct>& entries, QWidget* parent = nullptr);

  int rowCount() const { return int(_entries.size()); }
  // Row `index` as painted now.
  FastMovingRow row(int index) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  int accessiblePartCount(int parent) const override { return parent < 0 ? rowCount() : 0; }
  kit::AccessiblePart accessiblePart(int parent, int index) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<FastMovingProduct> _entries;
};

class InventoryReportTab : public ReportsTabFrame {
  Q_OBJECT
 public:
  explicit InventoryReportTab(ReportsController* controller, QWidget* parent = nullptr);

  ReportsSectionCard* overviewCard() const { return _overview; }
  ReportsSectionCard* stockMovementCard() const { return _movement; }
  ReportsSectionCard* fastMovingCard() const { return _fastMoving; }
  ReportsSectionCard* byCategoryCard() const { return _byCategory; }

 private:
  void _showOverview();
  void _showMovement();
  void _showFastMoving();
  void _showByCategory();

  ReportsSectionCard* _overview;
  ReportsSectionCard* _movement;
  ReportsSectionCard* _fastMoving;
  ReportsSectionCard* _byCategory;
};

}  // namespace tavoro
