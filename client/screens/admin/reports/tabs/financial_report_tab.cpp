#include "screens/admin/reports/tabs/financial_report_tab.h"

#include "screens/admin/reports/reports_controller.h"

namespace tavoro {

FinancialReportTab::FinancialReportTab(ReportsController* controller, QWidget* parent)
    : ReportsTabFrame(controller, ReportsSkeletonLayout::financial, &ReportsController::loadFinancialReport,
                      [](const ReportsController& c) { return c.financialStats().has_value(); }, QStringLiteral("reports_financial_tab"), parent) {}

}  // namespace tavoro
