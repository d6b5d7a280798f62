#pragma once
// Supplier returns over REST, under "/admin/<store>/supplier-returns": the list search, one
// return, creating a return, its status changes, and the returnable goods receipts with the
// serial numbers of a receipt line. Every call shows only its error toast but the status change,
// which keeps both so the server's message shows on success. Without a selected store nothing
// is sent: the single reads answer none, the other calls fail with "No store selected". A none or
// blank id is not sent either: the single reads answer none, the status change fails with "No
// return selected" and the serial search with "No receipt line selected".
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/returns_common/returns_api_core.h"
#include "screens/admin/returns_common/return_sources.h"
#include "screens/admin/supplier_returns/supplier_return_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/stock_models.h"

namespace tavoro {

class SupplierReturnsApi {
 public:
  SupplierReturnsApi() = delete;

  static inline const QString kNoReceiptLineSelected = QStringLiteral("No receipt line selected");

  // "/admin/<store>/supplier-returns" + suffix; none without a selected store.
  static std::optional<QString> _base(const QString& suffix = QString());

  // POST "/search" with the list's body.
  static QCoro::Task<PaginationResponse<SupplierReturn>> search(QPointer<QObject> context, Json body);
  // GET "/<id>"; the reply's "supplier_return".
  static QCoro::Task<std::optional<SupplierReturn>> getById(QPointer<QObject> context, Id id);
  // POST the module path with the draft's body; the reply's "supplier_return".
  static QCoro::Task<std::optional<SupplierReturn>> createReturn(QPointer<QObject> context, Json body);
  // The same POST, telling a 2xx whose reply holds no return (accepted, no record; the REST layer
  // toasts that it could not be read) from a 401. Sent at most once: without an answer back it
  // fails with OutcomeUnknown.
  static QCoro::Task<ReturnWrite<SupplierReturn>> createReturnWrite(QPointer<QObject> context, Json body);
  // PATCH "/<id>/status" {"status": status}; the reply's "supplier_return".
  static QCoro::Task<std::optional<SupplierReturn>> updateStatus(QPointer<QObject> context, Id id, QString status);
  // POST "/goods-receipts/search" with the picker's body: the returnable goods receipts.
  static QCoro::Task<PaginationResponse<SupplierReturnReceipt>> searchGoodsReceipts(QPointer<QObject> context,
                                                                                    Json body);
  // GET "/goods-receipts/<id>"; the reply's "goods_receipt".
  static QCoro::Task<std::optional<SupplierReturnReceipt>> getGoodsReceiptById(QPointer<QObject> context,
                                                                               Id receiptId);
  // POST "/goods-receipt-items/<line id>/serial-numbers" with the serial picker's body.
  static QCoro::Task<PaginationResponse<StockSerialNumberEntry>> searchGoodsReceiptItemSerialNumbers(
      QPointer<QObject> context, Id goodsReceiptItemId, Json body);
};

}  // namespace tavoro
