// One stock lot of a variant in a right-side panel, read only: "Quantity", "Store" and "Stock
// Info" cards. It shows the lot it is given and loads nothing; "Cost" shows only to roles that may
// see stock cost. Opened from the stocks of a variant's stock details.
#pragma once

#include "shared/models/stock_models.h"

#include <QWidget>

#include <optional>

namespace tavoro {

class OverlayRoute;

class StockDetailsSidebarBody : public QWidget {
  Q_OBJECT
 public:
  StockDetailsSidebarBody(ProductStockEntry lot, bool showCost, QWidget* parent = nullptr);

  const ProductStockEntry& lot() const { return _lot; }

  // The code; else the store name; else "Batch " + the batch id; else "Stock Details".
  static QString _title(const ProductStockEntry& lot);
  // The store name when both the code and the store are there; else "Batch " + the batch id when
  // the store and the batch are there; else none.
  static std::optional<QString> _subtitle(const ProductStockEntry& lot);

 private:
  ProductStockEntry _lot;
  bool _showCost;
};

class StockDetailsSidebar {
 public:
  // The panel without its own header, 560 px wide at first and at least 420.
  static OverlayRoute* show(QWidget* context, bool showCost, const ProductStockEntry& lot);
};

}  // namespace tavoro
