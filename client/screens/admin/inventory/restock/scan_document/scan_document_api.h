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

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"
#include "screens/admin/products/scan_document/scan_request_result.h"
#include "shared/scan_document/scanned_document.h"

namespace tavoro {

class ScanDocumentApi {
 public:
  // POST ".../scan" {"image_base64", "mime_type", "prompt" (trimmed, only when not blank)} with the
  // upload time-out; error toast only. Never throws: a failed request, a time-out and a 401 give
  // `rejected`. Without a store: "No store selected", rejected.
  static QCoro::Task<ScanRequestResult> requestScan(QPointer<QObject> context, QString imageBase64, QString mimeType,
                                                    QString prompt);
  // The document of a socket result payload: its "result" object decoded, or none.
  static std::optional<ScannedDocument> documentFrom(const Json& payload);
  // POST ".../lookup" {"name" (always, even empty), "sku", "barcode", "unit" (only when not
  // blank), "cost_price" (whenever given, 0 too)}; silent, every failure and a missing store give
  // none.
  static QCoro::Task<std::optional<ScannedItemSuggestion>> lookup(QPointer<QObject> context,
                                                                  std::optional<QString> barcode,
                                                                  std::optional<double> costPrice, QString name,
                                                                  std::optional<QString> sku,
                                                                  std::optional<QString> unit);
  // POST ".../commit" (`commitBody`); the server's error and success messages both show. True when
  // accepted; false after a 401, and without a store ("No store selected", nothing sent); any other
  // failure throws the REST client's `ApiException`.
  static QCoro::Task<bool> commit(QPointer<QObject> context, std::vector<ScannedDocumentLine> lines,
                                  std::optional<ScannedSupplier> scannedSupplier, QString notes,
                                  QString referenceCode, Id supplierId);

  // The commit body as it is sent (the other bodies are `DocumentScanRequests`'): {"items": each
  // line's commit form in order, "supplier_id" (an existing supplier) or else
  // "supplier" (the scanned one, to be created), "reference_code", "notes" (trimmed, only when not
  // blank)}.
  static Json commitBody(const std::vector<ScannedDocumentLine>& lines,
                         const std::optional<ScannedSupplier>& scannedSupplier, const QString& notes,
                         const QString& referenceCode, const Id& supplierId);
};

}  // namespace tavoro
