#pragma once
// One sales order drawn as a paper-like invoice page: heading with reference and status, date and
// payment lines, customer and cashier, the item table (units, serials, returned lines), totals in
// the company's currency and the notes. It only shows the order it is given.
#include <QWidget>

#include <vector>

#include "shared/models/order_models.h"

namespace tavoro {

class OrderInvoiceDocument : public QWidget {
  Q_OBJECT
 public:
  // `statusBadge` (may be null) sits beside the title; `extraSections` follow the card, 12 px apart.
  // The document takes ownership of both.
  OrderInvoiceDocument(Order order, QString title, QWidget* statusBadge = nullptr,
                       std::vector<QWidget*> extraSections = {}, QWidget* parent = nullptr);

  const Order& order() const { return _order; }

 private:
  void build(QWidget* statusBadge, const std::vector<QWidget*>& extraSections);
  QWidget* _page(QWidget* statusBadge);

  Order _order;
  QString _title;
};

}  // namespace tavoro
