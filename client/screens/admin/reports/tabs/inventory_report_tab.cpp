#include "screens/admin/reports/tabs/inventory_report_tab.h"

#include "screens/admin/reports/reports_controller.h"

namespace tavoro {

InventoryReportTab::InventoryReportTab(ReportsController* controller, QWidget* parent)
    : ReportsTabFrame(controller, ReportsSkeletonLayout::inventory, &ReportsController::loadInventoryReport,
                      [](const ReportsController& c) { return c.inventoryStats().has_value(); }, QStringLiteral("reports_inventory_tab"), parent) {}

}  // namespace tavoro
