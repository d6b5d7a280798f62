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

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/json_fwd.h"
#include "screens/admin/products/scan_document/scan_request_result.h"
#include "shared/scan_document/scanned_product_group.h"

namespace tavoro {

class ProductScanApi {
 public:
  // POST ".../scan" {"image_base64", "mime_type", "prompt" (trimmed, only when not blank)} with the
  // upload time-out (`timings().scanUploadTimeout`); error toast only. Never throws: a failed
  // request, a time-out and a 401 give `rejected`. Without a store: "No store selected", rejected.
  static QCoro::Task<ScanRequestResult> requestScan(QPointer<QObject> context, QString imageBase64, QString mimeType,
                                                    QString prompt);
  // The document of a socket result payload: its "result" object decoded; none when that is no
  // object or does not decode.
  static std::optional<ScannedDocument> documentFrom(const Json& payload);
  // POST ".../lookup" {"name" (trimmed), "sku", "barcode", "unit" (trimmed, only when not blank),
  // "cost_price" (only when given)}; silent: no toast, every failure gives none, and so does a
  // missing store (nothing sent). The answer's "suggestion" object, decoded.
  static QCoro::Task<std::optional<ScannedItemSuggestion>> lookup(QPointer<QObject> context,
                                                                  std::optional<QString> barcode,
                                                                  std::optional<double> costPrice, QString name,
                                                                  std::optional<QString> sku,
                                                                  std::optional<QString> unit);
  // POST ".../commit" {"products": each group's commit form, "reference_code", "notes" (each
  // trimmed, only when not blank)}; the server's error and success messages both show. True when
  // accepted; false after a 401, and without a store ("No store selected", nothing sent); any other
  // failure throws the REST client's `ApiException`.
  static QCoro::Task<bool> commit(QPointer<QObject> context, ScannedProductGroups groups, QString notes,
                                  QString referenceCode);

  // The commit body as it is sent (the other bodies are `DocumentScanRequests`').
  static Json commitBody(const ScannedProductGroups& groups, const QString& notes, const QString& referenceCode);
};

}  // namespace tavoro
