/*
 * Reads the server's JSON for a scanned document into plain structs and writes a line or a
 * supplier back in commit form. ScannedDocument::fromJson drives the reading and builds the lines,
 * supplier and customer from their nested objects; a line also fills its own gaps from its
 * suggestion. Afterwards variantId steers a line: its label, its unit and its commit form all
 * depend on whether that id is none. The match names and the source text are stored separately at
 * reading, so they outlast a change of variantId or name.
 */
#include "shared/scan_document/scanned_document.h"

#include <QHash>

#include <cmath>

#include "shared/helpers/checkout_rules.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/models/model_json.h"
#include "shared/helpers/stock_unit_helper.h"

namespace tavoro {

namespace {

QString trimmedOrEmpty(const std::optional<QString>& value) {
  return value ? value->trimmed() : QString();
}

// Writes the trimmed text under the key when it is not blank.
void putText(Json& out, const char* key, const std::optional<QString>& value) {
  const QString text = trimmedOrEmpty(value);
  if (!text.isEmpty()) out[key] = model_json::text(text);
}

}  // namespace

// ---- ScannedSupplier --------------------------------------------------------------------------

ScannedSupplier ScannedSupplier::fromJson(const Json& json) {
  RecordScope scope(json, "ScannedSupplier");
  ScannedSupplier s;
  s.name = scanText(json, "name").value_or(QString());
  s.address = scanText(json, "address");
  s.email = scanText(json, "email");
  s.phone = scanText(json, "phone");
  s.supplierId = readId(json, "supplier_id");
  return s;
}

// The name is written even when it is empty, unlike the other texts. The supplierId is not part of
// this form.
Json ScannedSupplier::toCommitJson() const {
  Json out = Json::object();
  out["name"] = model_json::text(name.trimmed());
  putText(out, "address", address);
  putText(out, "email", email);
  putText(out, "phone", phone);
  return out;
}

QString ScannedSupplier::contactSummary() const {
  QStringList parts;
  // The order of this list is the order on screen; pointers avoid copying the optionals.
  for (const auto* value : {&address, &phone, &email}) {
    const QString text = trimmedOrEmpty(*value);
    if (!text.isEmpty()) parts.append(text);
  }
  return parts.join(QStringLiteral(" · "));
}

// ---- ScannedCustomer, ScannedItemSuggestion ---------------------------------------------------

ScannedCustomer ScannedCustomer::fromJson(const Json& json) {
  RecordScope scope(json, "ScannedCustomer");
  ScannedCustomer c;
  c.name = scanText(json, "name").value_or(QString());
  c.phone = scanText(json, "phone");
  c.email = scanText(json, "email");
  return c;
}

ScannedItemSuggestion ScannedItemSuggestion::fromJson(const Json& json) {
  RecordScope scope(json, "ScannedItemSuggestion");
  ScannedItemSuggestion s;
  s.brand = scanText(json, "brand");
  s.category = scanText(json, "category");
  s.description = scanText(json, "description");
  s.unit = scanText(json, "unit");
  s.source = scanText(json, "source");
  s.sellingPrice = lenientNumberOrNone(json, "selling_price");
  return s;
}

// ---- ScannedDocumentItem ----------------------------------------------------------------------

ScannedDocumentItem ScannedDocumentItem::fromJson(const Json& json) {
  RecordScope scope(json, "ScannedDocumentItem");
  ScannedDocumentItem i;
  i.suggestion = objectIfMap<ScannedItemSuggestion>(json, "suggestion");
  // An empty proposal stands in for a missing suggestion, so the fallbacks below need no check of
  // their own.
  const ScannedItemSuggestion proposal = i.suggestion.value_or(ScannedItemSuggestion{});
  const bool matched = !isAbsent(json, "variant_id");

  i.name = scanText(json, "name").value_or(QString());
  // The figures are the reader's guesses from a photo: one it could not read is left for the review
  // to fill in, not a reason to lose the whole scan.
  i.quantity = lenientNumberOrNone(json, "quantity").value_or(1);
  i.sku = scanText(json, "sku");
  i.barcode = scanText(json, "barcode");
  i.unit = scanText(json, "unit");
  // The line's own value wins and the proposal only fills a gap: a printed "box" stays when "pcs"
  // is proposed. The same rule holds for the selling price, brand and category below.
  if (!i.unit) i.unit = proposal.unit;
  i.costPrice = lenientNumberOrNone(json, "cost_price");
  i.sellingPrice = lenientNumberOrNone(json, "selling_price");
  if (!i.sellingPrice) i.sellingPrice = proposal.sellingPrice;
  i.brand = scanText(json, "brand");
  if (!i.brand) i.brand = proposal.brand;
  i.category = scanText(json, "category");
  if (!i.category) i.category = proposal.category;
  // The description has no field of its own on the line; it comes from the suggestion alone.
  i.description = proposal.description;
  i.variantId = readId(json, "variant_id");
  i.matchedVariantId = i.variantId;
  // The variant and product names are each stored twice: the matched pair feeds matchedLabel,
  // while productName and variantName feed the grouping of new products and can change without
  // altering the match's label.
  i.matchedVariantName = scanText(json, "variant_name");
  i.productName = scanText(json, "product_name");
  i.variantName = scanText(json, "variant_name");
  i.variantType = scanText(json, "variant_type");
  i.matchedProductName = scanText(json, "product_name");
  i.variantUnit = scanText(json, "variant_unit");
  if (matched) {
    i.variantSku = scanText(json, "variant_sku");
    // On a matched line the general "sku" stands in when no "variant_sku" was sent.
    if (!i.variantSku) i.variantSku = scanText(json, "sku");
  }
  i.matchedBy = scanText(json, "matched_by");
  i.sourceText = i.name;
  if (!matched) i.suggestedText = scanText(json, "name");
  return i;
}

// Product "Cola" with variant "500 ml" gives "Cola - 500 ml"; two equal names give the name once,
// and a missing one leaves the other alone.
QString ScannedDocumentItem::matchedLabel() const {
  const QString product = trimmedOrEmpty(matchedProductName);
  const QString variant = trimmedOrEmpty(matchedVariantName);
  if (product.isEmpty()) return variant;
  if (!variant.isEmpty() && variant != product) return product + QStringLiteral(" - ") + variant;
  return product;
}

// The match's label is used for a matched line, and for an unmatched one whose scanned name is
// blank. When that label is empty too, the scanned name is returned as it stands, untrimmed.
QString ScannedDocumentItem::displayName() const {
  if (!variantId.isNone() || name.trimmed().isEmpty()) {
    const QString label = matchedLabel();
    if (!label.isEmpty()) return label;
  }
  return name;
}

// This is the key by which groupScannedProducts and applyToScannedProduct decide that lines belong
// to one product. It is empty when both names are blank, and such a line joins no group.
QString ScannedDocumentItem::productGroupName() const {
  const QString product = trimmedOrEmpty(productName);
  return product.isEmpty() ? name.trimmed() : product;
}

QString ScannedDocumentItem::variantGroupName() const { return trimmedOrEmpty(variantName); }

QString ScannedDocumentItem::unitLabel() const {
  const QString chosen = trimmedOrEmpty(chosenUnitLabel);
  if (!chosen.isEmpty()) return shortUnitLabel(chosen);
  const QString ofVariant = trimmedOrEmpty(variantUnit);
  if (!ofVariant.isEmpty()) return shortUnitLabel(ofVariant);
  // A matched line without a known unit shows none: the printed unit is the document's and need
  // not be the variant's.
  if (!variantId.isNone()) return QString();
  const QString printed = trimmedOrEmpty(unit);
  // Up to five characters are shown as printed, so "pcs" stays as it is, while the six of "pieces"
  // go through shortUnitLabel.
  return printed.size() < 6 ? printed : shortUnitLabel(printed);
}

Json ScannedDocumentItem::toCommitJson() const {
  Json out = Json::object();
  out["quantity"] = quantity;
  putText(out, "source_text", sourceText);
  putText(out, "suggested_text", suggestedText);
  // The receiving unit belongs to the matched variant: a line turned into a new product never
  // carries the unit of the variant it was matched to before.
  if (!variantId.isNone()) {
    out["variant_id"] = variantId.toJson();
    if (!unitId.isNone()) out["unit_id"] = unitId.toJson();
  }
  // A cost and a price go as read or typed (12.345 stays 12.345); one under half a cent is no price.
  if (const double cost = costPrice.value_or(0); std::isfinite(cost) && checkout_rules::roundToCents(cost) > 0)
    out["cost_price"] = cost;
  // A matched line ends here, so edits to its name, selling price or brand are not sent; the rest
  // describes a new product.
  if (!variantId.isNone()) return out;

  out["is_new"] = true;
  out["name"] = model_json::text(name.trimmed());
  putText(out, "sku", sku);
  putText(out, "unit", unit);
  putText(out, "barcode", barcode);
  // A price of 0.004 rounds to 0 and is left out, while 12.345 is written unrounded. The finite
  // test comes first because JSON has no number for NaN or infinity.
  if (const double price = sellingPrice.value_or(0); std::isfinite(price) && checkout_rules::roundToCents(price) > 0)
    out["selling_price"] = price;
  putText(out, "category", category);
  putText(out, "brand", brand);
  putText(out, "description", description);
  return out;
}

// ---- ScannedDocument --------------------------------------------------------------------------

ScannedDocument ScannedDocument::fromJson(const Json& json) {
  RecordScope scope(json, "ScannedDocument");
  ScannedDocument d;
  requireListOrAbsent(json, "items");
  // Dropping nameless lines shifts the rest: of three lines with the second unnamed, the kept ones
  // sit at 0 and 1, so an index here is not the index in the reply.
  for (ScannedDocumentItem& item : listOfObjects<ScannedDocumentItem>(json, "items"))
    if (!item.name.isEmpty()) d.items.push_back(std::move(item));
  d.supplier = objectIfMap<ScannedSupplier>(json, "supplier");
  d.customer = objectIfMap<ScannedCustomer>(json, "customer");
  d.referenceCode = scanText(json, "reference_code");
  d.documentDate = scanText(json, "document_date");
  requireListOrAbsent(json, "warnings");
  if (const Json* warnings = fieldValue(json, "warnings")) {
    for (const Json& warning : *warnings) {
      // A null warning becomes empty text and is skipped like a blank one; other values are kept
      // in their text form.
      const QString text = warning.is_null() ? QString() : textForm(warning).trimmed();
      if (!text.isEmpty()) d.warnings.append(text);
    }
  }
  return d;
}

}  // namespace tavoro
