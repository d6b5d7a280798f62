// The counter's catalogue rules that need no controller: the source tabs and the switches the
// store's counter settings and modules give, the catalogue and plan request bodies, the stock
// rule, the variant a tap adds, the tiles of the grid and their titles, and two layout figures.
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/product_models.h"
#include "shared/models/store_settings_models.h"

namespace tavoro {

struct CounterCatalogEntry;

enum class CounterSource { products, services, plans };

struct CounterSourceTab {
  QString label;
  CounterSource value = CounterSource::products;
  bool operator==(const CounterSourceTab&) const = default;
};

// Which of the three catalogue modules the store has.
struct CounterModules {
  bool products = true;
  bool services = true;
  bool plans = true;  // "membership_plans"
  // The signed-in store's, by the module rule of the sign-in state.
  static CounterModules ofStore();
};

// The switches the settings, the chosen source and the modules give; computed on each read.
class CounterCatalogView {
 public:
  CounterCatalogView(const CounterSettings& settings, CounterSource source, CounterModules modules)
      : _settings(settings), _source(source), _modules(modules) {}

  bool showClassificationTop() const { return _settings.topAppBar == CounterTopAppBar::classification; }
  bool showCategoryTop() const { return _settings.topAppBar == CounterTopAppBar::category; }
  bool showCategoryBottom() const { return _settings.bottomAppBar == CounterBottomAppBar::categories; }
  bool showBrandBottom() const { return _settings.bottomAppBar == CounterBottomAppBar::brands; }
  // The source tabs decide what is searched (classification bar, or the source buttons).
  bool usesSourceFilter() const { return showClassificationTop() || _settings.showClassificationAndCategories; }
  // ("Products", "Services", "Plans"), each only with its module.
  QList<CounterSourceTab> sourceTabs() const;
  CounterSource effectiveSource() const;
  bool isPlansSource() const { return usesSourceFilter() && _source == CounterSource::plans; }
  bool isServicesSource() const { return usesSourceFilter() && _source == CounterSource::services; }
  bool showClassificationChips() const { return showClassificationTop() && !sourceTabs().isEmpty(); }
  bool showSourceButtonGroup() const {
    return _settings.showClassificationAndCategories && sourceTabs().size() >= 2;
  }
  bool showCategoryChips() const { return showCategoryTop() && !isPlansSource(); }
  bool showBottomCategoryChips() const { return showCategoryBottom() && !isPlansSource() && !isServicesSource(); }
  bool showBrandChips() const { return showBrandBottom() && !isPlansSource() && !isServicesSource(); }
  bool showBottomFilterChips() const { return showBrandChips() || showBottomCategoryChips(); }
  bool showProductQuantityInfo() const { return effectiveSource() == CounterSource::products; }
  bool allowZeroStockVariants() const {
    return effectiveSource() == CounterSource::services || _settings.showZeroStocksInCounter;
  }
  QString searchHint() const;
  QString emptyResultsMessage() const;

  // The product search's filters: classification, category, brand and letter, each only when it
  // applies (an empty object when none does).
  Json productFilters(const Id& categoryId, const Id& brandId, const std::optional<QString>& letter) const;

  bool productIsOutOfStock(const Product& product) const;
  bool entryIsOutOfStock(const CounterCatalogEntry& entry) const;

 private:
  CounterSettings _settings;
  CounterSource _source;
  CounterModules _modules;
};

// One tile of the catalogue grid: a product and, optionally, one of its variants (none: the tile
// stands for the whole product). It shares the loaded list it points into, so it stays valid
// after the list changes.
struct CounterCatalogEntry {
  QList<Product> list;
  qsizetype productIndex = 0;
  int variantIndex = -1;

  const Product& product() const { return list.at(productIndex); }
  const Variant* variant() const {
    return variantIndex < 0 ? nullptr : &list.at(productIndex).variants[size_t(variantIndex)];
  }
  // "variant-<id>", else "product-<id>": the key of the tile's image.
  QString tileKey() const;
};

// The letter filter: trimmed and upper-cased; none when none or blank.
std::optional<QString> counterNameStartsWith(const std::optional<QString>& letter);
// A chip id as a filter value: none stays none, an integer (or an integer text) is the integer,
// another number is truncated, any other id is sent as given.
std::optional<Json> counterFilterId(const Id& id);
// {keyword, page, limit 20, sort_by "name", order_by "ASC"} and "filters" only when not empty.
Json counterCatalogBody(const QString& keyword, qint64 page, const Json& filters);
// The plan search's filters: only the letter.
Json counterPlanFilters(const std::optional<QString>& letter);

bool counterVariantIsInStock(const Variant& variant);
bool counterProductIsOutOfStock(const Product& product);
std::vector<Variant> counterSelectableVariants(const Product& product, bool allowZeroStock);
std::optional<Variant> counterVariantForDirectAdd(const Product& product, bool allowZeroStock);

// The grid's tiles: a product with one variant gives that variant's tile; one whose variants
// match the keyword 1 to 6 times gives one tile per match, in variant order; any other one tile.
QList<CounterCatalogEntry> counterCatalogEntries(const QList<Product>& products, const QString& keyword);
// "Name (Variant)", or the one of them that is set, or the name when they are equal.
QString counterEntryTitle(const CounterCatalogEntry& entry);

// The side panel: 38 % of the view's width, within 320 to 460 px.
int counterMidPanelWidth(int viewWidth);
inline constexpr int kCounterLoadMoreDistance = 200;
// The grid has scrolled to within 200 px of its end.
bool counterReachedLoadMore(double position, double maximum);

}  // namespace tavoro
