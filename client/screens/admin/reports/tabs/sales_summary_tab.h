#pragma once
#include "screens/admin/reports/tabs/reports_tab_frame.h"

namespace tavoro {

class SalesSummaryTab : public ReportsTabFrame {
  Q_OBJECT
 public:
  explicit SalesSummaryTab(ReportsController* controller, QWidget* parent = nullptr);
};

}  // namespace tavoro
