#pragma once
#include "screens/admin/reports/tabs/reports_tab_frame.h"

namespace tavoro {

class FinancialReportTab : public ReportsTabFrame {
  Q_OBJECT
 public:
  explicit FinancialReportTab(ReportsController* controller, QWidget* parent = nullptr);
};

}  // namespace tavoro
