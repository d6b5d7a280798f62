/*
 * Decides what the counter's catalogue asks the server for and how the answer becomes tiles. The
 * view settles on one effective source from settings, chosen source and modules, and the hints,
 * filters and stock checks follow it. Filters go into counterCatalogBody, and the products that
 * come back go through counterCatalogEntries, which splits them into product or variant tiles.
 * Every stock decision, for a tile, a product or a direct add, comes down to
 * counterVariantIsInStock.
 */
#include "screens/counter/counter_catalog_rules.h"

#include <algorithm>
#include <cmath>

#include "shared/helpers/package_module_helper.h"
#include "shared/helpers/product_naming_helper.h"

namespace tavoro {

namespace {

constexpr int kCounterCatalogPageSize = 20;
constexpr int kCounterMaxVariantTiles = 6;

QString counterTrimmedName(const std::optional<QString>& name) {
  return name ? name->trimmed() : QString();
}

}  // namespace

CounterModules CounterModules::ofStore() {
  return {PackageModuleHelper::hasStoreModule(QStringLiteral("products")),
          PackageModuleHelper::hasStoreModule(QStringLiteral("services")),
          PackageModuleHelper::hasStoreModule(QStringLiteral("membership_plans"))};
}

QList<CounterSourceTab> CounterCatalogView::sourceTabs() const {
  QList<CounterSourceTab> tabs;
  if (_modules.products) tabs.append({QStringLiteral("Products"), CounterSource::products});
  if (_modules.services) tabs.append({QStringLiteral("Services"), CounterSource::services});
  if (_modules.plans) tabs.append({QStringLiteral("Plans"), CounterSource::plans});
  return tabs;
}

// With the source filter on, the chosen source is returned without a look at the modules.
// Otherwise the first module the store has wins, in the order products, services, plans, so a
// store with services and plans searches services. With no module at all it is products.
CounterSource CounterCatalogView::effectiveSource() const {
  if (usesSourceFilter()) return _source;
  if (_modules.products) return CounterSource::products;
  if (_modules.services) return CounterSource::services;
  if (_modules.plans) return CounterSource::plans;
  return CounterSource::products;
}

QString CounterCatalogView::searchHint() const {
  switch (effectiveSource()) {
    case CounterSource::services: return QStringLiteral("Search services...");
    case CounterSource::plans: return QStringLiteral("Search plans...");
    case CounterSource::products: break;
  }
  return QStringLiteral("Search products...");
}

QString CounterCatalogView::emptyResultsMessage() const {
  switch (effectiveSource()) {
    case CounterSource::services: return QStringLiteral("No services found");
    case CounterSource::plans: return QStringLiteral("No plans found");
    case CounterSource::products: break;
  }
  return QStringLiteral("No products found");
}

Json CounterCatalogView::productFilters(const Id& categoryId, const Id& brandId,
                                        const std::optional<QString>& letter) const {
  Json filters = Json::object();
  const CounterSource source = effectiveSource();
  // Tests the effective source, not isServicesSource, so a store that has only services still
  // sends its classification when the source filter is off. Products are narrowed to "For Sale"
  // only while that filter is on.
  if (source == CounterSource::services) {
    filters["classification"] = "Service";
  } else if (usesSourceFilter() && source == CounterSource::products) {
    filters["classification"] = "For Sale";
  }
  if (showCategoryChips() || showBottomCategoryChips()) {
    if (const auto id = counterFilterId(categoryId)) filters["category_id"] = *id;
  }
  if (showBrandBottom() && !isServicesSource()) {
    if (const auto id = counterFilterId(brandId)) filters["brand_id"] = *id;
  }
  if (const auto start = counterNameStartsWith(letter)) filters["name_starts_with"] = start->toStdString();
  return filters;
}

// Services and the show-zero-stocks setting switch the stock check off; entryIsOutOfStock applies
// the same two exemptions to a variant tile.
bool CounterCatalogView::productIsOutOfStock(const Product& product) const {
  if (effectiveSource() == CounterSource::services || _settings.showZeroStocksInCounter) return false;
  return counterProductIsOutOfStock(product);
}

bool CounterCatalogView::entryIsOutOfStock(const CounterCatalogEntry& entry) const {
  const Variant* variant = entry.variant();
  if (!variant) return productIsOutOfStock(entry.product());
  return effectiveSource() != CounterSource::services && !_settings.showZeroStocksInCounter &&
         !counterVariantIsInStock(*variant);
}

// The prefix keeps a product and a variant with the same id from sharing a key.
QString CounterCatalogEntry::tileKey() const {
  if (const Variant* v = variant()) return QStringLiteral("variant-") + v->id.toText();
  return QStringLiteral("product-") + product().id.toText();
}

std::optional<QString> counterNameStartsWith(const std::optional<QString>& letter) {
  if (!letter) return std::nullopt;
  const QString value = letter->trimmed().toUpper();
  if (value.isEmpty()) return std::nullopt;
  return value;
}

// The integer 42 and the text " 42 " both give 42, 7.9 gives 7, and a null id gives none, so the
// caller leaves the filter out.
std::optional<Json> counterFilterId(const Id& id) {
  const Json value = id.toJson();
  if (value.is_number_integer()) return value;
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // Must come before the cast: converting a NaN or an infinity to an integer is undefined.
    if (!std::isfinite(number)) return std::nullopt;
    return Json(qint64(std::trunc(number)));
  }
  if (value.is_string()) {
    bool ok = false;
    const qint64 number = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
    if (ok) return Json(number);
    return value;  // a text id (a UUID) filters as the server gave it
  }
  return std::nullopt;
}

