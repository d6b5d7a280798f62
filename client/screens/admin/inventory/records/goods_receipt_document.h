#pragma once
// A goods receipt ("Restock Receipt") drawn as a paper-like page: code, received time and
// reference, supplier and receiver, the item lines and totals. Cost figures (unit cost, amounts,
// subtotal, discount, total) only when `showCost`: the caller passes the signed-in role's right.
#include <QWidget>

#include "shared/models/inventory_models.h"

namespace tavoro {

class GoodsReceiptDocument : public QWidget {
  Q_OBJECT
 public:
  // `framed`: on its own card; else the bare page. `loadingItems`: a spinner stands in for the
  // rows while the caller still loads a receipt without lines.
  GoodsReceiptDocument(GoodsReceiptDetail receipt, bool framed, bool loadingItems, bool showCost,
                       QWidget* parent = nullptr);

 private:
  QWidget* _page();

  GoodsReceiptDetail _receipt;
  bool _loadingItems;
  bool _showCost;
};

}  // namespace tavoro
