#pragma once
// One purchase order drawn as a paper-like page: title, reference and the store, the status and
// dates, supplier and creator, the lines with ordered and received quantities, the totals and the
// notes. Read-only; it shows the order exactly as given and fetches nothing.
#include <QWidget>

#include "screens/admin/purchase_orders/purchase_order_models.h"
#include "widgets/shared/documents/document_page_parts.h"

namespace tavoro {

class PurchaseOrderDocument : public QWidget {
  Q_OBJECT
 public:
  // The store lines come from the selected store of the session.
  explicit PurchaseOrderDocument(PurchaseOrder order, QWidget* parent = nullptr);

  const PurchaseOrder& order() const { return _order; }

  // One line as the items table paints it: the name over the trimmed sku and notes, then ordered,
  // received (dimmed while below ordered), unit cost and amount in the company currency.
  static DocumentItemsTable::Row _itemRow(const PurchaseOrderItem& item);

 private:
  QWidget* _page();
  QWidget* _header(QWidget* page);
  // A caption over the value, "—" when the value is blank.
  QWidget* _party(const QString& caption, const QString& value, bool alignEnd, QWidget* page);

  PurchaseOrder _order;
};

}  // namespace tavoro
