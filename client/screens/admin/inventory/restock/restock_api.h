#pragma once
// The requests of the stock operations' pages. `fetchVariantPage` is the one catalogue query of
// all four operations and of their variant pickers; the others are the restock's own. Every path
// is "/admin/" + the selected store id + the path shown. Without a selected store no request goes
// out: the lists are empty and the submits fail with "No store selected".
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/inventory/inventory_option_models.h"
#include "screens/admin/inventory/restock/restock_purchase_order.h"
#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

namespace tavoro {

class RestockApi {
 public:
  static constexpr qint64 catalogPageSize = 20;
  static inline const QString kNoStoreSelected = QStringLiteral("No store selected");

  // POST ".../inventory/products/search" {"keyword" (trimmed), "page", "limit": 20, "sort_by":
  // "product_name", "order_by": "ASC", "filters": {"status": "Active", "category_id" only when
  // the category resolves to a positive integer (sent as that integer), "name_starts_with" only
  // when the trimmed prefix is not empty}}; the error toast only. Without a store: an empty page.
  static QCoro::Task<PaginationResponse<Variant>> fetchVariantPage(QPointer<QObject> context, QString keyword,
                                                                   qint64 page, Id categoryId = Id(),
                                                                   std::optional<QString> nameStartsWith = std::nullopt);

  // POST ".../inventory/suppliers/options" {}, no toasts: the reply's "suppliers" list, else its
  // "data" list (entries that are not objects skipped); empty when neither is there.
  static QCoro::Task<QList<InventorySupplierOption>> getSuppliers(QPointer<QObject> context);
  // POST ".../inventory/products/stock-in" with the body, the success toast only. A refused
  // request fails with the server's message (not toasted here); without a store it fails with
  // "No store selected".
  static QCoro::Task<void> stockIn(QPointer<QObject> context, Json body);
  // PATCH ".../purchase-orders/" + the order id (a path segment) + "/receive" {"items"}, no
  // toasts. True when accepted; false when the call ended without success or failure (a 401); a
  // refused request fails with the server's message (not toasted here), one sent without an
  // answer with OutcomeUnknown ("may have been recorded").
  static QCoro::Task<bool> receivePurchaseOrder(QPointer<QObject> context, Id orderId, Json items);

  // POST ".../inventory/restock-orders/search" {"keyword": trimmed}, the error toast only: the
  // reply's "purchase_orders" (absent or null: empty; elements that are not objects skipped). A
  // "purchase_orders" that is not a list fails as an unreadable answer.
  static QCoro::Task<QList<RestockPurchaseOrder>> searchPurchaseOrders(QPointer<QObject> context, QString keyword);
  // GET ".../inventory/restock-orders/" + the id (a path segment), the error toast only: the
  // reply's "purchase_order" object, else none. An order whose "items" is not a list of objects
  // fails as an unreadable answer.
  static QCoro::Task<std::optional<RestockPurchaseOrderDetails>> getPurchaseOrder(QPointer<QObject> context, Id id);

  static inline const QString kUnreadableOrder = QStringLiteral("The purchase order could not be read. Please try again.");

  // "/admin/" + the store id + "/inventory/restock-orders".
  static QString _ordersBase(const QString& storeId);
};

}  // namespace tavoro
