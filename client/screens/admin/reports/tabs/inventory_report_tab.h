#pragma once
#include "screens/admin/reports/tabs/reports_tab_frame.h"

namespace tavoro {

class InventoryReportTab : public ReportsTabFrame {
  Q_OBJECT
 public:
  explicit InventoryReportTab(ReportsController* controller, QWidget* parent = nullptr);
};

}  // namespace tavoro
