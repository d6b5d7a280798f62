#pragma once
// The requests of creating products from a photographed document (a price list, an invoice, a
// catalogue page). The server reads the image in the background: the upload answers with a request
// id at once and the reading arrives later on the socket. The same API then asks what the server
// knows about a product being completed, and finally creates every product in one request. None of
// these calls receives stock.
//
// Paths: "/admin/" + the selected store's id + "/products/documents" + "/scan", "/lookup",
// "/commit" (`DocumentScanRequests`). Without a selected store nothing is sent (see each call).
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/admin/document_scan/document_scan_requests.h"
#include "shared/scan_document/scanned_product_group.h"

namespace tavoro {

// `requestScan`, `documentFrom` and `lookup` are `DocumentScanApi`'s.
class ProductScanApi : public DocumentScanApi<ProductScanApi> {
 public:
  static QString modulePath() { return QStringLiteral("/products/documents"); }

  // POST ".../commit" {"products": each group's commit form, "reference_code", "notes" (each
  // trimmed, only when not blank)}; the server's error and success messages both show. True when
  // accepted; false after a 401, and without a store ("No store selected", nothing sent); any other
  // failure throws the REST client's `ApiException`.
  static QCoro::Task<bool> commit(QPointer<QObject> context, ScannedProductGroups groups, QString notes,
                                  QString referenceCode);

  // The commit body as it is sent.
  static Json commitBody(const ScannedProductGroups& groups, const QString& notes, const QString& referenceCode);
};

}  // namespace tavoro
