#pragma once
// The state of the page that registers warranty items for one sales order, and its only way to
// the server: the order, then the store's active policies; the policies chosen for each eligible
// line (the defaults to start with, reset by every policy load); and the one bulk request that
// registers one warranty item per line and chosen policy. Only the newest answer of each load is
// kept.
#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/warranties_models.h"
#include "shared/models/json.h"
#include "shared/models/order_models.h"

namespace tavoro {

class CreateWarrantyFromOrderController : public QObject {
  Q_OBJECT
 public:
  static inline const QString kOrderNotFound = QStringLiteral("Order not found");
  static inline const QString kOrderFailed = QStringLiteral("Failed to load order");
  static inline const QString kPoliciesFailed = QStringLiteral("Failed to load warranty policies");
  static inline const QString kNothingChosen = QStringLiteral("Select at least one warranty policy for an item.");
  static inline const QString kRegisterFailed =
      QStringLiteral("Could not register warranties. You can retry from Warranties.");

  explicit CreateWarrantyFromOrderController(QString orderId, QObject* parent = nullptr);

  // The first 100 active policies by name.
  static Json policiesBody();
  // A line's quantity, 1 when missing.
  static qint64 lineQuantity(const OrderItem& line);
  // The price when above 0; else the total over the quantity when both exist and the quantity
  // is at least 1; else the price, 0 when missing.
  static double unitPrice(const OrderItem& line);
  // The total when present, else quantity × unit price.
  static double lineTotal(const OrderItem& line);
  // One object per line and chosen policy (`chosen[i]` belongs to `lines[i]`), in order, dated
  // `start` (already the company's calendar day).
  static std::vector<Json> registrationBodies(const Order& order, const std::vector<OrderItem>& lines,
                                              const QList<QList<WarrantyPolicy>>& chosen, QDate start);

  // The view the requests run with (their toasts and their end with the view).
  void bind(QPointer<QObject> context) { _context = context; }

  const QString& orderId() const { return _orderId; }
  const std::optional<Order>& order() const { return _order; }
  bool isLoadingOrder() const { return _loadingOrder; }
  const std::optional<QString>& orderError() const { return _orderError; }
  const QList<WarrantyPolicy>& policies() const { return _policies; }
  bool isLoadingPolicies() const { return _loadingPolicies; }
  const std::optional<QString>& policiesError() const { return _policiesError; }
  bool isSubmitting() const { return _submitting; }
  // The order's lines that can carry a warranty.
  const std::vector<OrderItem>& items() const { return _items; }
  // The policies chosen for eligible line `index`, in the applied order.
  QList<WarrantyPolicy> coverage(int index) const;
  void setCoverage(int index, QList<WarrantyPolicy> policies);

  // The order, then (with one) the policies. A newer load drops the answer of an older one.
  QCoro::Task<void> loadOrder();
  QCoro::Task<void> loadPolicies();
  // Sends every chosen coverage in one request; true when it was registered. With nothing chosen
  // it toasts and sends nothing; a failure toasts and keeps every choice. One that may have been
  // registered (no answer came back; the request layer says so) keeps every choice and stays
  // submitting until the open warranty items list has been read again. Nothing while one runs
  // or without an order.
  QCoro::Task<bool> submit();

 signals:
  void changed();

 private:
  QPointer<QObject> _context;
  QString _orderId;
  std::optional<Order> _order;
  bool _loadingOrder = true;
  std::optional<QString> _orderError;
  QList<WarrantyPolicy> _policies;
  bool _loadingPolicies = true;
  std::optional<QString> _policiesError;
  bool _submitting = false;
  std::vector<OrderItem> _items;
  QList<QList<WarrantyPolicy>> _chosen;  // one list per eligible line, by position
  quint64 _orderLoad = 0;
  quint64 _policyLoad = 0;
};

}  // namespace tavoro
