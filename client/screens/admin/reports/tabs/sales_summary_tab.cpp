#include "screens/admin/reports/tabs/sales_summary_tab.h"

#include "screens/admin/reports/reports_controller.h"

namespace tavoro {

SalesSummaryTab::SalesSummaryTab(ReportsController* controller, QWidget* parent)
    : ReportsTabFrame(controller, ReportsSkeletonLayout::sales, &ReportsController::loadSalesSummary,
                      [](const ReportsController& c) { return c.salesStats().has_value(); }, QStringLiteral("reports_sales_tab"), parent) {}

}  // namespace tavoro
