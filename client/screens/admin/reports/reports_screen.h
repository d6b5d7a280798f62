#pragma once
// The page at "/pos/reports": the sales, inventory and financial reports of one period. The app
// bar picks the period (a popover with desktop chrome, else a sheet behind a calendar button),
// the tab bar and a sideways drag change the report, the chip under the bar names the period.
// The page leases a `ReportsController` for its life and starts it after its first frame.
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/reports/reports_controller.h"

namespace tavoro {

class ActiveFiltersBar;
class AppBarTitle;
class AppBreadcrumb;
class AppDateRangePicker;
class CompactIconButton;
class SwipeTabPages;
class TabController;

class ReportsScreen : public QWidget {
  Q_OBJECT

 public:
  static inline const QString subtitle = QStringLiteral("Sales and performance insights");
  static inline const QString breadcrumb = QStringLiteral("Reports");
  static inline const QStringList tabLabels{QStringLiteral("Sales Summary"), QStringLiteral("Inventory"),
                                            QStringLiteral("Financial")};

  explicit ReportsScreen(QWidget* parent = nullptr);
  ~ReportsScreen() override;

  ReportsController* controller() const { return _lease.get(); }
  TabController* tabController() const { return _tabs; }
  SwipeTabPages* pages() const { return _pages; }
  // The company's label of the "reports" module, else "Reports".
  static QString title();
  // The periods offered, in order.
  static QList<AppDateRangePreset> presets();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _syncChrome();
  void _syncPeriod();
  QCoro::Task<void> _pickPeriod();

  Locator::Lease<ReportsController> _lease;
  TabController* _tabs = nullptr;
  AppBarTitle* _title = nullptr;
  AppDateRangePicker* _picker = nullptr;
  CompactIconButton* _periodButton = nullptr;
  ActiveFiltersBar* _chips = nullptr;
  SwipeTabPages* _pages = nullptr;
  AppBreadcrumb* _breadcrumb = nullptr;
};

}  // namespace tavoro
