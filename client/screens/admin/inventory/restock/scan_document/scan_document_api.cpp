#include "screens/admin/inventory/restock/scan_document/scan_document_api.h"

#include "screens/admin/products/scan_document/document_scan_requests.h"
#include "shared/models/json.h"

namespace tavoro {

namespace {

const QString kRestockDocumentsModule = QStringLiteral("/inventory/restock-documents");

}  // namespace

Json ScanDocumentApi::commitBody(const std::vector<ScannedDocumentLine>& lines,
                                 const std::optional<ScannedSupplier>& scannedSupplier, const QString& notes,
                                 const QString& referenceCode, const Id& supplierId) {
  Json items = Json::array();
  for (const ScannedDocumentLine& line : lines)
    if (line) items.push_back(line->toCommitJson());
  Json body = Json::object();
  body["items"] = std::move(items);
  if (!supplierId.isNone()) {
    body["supplier_id"] = supplierId.toJson();
  } else if (scannedSupplier) {
    body["supplier"] = scannedSupplier->toCommitJson();
  }
  DocumentScanRequests::putText(body, "reference_code", referenceCode);
  DocumentScanRequests::putText(body, "notes", notes);
  return body;
}

QCoro::Task<ScanRequestResult> ScanDocumentApi::requestScan(QPointer<QObject> context, QString imageBase64,
                                                            QString mimeType, QString prompt) {
  return DocumentScanRequests::requestScan(kRestockDocumentsModule, std::move(context), std::move(imageBase64),
                                           std::move(mimeType), std::move(prompt));
}

std::optional<ScannedDocument> ScanDocumentApi::documentFrom(const Json& payload) {
  return DocumentScanRequests::documentFrom(payload);
}

QCoro::Task<std::optional<ScannedItemSuggestion>> ScanDocumentApi::lookup(QPointer<QObject> context,
                                                                          std::optional<QString> barcode,
                                                                          std::optional<double> costPrice,
                                                                          QString name, std::optional<QString> sku,
                                                                          std::optional<QString> unit) {
  return DocumentScanRequests::lookup(kRestockDocumentsModule, std::move(context),
                                      DocumentScanRequests::lookupBody(barcode, costPrice, name, sku, unit));
}

QCoro::Task<bool> ScanDocumentApi::commit(QPointer<QObject> context, std::vector<ScannedDocumentLine> lines,
                                          std::optional<ScannedSupplier> scannedSupplier, QString notes,
                                          QString referenceCode, Id supplierId) {
  return DocumentScanRequests::commit(kRestockDocumentsModule, std::move(context),
                                      commitBody(lines, scannedSupplier, notes, referenceCode, supplierId));
}

}  // namespace tavoro
