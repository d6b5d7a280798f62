#pragma once
// The server's reading of a photographed document (supplier invoice, delivery note, receipt):
// its lines, supplier and customer, the texts the review screens show and the commit form of a
// line and of the supplier.
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"

namespace tavoro {

struct ScannedSupplier {
  QString name;  // empty when the document shows none
  std::optional<QString> address;
  std::optional<QString> email;
  std::optional<QString> phone;
  Id supplierId;  // an existing supplier the server recognised

  static ScannedSupplier fromJson(const Json& json);
  // "name" always; "address", "email", "phone" only when not blank; all trimmed.
  Json toCommitJson() const;
  // Address, phone and email that are not blank, joined by " · ".
  QString contactSummary() const;
};

struct ScannedCustomer {
  QString name;
  std::optional<QString> phone;
  std::optional<QString> email;

  static ScannedCustomer fromJson(const Json& json);
};

// The reader's proposal for a line that matches nothing in the catalogue.
struct ScannedItemSuggestion {
  std::optional<QString> brand;
  std::optional<QString> category;
  std::optional<QString> description;
  std::optional<QString> unit;
  std::optional<QString> source;
  std::optional<double> sellingPrice;

  static ScannedItemSuggestion fromJson(const Json& json);
};

// One line of the document. The review screens edit the match and unit fields in place.
struct ScannedDocumentItem {
  QString name;
  double quantity = 1;
  std::optional<QString> sku;
  std::optional<QString> barcode;
  std::optional<QString> unit;
  std::optional<double> costPrice;
  std::optional<double> sellingPrice;
  std::optional<QString> brand;
  std::optional<QString> category;
  std::optional<QString> description;
  Id variantId;         // none: the line becomes a new product
  Id matchedVariantId;  // kept while the line is switched to a new product
  std::optional<QString> matchedVariantName;
  std::optional<QString> productName;
  std::optional<QString> variantName;
  std::optional<QString> variantType;
  std::optional<QString> matchedProductName;
  std::optional<QString> variantUnit;
  Id unitId;  // the receiving unit the user chose
  std::optional<QString> chosenUnitLabel;
  std::optional<QString> variantSku;
  std::optional<QString> matchedBy;
  std::optional<ScannedItemSuggestion> suggestion;
  QString sourceText;                    // as read, never edited
  std::optional<QString> suggestedText;  // only for a line the server did not match

  static ScannedDocumentItem fromJson(const Json& json);

  QString displayName() const;
  QString matchedLabel() const;
  QString productGroupName() const;
  QString variantGroupName() const;
  QString unitLabel() const;
  // The line as the restock commit sends it: "quantity", "source_text", "suggested_text",
  // "variant_id" and "unit_id" (matched lines only), "cost_price" (as it is, when at least half a cent); a new
  // product adds "is_new", "name", "sku", "unit", "barcode", "selling_price", "category",
  // "brand", "description" (texts trimmed, only when not blank).
  Json toCommitJson() const;
};

// A line as the restock review and its editors share it: one object, told apart by identity.
using ScannedDocumentLine = std::shared_ptr<ScannedDocumentItem>;

struct ScannedDocument {
  std::vector<ScannedDocumentItem> items;  // lines without a name are dropped
  std::optional<ScannedSupplier> supplier;
  std::optional<ScannedCustomer> customer;
  std::optional<QString> referenceCode;
  std::optional<QString> documentDate;  // as printed, not parsed
  QStringList warnings;

  static ScannedDocument fromJson(const Json& json);
};

// At most four catalogue search words from a scanned line's text (units, amounts, counts and
// single letters left out).
QStringList scannedLineSearchWords(const QString& text);
// The first N words joined by a space, for N from the number of words down to 1.
QStringList scannedLineSearchQueries(const QString& text);

}  // namespace tavoro
