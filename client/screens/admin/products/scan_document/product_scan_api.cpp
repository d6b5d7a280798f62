#include "screens/admin/products/scan_document/product_scan_api.h"

#include "screens/admin/products/scan_document/document_scan_requests.h"

namespace tavoro {

namespace {

const QString kProductScanModule = QStringLiteral("/products/documents");

}  // namespace

Json ProductScanApi::commitBody(const ScannedProductGroups& groups, const QString& notes,
                                const QString& referenceCode) {
  Json products = Json::array();
  for (const ScannedProductGroup& group : groups) products.push_back(group.toCommitJson());
  Json body = Json::object();
  body["products"] = std::move(products);
  DocumentScanRequests::putText(body, "reference_code", referenceCode);
  DocumentScanRequests::putText(body, "notes", notes);
  return body;
}

QCoro::Task<ScanRequestResult> ProductScanApi::requestScan(QPointer<QObject> context, QString imageBase64,
                                                           QString mimeType, QString prompt) {
  return DocumentScanRequests::requestScan(kProductScanModule, std::move(context), std::move(imageBase64),
                                           std::move(mimeType), std::move(prompt));
}

std::optional<ScannedDocument> ProductScanApi::documentFrom(const Json& payload) {
  return DocumentScanRequests::documentFrom(payload);
}

QCoro::Task<std::optional<ScannedItemSuggestion>> ProductScanApi::lookup(QPointer<QObject> context,
                                                                         std::optional<QString> barcode,
                                                                         std::optional<double> costPrice,
                                                                         QString name, std::optional<QString> sku,
                                                                         std::optional<QString> unit) {
  return DocumentScanRequests::lookup(kProductScanModule, std::move(context),
                                      DocumentScanRequests::lookupBody(barcode, costPrice, name, sku, unit));
}

QCoro::Task<bool> ProductScanApi::commit(QPointer<QObject> context, ScannedProductGroups groups, QString notes,
                                         QString referenceCode) {
  return DocumentScanRequests::commit(kProductScanModule, std::move(context), commitBody(groups, notes, referenceCode));
}

}  // namespace tavoro
