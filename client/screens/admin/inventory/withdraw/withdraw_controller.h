#pragma once
// One stock withdrawal being prepared on the withdrawal page: stock taken out of the selected
// store's storage for a stated reason, with its lines and notes. The reason is free text here;
// the page offers its fixed choices.
#include <QString>

#include "screens/admin/inventory/stock_move_controller.h"

namespace tavoro {

class WithdrawController : public StockMoveController {
  Q_OBJECT
 public:
  explicit WithdrawController(QObject* parent = nullptr);

  const QString& reason() const { return _reason; }
  void updateReason(const QString& reason);
  // Checks the reason, then the lines, and sends the withdrawal. A second call while one runs
  // does nothing.
  QCoro::Task<void> submit(QPointer<QObject> context) override;

 private:
  QString _reason;
};

}  // namespace tavoro
