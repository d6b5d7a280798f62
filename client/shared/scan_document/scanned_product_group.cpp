/*
 * Turns the lines of a scanned document into new catalogue products: it copies the lines, groups
 * them by product name, spreads shared edits over a product, writes each group as commit JSON and
 * words the review texts. A group holds the same line objects as the flat list, so an edit to a
 * line is seen through both. Membership and the group's name are settled when grouping runs, so
 * lines must be grouped again after a product name changes.
 */
#include "shared/scan_document/scanned_product_group.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

#include "shared/models/json.h"
#include "shared/models/model_json.h"

namespace tavoro {

namespace {

QString scanTrimmed(const std::optional<QString>& value) { return value ? value->trimmed() : QString(); }

void putScanText(Json& out, const char* key, const std::optional<QString>& value) {
  const QString text = scanTrimmed(value);
  if (!text.isEmpty()) out[key] = model_json::text(text);
}

// Only exactly 1 takes the singular; 0 gives "0 products".
QString scanCount(int count, const char* one, const char* many) {
  return QString::number(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? one : many);
}

}  // namespace

ScannedLines scannedLinesForNewProducts(const ScannedDocument& document) {
  ScannedLines lines;
  lines.reserve(qsizetype(document.items.size()));
  for (const ScannedDocumentItem& item : document.items) {
    // Each line is a fresh copy, so edits in the review leave the document as it was read.
    auto line = std::make_shared<ScannedDocumentItem>(item);
    // Clearing the id makes even a line the server matched a new product; its matchedVariantId and
    // match names stay in the copy.
    line->variantId = Id();
    lines.append(std::move(line));
  }
  return lines;
}

// Two lines always make variants; a single line does so only when it names one.
bool ScannedProductGroup::hasVariants() const {
  return lines.size() >= 2 || (lines.size() == 1 && !lines.first()->variantGroupName().isEmpty());
}

// The group needs at least one line, because lead() is dereferenced; groupScannedProducts starts
// each group with one. Brand, category and description are taken from the lead line alone, so a
// brand set only on another line is not sent.
Json ScannedProductGroup::toCommitJson() const {
  Json out = Json::object();
  out["name"] = model_json::text(productName);
  const ScannedDocumentItem& first = *lead();
  putScanText(out, "brand", first.brand);
  putScanText(out, "category", first.category);
  putScanText(out, "description", first.description);
  if (hasVariants()) {
    // The product carries a single variant type, and the first line with a non-blank one supplies
    // it.
    for (const ScannedLine& line : lines) {
      const QString type = scanTrimmed(line->variantType);
      if (type.isEmpty()) continue;
      out["variant_type"] = model_json::text(type);
      break;
    }
  }
  Json variants = Json::array();
  for (const ScannedLine& line : lines) {
    Json variant = Json::object();
    putScanText(variant, "source_text", line->sourceText);
    putScanText(variant, "suggested_text", line->suggestedText);
    putScanText(variant, "name", line->variantName);
    putScanText(variant, "sku", line->sku);
    putScanText(variant, "barcode", line->barcode);
    putScanText(variant, "unit", line->unit);
    // A missing or non-finite price is sent as 0 here, whereas ScannedDocumentItem::toCommitJson
    // leaves the field out.
    const double price = line->sellingPrice && std::isfinite(*line->sellingPrice) ? *line->sellingPrice : 0.0;
    variant["selling_price"] = price;  // as read or typed, never taken to cents
    variants.push_back(std::move(variant));
  }
  out["variants"] = std::move(variants);
  return out;
}

// Groups keep the order and spelling of their first line: "Cola", "Soap", "cola" give "Cola" with
// two lines, then "Soap". Null lines and lines without any product name are skipped.
ScannedProductGroups groupScannedProducts(const ScannedLines& lines) {
  ScannedProductGroups groups;
  QHash<QString, qsizetype> byKey;
  for (const ScannedLine& line : lines) {
    if (!line) continue;
    const QString key = line->productGroupName();
    if (key.isEmpty()) continue;
    const QString mapKey = key.toLower();
    const auto found = byKey.constFind(mapKey);
    if (found != byKey.constEnd()) {
      groups[*found].lines.append(line);
      continue;
    }
    // The size before the append is the new group's index. The map holds indexes because appending
    // may move the groups in memory.
    byKey.insert(mapKey, groups.size());
    groups.append(ScannedProductGroup{key, {line}});
  }
  return groups;
}

std::optional<double> parseScanPrice(const QString& text) {
  // The pattern admits "12", "12.", ".5" and "1e3", and refuses words such as "inf" or "nan" and
  // currency signs.
  static const QRegularExpression numeral(
      QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
  QString cleaned = text.trimmed();
  // Commas count as grouping marks, wherever they stand: "1,250.50" becomes 1250.5.
  cleaned.remove(QLatin1Char(','));
  if (cleaned.isEmpty() || !numeral.match(cleaned).hasMatch()) return std::nullopt;
  bool ok = false;
  const double value = QLocale::c().toDouble(cleaned, &ok);
  // "1e999" fits the pattern but exceeds a double, so it gives none.
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// An absent value leaves the field alone, while a present but blank one overwrites it. The given
// line is written even when it is not in the list or has no product name.
void applyToScannedProduct(const ScannedLines& lines, const ScannedLine& line, const std::optional<QString>& brand,
                           const std::optional<QString>& category, const std::optional<QString>& unit) {
  if (!line) return;
  auto write = [&](ScannedDocumentItem& target) {
    if (brand) target.brand = brand;
    if (category) target.category = category;
    if (unit) target.unit = unit;
  };
  write(*line);
  const QString key = line->productGroupName();
  if (key.isEmpty()) return;  // a line without a product belongs to no product
  for (const ScannedLine& other : lines) {
    // Case is ignored here as it is in groupScannedProducts, so "cola" and "Cola" are edited
    // together.
    if (other && other != line && other->productGroupName().compare(key, Qt::CaseInsensitive) == 0) write(*other);
  }
}

int scannedLinesWithoutPrice(const ScannedLines& lines) {
  int count = 0;
  for (const ScannedLine& line : lines) {
    // The negated comparison also counts NaN as no price, along with zero and negative values.
    if (!line->sellingPrice || !(*line->sellingPrice > 0)) ++count;
  }
  return count;
}

QString scanReviewSummaryText(int products, int lines) {
  return scanCount(products, "product", "products") + QStringLiteral(" · ") + scanCount(lines, "variant", "variants");
}

std::optional<QString> scanReviewNoPriceText(int rows) {
  if (rows <= 0) return std::nullopt;
  return QString::number(rows) + QLatin1String(rows == 1 ? " row has" : " rows have") + QStringLiteral(" no price yet");
}

QString scanReviewLinesReadText(int lines) { return scanCount(lines, "line", "lines") + QStringLiteral(" read"); }

QString scanReviewConfirmTitle(int products) {
  return QStringLiteral("Add ") + QString::number(products) + QStringLiteral(" new ") +
         QLatin1String(products == 1 ? "product" : "products") + QLatin1Char('?');
}

QString scanReviewConfirmMessage(int products, int lines) {
  const QString noStock =
      QStringLiteral(" No stock is received — a scanned page says what a product is, not how many you have.");
  // Each group has at least one line, so equal counts mean one variant per product and the number
  // can be left out.
  if (lines == products) return QStringLiteral("They will be created in your catalog.") + noStock;
  return QStringLiteral("They will be created in your catalog with ") + QString::number(lines) +
         QStringLiteral(" variants between them.") + noStock;
}

// Only named lines are counted: "S", "M" and a blank one give "2 variants · S, M".
QString scanVariantSummaryText(const ScannedProductGroup& group) {
  QStringList names;
  for (const ScannedLine& line : group.lines) {
    const QString name = line->variantGroupName();
    if (!name.isEmpty()) names << name;
  }
  if (names.isEmpty()) return QString();
  return scanCount(int(names.size()), "variant", "variants") + QStringLiteral(" · ") + names.join(QStringLiteral(", "));
}

}  // namespace tavoro
