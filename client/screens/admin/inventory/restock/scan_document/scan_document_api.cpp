/*
 * Composes the commit request of a reviewed document: commit() has commitBody() turn lines,
 * supplier and texts into one Json, then hands it to the shared document scan requests under this
 * module's path.
 */
#include "screens/admin/inventory/restock/scan_document/scan_document_api.h"

namespace tavoro {

Json ScanDocumentApi::commitBody(const std::vector<ScannedDocumentLine>& lines,
                                 const std::optional<ScannedSupplier>& scannedSupplier, const QString& notes,
                                 const QString& referenceCode, const Id& supplierId) {
  Json items = Json::array();
  for (const ScannedDocumentLine& line : lines)
    if (line) items.push_back(line->toCommitJson());
  Json body = Json::object();
  body["items"] = std::move(items);
  // An existing supplier wins over the scanned one; with neither, no supplier key is sent.
  if (!supplierId.isNone()) {
    body["supplier_id"] = supplierId.toJson();
  } else if (scannedSupplier) {
    body["supplier"] = scannedSupplier->toCommitJson();
  }
  DocumentScanRequests::putText(body, "reference_code", referenceCode);
  DocumentScanRequests::putText(body, "notes", notes);
  return body;
}

QCoro::Task<bool> ScanDocumentApi::commit(QPointer<QObject> context, std::vector<ScannedDocumentLine> lines,
                                          std::optional<ScannedSupplier> scannedSupplier, QString notes,
                                          QString referenceCode, Id supplierId) {
  return DocumentScanRequests::commit(modulePath(), std::move(context),
                                      commitBody(lines, scannedSupplier, notes, referenceCode, supplierId));
}

}  // namespace tavoro
