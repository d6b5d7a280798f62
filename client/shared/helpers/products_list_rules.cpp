#include "shared/helpers/products_list_rules.h"

#include <QSet>

#include "shared/models/all_status.h"

namespace tavoro {

namespace {

std::optional<QString> productsSortKey(const AppSortValue& sort) {
  return sort.isActive() ? sort.key : std::nullopt;
}

}  // namespace

QStringList productStatusLabels() {
  QStringList labels;
  for (const auto& word : ProductStatus::words()) labels << ProductStatus(word.value).label();
  return labels;
}

Json productsApiFilters(const Id& categoryId, const Id& brandId, const std::optional<QString>& status) {
  Json filters = Json::object();
  if (!categoryId.isNone()) filters["category_id"] = categoryId.toJson();
  if (!brandId.isNone()) filters["brand_id"] = brandId.toJson();
  if (status) {
    filters["status"] = status->toStdString();
  } else {
    filters["exclude_status"] = "Archived";
  }
  return filters;
}

Json productsListRequestBody(const QString& keyword, qint64 page, qint64 limit,
                             const std::optional<QString>& sortBy, bool ascending,
                             const std::optional<Json>& filters) {
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = page;
  body["limit"] = limit;
  body["sort_by"] = sortBy ? sortBy->toStdString() : std::string("name");
  body["order_by"] = (!sortBy || ascending) ? "ASC" : "DESC";
  if (filters && filters->is_object() && !filters->empty()) body["filters"] = *filters;
  return body;
}

Json productSuggestionsRequestBody(const QString& query) {
  Json body = Json::object();
  body["keyword"] = query.trimmed().toStdString();
  body["page"] = 1;
  body["limit"] = 8;
  body["sort_by"] = "name";
  body["order_by"] = "ASC";
  return body;
}

QStringList productNameSuggestions(const QList<Product>& products) {
  QStringList names;
  QSet<QString> seen;
  for (const Product& product : products) {
    const QString name = product.name.value_or(QString()).trimmed();
    if (name.isEmpty() || seen.contains(name)) continue;
    seen.insert(name);
    names << name;
  }
  return names;
}

bool productSearchTermIsRecorded(const QString& keyword) {
  const QString term = keyword.trimmed();
  if (term.isEmpty()) return false;
  if (term.size() == 1) {
    const QChar upper = term.at(0).toUpper();
    if (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z')) return false;
  }
  return true;
}

bool sameProductIdText(const Product& a, const Product& b) { return a.id.toText() == b.id.toText(); }

bool productsSheetShowsClearAll(const ProductsSheetChoices& pending) {
  return !pending.brandId.isNone() || pending.status.has_value() || !pending.categoryId.isNone();
}

bool productsSheetCanApply(const ProductsSheetChoices& pending, const ProductsSheetChoices& current) {
  const std::optional<QString> pendingKey = productsSortKey(pending.sort);
  const std::optional<QString> currentKey = productsSortKey(current.sort);
  // Without a sort field the list asks "name" ascending whatever the flag says.
  const bool sortDiffers =
      pendingKey != currentKey || (pendingKey && pending.sort.ascending != current.sort.ascending);
  return sortDiffers || !(pending.brandId == current.brandId) || pending.status != current.status ||
         !(pending.categoryId == current.categoryId);
}

std::optional<QString> productsSheetStatusAfterTap(const std::optional<QString>& chosen, const QString& tapped) {
  if (chosen == tapped) return std::nullopt;
  return tapped;
}

}  // namespace tavoro