Json counterCatalogBody(const QString& keyword, qint64 page, const Json& filters) {
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = page;
  body["limit"] = kCounterCatalogPageSize;
  body["sort_by"] = "name";
  body["order_by"] = "ASC";
  if (filters.is_object() && !filters.empty()) body["filters"] = filters;
  return body;
}

Json counterPlanFilters(const std::optional<QString>& letter) {
  Json filters = Json::object();
  if (const auto start = counterNameStartsWith(letter)) filters["name_starts_with"] = start->toStdString();
  return filters;
}

bool counterVariantIsInStock(const Variant& variant) {
  // Made-to-order items, and below them variants with no recorded quantity, count as in stock. The
  // product pointer may be null, so it is tested first.
  if (variant.product && variant.product->isMadeToOrder) return true;
  if (!variant.totalQuantity) return true;
  // Reservations come off the quantity and the result stops at zero: 5 with 5 reserved is out of
  // stock, 5 with 3 reserved leaves 2.
  const double available =
      std::max(0.0, *variant.totalQuantity - variant.totalReservedQuantity.value_or(0.0));
  return available > 0;
}

bool counterProductIsOutOfStock(const Product& product) {
  // The empty case needs its own return, since none_of over no variants is true and would mark the
  // product out of stock.
  if (product.isMadeToOrder || product.variants.empty()) return false;
  return std::none_of(product.variants.begin(), product.variants.end(), counterVariantIsInStock);
}

std::vector<Variant> counterSelectableVariants(const Product& product, bool allowZeroStock) {
  if (allowZeroStock) return product.variants;
  std::vector<Variant> out;
  for (const Variant& v : product.variants)
    if (counterVariantIsInStock(v)) out.push_back(v);
  return out;
}

// Returns a variant only when there is nothing to choose: of three variants with two sold out, the
// third is returned. With allowZeroStock the same product gives none, as all three are selectable.
std::optional<Variant> counterVariantForDirectAdd(const Product& product, bool allowZeroStock) {
  if (product.variants.empty()) return std::nullopt;
  const std::vector<Variant> selectable = counterSelectableVariants(product, allowZeroStock);
  if (!selectable.empty() && (product.variants.size() == 1 || selectable.size() == 1)) return selectable.front();
  return std::nullopt;
}

QList<CounterCatalogEntry> counterCatalogEntries(const QList<Product>& products, const QString& keyword) {
  const QStringList tokens = searchQueryTokens(keyword);
  QList<CounterCatalogEntry> entries;
  entries.reserve(products.size());
  for (qsizetype p = 0; p < products.size(); ++p) {
    const Product& product = products.at(p);
    if (product.variants.size() == 1) {
      // Each entry holds the list itself, whose data Qt shares until one side changes it, so the
      // indexes keep pointing at the same products.
      entries.append({products, p, 0});
      continue;
    }
    if (!tokens.isEmpty()) {
      const std::vector<int> matches = matchingVariantIndexes(product, tokens);
      // With no match or more than six, control falls through to the single product tile, so the
      // product still shows; three matches give three tiles.
      if (!matches.empty() && matches.size() <= size_t(kCounterMaxVariantTiles)) {
        for (const int v : matches) entries.append({products, p, v});
        continue;
      }
    }
    entries.append({products, p, -1});
  }
  return entries;
}

// "Shirt" with variant "Red" gives "Shirt (Red)"; with variant "SHIRT" it gives "Shirt", as the
// comparison ignores case.
QString counterEntryTitle(const CounterCatalogEntry& entry) {
  const QString name = counterTrimmedName(entry.product().name);
  const Variant* variant = entry.variant();
  const QString variantName = variant ? counterTrimmedName(variant->name) : QString();
  if (variantName.isEmpty()) return name;
  if (name.isEmpty()) return variantName;
  if (variantName.compare(name, Qt::CaseInsensitive) == 0) return name;
  return name + QStringLiteral(" (") + variantName + QStringLiteral(")");
}

int counterMidPanelWidth(int viewWidth) {
  // A view of 1000 gives 380, one of 800 computes 304 and is raised to 320, and one of 1300
  // computes 494 and is cut to 460.
  return std::clamp(int(std::lround(viewWidth * 0.38)), 320, 460);
}

// At a maximum of 1000 this turns true from position 800. A grid whose maximum is 200 or less
// reports true even at the top.
bool counterReachedLoadMore(double position, double maximum) {
  return position >= maximum - kCounterLoadMoreDistance;
}

}  // namespace tavoro
