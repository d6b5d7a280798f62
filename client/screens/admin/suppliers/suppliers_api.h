#pragma once
// The store's suppliers over REST, under "/admin/<store>/suppliers": the list search, one
// supplier, create, update and delete, and the goods receipts received from one supplier
// ("/admin/<store>/inventory/goods-receipts/search"). Reads show only the error toast; writes
// keep both, so the server's message shows on success. No request goes out without a selected
// store: `getById` answers none, the others fail with "No store selected" (toasted as their
// error). A blank supplier id would address the collection: `getById` answers none, the other
// calls fail with "No supplier selected". A page that does not read fails with kUnreadableReply.
#include <QPointer>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/suppliers/supplier_models.h"
#include "shared/models/inventory_models.h"
#include "shared/models/json.h"

namespace tavoro {

class SuppliersApi {
 public:
  SuppliersApi() = delete;

  static inline const QString kNoStoreSelected = QStringLiteral("No store selected");
  static inline const QString kNoSupplierSelected = QStringLiteral("No supplier selected");
  static inline const QString kUnreadableReply =
      QStringLiteral("The supplier answer could not be read. Please try again.");

  // "/admin/<store>/suppliers" + suffix; none without a selected store.
  static std::optional<QString> _supplierPath(const QString& suffix = QString());

  // POST "/search" with the caller's body. Every failure raises, a 401 included.
  static QCoro::Task<PaginationResponse<SupplierListItem>> search(QPointer<QObject> context, Json body);
  // GET "/<id>"; none on a 401 or a reply without a supplier object.
  static QCoro::Task<std::optional<SupplierDetail>> getById(QPointer<QObject> context, QString id);
  // POST "" {"name", and "email", "phone", "address" only when not blank}, all trimmed. An accepted
  // reply without a supplier object answers a record of the entered values without an id (the
  // supplier exists; a retry would duplicate it); a 401 answers none.
  static QCoro::Task<std::optional<SupplierDetail>> create(QPointer<QObject> context, QString name, QString email,
                                                          QString phone, QString address);
  // PUT "/<id>" with all four keys, the blank optional ones as null; none on a 401 or a reply
  // without a supplier object.
  static QCoro::Task<std::optional<SupplierDetail>> update(QPointer<QObject> context, QString id, QString name,
                                                          std::optional<QString> email, std::optional<QString> phone,
                                                          std::optional<QString> address);
  // DELETE "/<id>"; true once it succeeded, false on a 401.
  static QCoro::Task<bool> remove(QPointer<QObject> context, QString id);
  // POST "/admin/<store>/inventory/goods-receipts/search" with the caller's body.
  static QCoro::Task<PaginationResponse<SupplierGoodsReceipt>> searchGoodsReceipts(QPointer<QObject> context,
                                                                                   Json body);
};

}  // namespace tavoro
