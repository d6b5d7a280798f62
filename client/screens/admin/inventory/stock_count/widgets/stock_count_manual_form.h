#pragma once
// The body of the stock count page: the count's details card, then "Counted Items" with the
// counted lines and the footer ("n items"; "No variance", "1 with variance", "n with variance").
// With desktop chrome an editable grid (Item, System, Counted, Variance, Notes) with the add row
// "Count an item"; without it painted rows (system, counted and the signed variance) that open
// the count sheet on a tap and go back to count on a swipe.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/stock_count/stock_count_models.h"
#include "screens/admin/inventory/stock_items_form.h"

class QLabel;

namespace tavoro {

class StockCountController;

class StockCountManualForm : public StockItemsForm {
  Q_OBJECT
 public:
  explicit StockCountManualForm(StockCountController* controller, QWidget* parent = nullptr);

  StockCountController* controller() const { return _ctrl; }
  QLabel* footerVariance() const { return footerEnd(); }

  void rebuild() override;
  QCoro::Task<void> pickItem() override;
  QCoro::Task<void> openSheet(QString key) override;

 protected:
  void removeLine(const QString& key) override;

 private:
  void _rebuildTable();
  bool _alreadyCounted(const Variant& variant) const;

  QPointer<StockCountController> _ctrl;
};

}  // namespace tavoro
