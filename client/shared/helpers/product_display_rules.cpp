#include "shared/helpers/product_display_rules.h"

#include "shared/helpers/products_list_rules.h"
#include "shared/helpers/role_helper.h"
#include "shared/models/product_models.h"

#include <algorithm>

namespace tavoro {

bool productsCanManage(const std::optional<QString>& roleName) {
  const QString role = roleName.value_or(QString());
  return RoleHelper::isAdmin(role) || RoleHelper::isManager(role);
}

bool productIsDraft(const Product& product) {
  if (product.status.trimmed().isEmpty()) return true;
  return ProductStatus::fromLabel(product.status) == ProductStatus::draft;
}

ProductStatus productCurrentStatus(const Product& product) {
  if (product.status.trimmed().isEmpty()) return ProductStatus::draft;
  return ProductStatus::fromLabel(product.status);
}

QList<ProductStatus> productStatusesInOrder() {
  QList<ProductStatus> statuses;
  for (const auto& word : ProductStatus::words()) statuses << ProductStatus(word.value);
  return statuses;
}

QList<ProductRowActionSpec> productRowActionSpecs(const Product& product, bool canManage) {
  using Kind = ProductRowActionSpec::Kind;
  QList<ProductRowActionSpec> specs;
  if (productIsDraft(product)) {
    specs << ProductRowActionSpec{Kind::continueDraft, QStringLiteral("Continue"), true, std::nullopt};
  } else {
    specs << ProductRowActionSpec{Kind::viewDetails, QStringLiteral("View Details"), true, std::nullopt};
  }
  if (!canManage) return specs;
  specs << ProductRowActionSpec{Kind::duplicate, QStringLiteral("Duplicate"), true, std::nullopt};
  const ProductStatus current = productCurrentStatus(product);
  for (const ProductStatus& status : productStatusesInOrder()) {
    specs << ProductRowActionSpec{Kind::setStatus, QStringLiteral("Set as ") + status.label(), !(status == current),
                                  status};
  }
  return specs;
}

QString productStatusPillLabel(const Product& product) {
  return ProductStatus::fromLabel(product.status).label();
}

StatusTone productStatusPillTone(const Product& product) {
  return ProductStatus::fromLabel(product.status).tone();
}

std::optional<QString> productCardSubtitle(const Product& product) {
  QStringList parts;
  const QString code = product.code.value_or(QString()).trimmed();
  if (!code.isEmpty()) parts << code;
  if (product.brand && product.brand->name) parts << *product.brand->name;
  if (product.category && product.category->name) parts << *product.category->name;
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" \u00b7 "));
}

QString productTableName(const Product& product) {
  const QString name = product.name.value_or(QString());
  return name.trimmed().isEmpty() ? QStringLiteral("Unnamed product") : name;
}

std::optional<QString> productTableCode(const Product& product) {
  const QString code = product.code.value_or(QString()).trimmed();
  if (code.isEmpty()) return std::nullopt;
  return code;
}

QString productLookupCellText(const std::optional<QString>& name) {
  if (!name || name->trimmed().isEmpty()) return QStringLiteral("\u2014");
  return *name;
}

QString productStatusCellWord(const Product& product) {
  return product.status.trimmed().isEmpty() ? QStringLiteral("Draft") : product.status;
}

QList<AppSortOption> productSortOptions() {
  return {
      AppSortOption{QStringLiteral("name"), QStringLiteral("Product"), QStringLiteral("A to Z"), QStringLiteral("Z to A")},
      AppSortOption{QStringLiteral("status"), QStringLiteral("Status"), QStringLiteral("A to Z"), QStringLiteral("Z to A")},
  };
}

namespace {

QStringList productDisplayTrimmedNames(const QList<std::optional<QString>>& names) {
  QStringList shown;
  for (const auto& name : names) {
    const QString trimmed = name.value_or(QString()).trimmed();
    if (!trimmed.isEmpty()) shown << trimmed;
  }
  return shown;
}

}  // namespace

QList<AppFilterField> productFilterFields(const QList<std::optional<QString>>& brandNames,
                                          const QList<std::optional<QString>>& categoryNames) {
  AppFilterField status;
  status.key = QStringLiteral("status");
  status.label = QStringLiteral("Status");
  status.options = productStatusLabels();
  status.showSearch = false;
  AppFilterField brand;
  brand.key = QStringLiteral("brand");
  brand.label = QStringLiteral("Brand");
  brand.options = productDisplayTrimmedNames(brandNames);
  AppFilterField category;
  category.key = QStringLiteral("category");
  category.label = QStringLiteral("Category");
  category.options = productDisplayTrimmedNames(categoryNames);
  return {status, brand, category};
}

std::optional<int> productOptionIndexForLabel(const QList<std::optional<QString>>& names,
                                              const std::optional<QString>& label) {
  if (!label) return std::nullopt;
  const QString wanted = label->trimmed();
  if (wanted.isEmpty()) return std::nullopt;
  for (int i = 0; i < names.size(); ++i) {
    if (names.at(i).value_or(QString()).trimmed() == wanted) return i;
  }
  return std::nullopt;
}

QStringList productCategoryTabLabels(const QList<std::optional<QString>>& names) {
  QStringList labels{QStringLiteral("All")};
  for (const auto& name : names) labels << name.value_or(QString());
  return labels;
}

int productCategoryTabIndex(std::optional<int> selectedPosition, int categoryCount) {
  if (!selectedPosition) return 0;
  return std::clamp(*selectedPosition + 1, 0, std::max(0, categoryCount));
}

}  // namespace tavoro
