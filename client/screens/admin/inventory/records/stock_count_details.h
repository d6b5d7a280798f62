// One submitted stock count, read only: the desktop right panel opened from a row of the "Stock
// Count" table (it starts from the row's data, then shows the fetched count; a failed fetch keeps
// the row's data) and the phone page of "/pos/inventory/stock-counts/:stockCountId".
#pragma once

#include "screens/admin/inventory/records/inventory_record_page.h"
#include "shared/models/inventory_models.h"

#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QStackedWidget;

namespace tavoro {

class OverlayRoute;

class StockCountDetailsSidebarBody : public QWidget {
  Q_OBJECT
 public:
  // `loadId` none: nothing is fetched.
  StockCountDetailsSidebarBody(StockCountListItem row, Id loadId, QWidget* parent = nullptr);

  const StockCountDetail& shown() const { return _shown; }
  bool isLoading() const { return _loading; }

  // The count as the row knows it: no name, notes, storage, store or lines.
  static StockCountDetail _detailFromRow(const StockCountListItem& row);
  // The count's code, else the row's, else "Stock Count".
  static QString _title(const StockCountDetail& shown, const StockCountListItem& row);
  // The name; else the status label unless it reads "Unknown"; else none.
  static std::optional<QString> _subtitle(const StockCountDetail& shown);
  // "Counted 7 (-3)".
  static QString _countedText(const StockCountLineItem& line);

 private:
  QCoro::Task<void> _load();
  void _rebuild();

  StockCountListItem _row;
  Id _loadId;
  StockCountDetail _shown;
  bool _loading = false;
  QWidget* _content = nullptr;
};

class StockCountDetailsSidebar {
 public:
  static OverlayRoute* show(QWidget* context, const StockCountListItem& row, std::optional<Id> id = std::nullopt);
  static OverlayRoute* showForStockCount(QWidget* context, const StockCountListItem& row);
};

class StockCountDetailsScreen : public InventoryRecordScreen<StockCountDetail> {
  Q_OBJECT
 public:
  explicit StockCountDetailsScreen(Id stockCountId, QWidget* parent = nullptr);

  const std::optional<StockCountDetail>& stockCount() const { return record(); }

 protected:
  QWidget* recordBody(const StockCountDetail& count) override;
};

}  // namespace tavoro
