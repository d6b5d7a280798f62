#pragma once
// The requests every photographed-document import shares, under one module path of the selected
// store ("/admin/" + store id + module path + "/scan", "/lookup", "/commit"): the upload that
// answers with a request id at once (the reading arrives later on the socket), the decoding of
// that reading, the silent lookup of one line and the commit of a body the import builds.
//
// Without a selected store nothing is sent: the upload is rejected and the commit refused after
// "No store selected"; a lookup gives none.
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/json.h"
#include "screens/admin/document_scan/scan_request_result.h"
#include "shared/scan_document/scanned_document.h"

namespace tavoro {

class DocumentScanRequests {
 public:
  static inline const QString noStoreMessage = QStringLiteral("No store selected");

  // POST ".../scan" with the upload time-out (`timings().scanUploadTimeout`); error toast only.
  // Never throws: a failed request, a time-out and a 401 give `rejected`.
  static QCoro::Task<ScanRequestResult> requestScan(QString modulePath, QPointer<QObject> context,
                                                    QString imageBase64, QString mimeType, QString prompt);
  // The document of a socket result payload: its "result" object decoded; none when that is no
  // object or does not decode.
  static std::optional<ScannedDocument> documentFrom(const Json& payload);
  // POST ".../lookup" with the body given; no toast, every failure gives none. The answer's
  // "suggestion" object, decoded.
  static QCoro::Task<std::optional<ScannedItemSuggestion>> lookup(QString modulePath, QPointer<QObject> context,
                                                                  Json body);
  // POST ".../commit" with the body given; the server's error and success messages both show.
  // True when accepted (its answer is not read); false after a 401 and without a store. It records:
  // sent without an answer back it throws `OutcomeUnknown` ("may have been recorded" shown); any
  // other failure throws the REST client's `ApiException`.
  static QCoro::Task<bool> commit(QString modulePath, QPointer<QObject> context, Json body);

  // {"image_base64", "mime_type", "prompt" (trimmed, only when not blank)}.
  static Json scanBody(const QString& imageBase64, const QString& mimeType, const QString& prompt);
  // {"name" (trimmed, always), "sku", "barcode", "unit" (trimmed, only when not blank),
  // "cost_price" (whenever given, 0 too)}.
  static Json lookupBody(const std::optional<QString>& barcode, const std::optional<double>& costPrice,
                         const QString& name, const std::optional<QString>& sku, const std::optional<QString>& unit);
  // Writes the trimmed text under the key when it is not blank.
  static void putText(Json& body, const char* key, const std::optional<QString>& value);
};

// An import's API: the upload, the decoding and the lookup under `Road::modulePath()`; the road
// adds its commit.
template <typename Road>
class DocumentScanApi {
 public:
  // POST ".../scan" {"image_base64", "mime_type", "prompt" (trimmed, only when not blank)} with the
  // upload time-out; error toast only. Never throws: a failed request, a time-out and a 401 give
  // `rejected`. Without a store: "No store selected", rejected.
  static QCoro::Task<ScanRequestResult> requestScan(QPointer<QObject> context, QString imageBase64, QString mimeType,
                                                    QString prompt) {
    return DocumentScanRequests::requestScan(Road::modulePath(), std::move(context), std::move(imageBase64),
                                             std::move(mimeType), std::move(prompt));
  }
  // The document of a socket result payload: its "result" object decoded, or none.
  static std::optional<ScannedDocument> documentFrom(const Json& payload) {
    return DocumentScanRequests::documentFrom(payload);
  }
  // POST ".../lookup" {"name" (trimmed, always, even empty), "sku", "barcode", "unit" (trimmed,
  // only when not blank), "cost_price" (whenever given, 0 too)}; silent: no toast, every failure
  // and a missing store (nothing sent) give none.
  static QCoro::Task<std::optional<ScannedItemSuggestion>> lookup(QPointer<QObject> context,
                                                                  std::optional<QString> barcode,
                                                                  std::optional<double> costPrice, QString name,
                                                                  std::optional<QString> sku,
                                                                  std::optional<QString> unit) {
    return DocumentScanRequests::lookup(Road::modulePath(), std::move(context),
                                        DocumentScanRequests::lookupBody(barcode, costPrice, name, sku, unit));
  }
};

}  // namespace tavoro
