#pragma once
// The requests of restocking from a photographed supplier document: the upload (the reading
// arrives later on the socket, "restock_scan:result"), the decoding of that reading, the lookup of
// a line that becomes a new product, and the commit of the reviewed lines, which restocks the
// matched variants and creates the new products (and the scanned supplier) in one request.
//
// Paths: "/admin/" + the selected store's id + "/inventory/restock-documents" + "/scan",
// "/lookup", "/commit" (`DocumentScanRequests`). Without a selected store nothing is sent.
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "screens/admin/document_scan/document_scan_requests.h"
#include "shared/models/json_id.h"
#include "shared/scan_document/scanned_document.h"

namespace tavoro {

// `requestScan` (never throws; "No store selected" and rejected without a store), `documentFrom`
// and `lookup` ("name" always, even empty; "cost_price" whenever given, 0 too; silent) are
// `DocumentScanApi`'s.
class ScanDocumentApi : public DocumentScanApi<ScanDocumentApi> {
 public:
  static QString modulePath() { return QStringLiteral("/inventory/restock-documents"); }

  // POST ".../commit" (`commitBody`); the server's error and success messages both show. True when
  // accepted; false after a 401, and without a store ("No store selected", nothing sent); any other
  // failure throws the REST client's `ApiException`.
  static QCoro::Task<bool> commit(QPointer<QObject> context, std::vector<ScannedDocumentLine> lines,
                                  std::optional<ScannedSupplier> scannedSupplier, QString notes,
                                  QString referenceCode, Id supplierId);

  // The commit body as it is sent: {"items": each line's commit form in order, "supplier_id" (an
  // existing supplier) or else "supplier" (the scanned one, to be created), "reference_code",
  // "notes" (trimmed, only when not blank)}.
  static Json commitBody(const std::vector<ScannedDocumentLine>& lines,
                         const std::optional<ScannedSupplier>& scannedSupplier, const QString& notes,
                         const QString& referenceCode, const Id& supplierId);
};

}  // namespace tavoro
