/*
 * Decodes the counter settings and payment methods of a store from JSON. Settings start from the
 * struct's defaults and are overwritten field by field, while a payment method is built in an
 * order where the label can fall back on the code.
 */
#include "shared/models/store_settings_models.h"

#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

CounterSettings CounterSettings::fromJson(const Json& json) {
  RecordScope scope(json, "CounterSettings");
  CounterSettings s;
  // Bar words are matched exactly; anything else keeps the default.
  const auto top = anyText(json, "top_app_bar");
  // The match is case-sensitive, so "Classification" or an absent word leaves the bar on category.
  if (top == QLatin1String("classification")) s.topAppBar = CounterTopAppBar::classification;
  else if (top == QLatin1String("none")) s.topAppBar = CounterTopAppBar::none;
  const auto bottom = anyText(json, "bottom_app_bar");
  if (bottom == QLatin1String("categories")) s.bottomAppBar = CounterBottomAppBar::categories;
  else if (bottom == QLatin1String("none")) s.bottomAppBar = CounterBottomAppBar::none;

  // Loose flags whose unknown words read as false; two of them are on when absent.
  const auto flag = [&json](std::string_view key, bool whenAbsent) {
    // Absence is tested first because the fallback inside looseFlag covers only unknown words. A
    // missing save_carts gives true, but save_carts with an unrecognised word gives false.
    return isAbsent(json, key) ? whenAbsent : looseFlag(json, key, false);
  };
  s.posDisabled = flag("pos_disabled", false);
  s.showClassificationAndCategories = flag("show_classification_and_categories", false);
  s.autoCompleteZeroStockOrder = flag("auto_complete_zero_stock_order", false);
  s.showZeroStocksInCounter = flag("show_zero_stocks_in_counter", false);
  s.showWholesalePrice = flag("show_wholesale_price", false);
  s.showAlphabetFilters = flag("show_alphabet_filters", false);
  s.allowSpecialPrice = flag("allow_special_price", false);
  s.allowPriceOverride = flag("allow_price_override", false);
  s.serializedInventory = flag("serialized_inventory", false);
  s.allowCashierRestock = flag("allow_cashier_restock", false);
  s.itemScanner = flag("item_scanner", false);
  s.saveCarts = flag("save_carts", true);
  s.showBrandInItemName = flag("show_brand_in_item_name", true);
  return s;
}

StorePaymentMethod StorePaymentMethod::fromJson(const Json& json) {
  RecordScope scope(json, "StorePaymentMethod");
  StorePaymentMethod m;
  m.id = readId(json, "id");
  m.code = textOrEmpty(json, "code");
  // Needs the code to be read already: a method with code "cash" and no label shows as "cash".
  m.label = nonEmptyText(json, "label").value_or(m.code);
  m.accountName = anyText(json, "account_name");
  m.accountNumber = anyText(json, "account_number");
  m.requiresReference = trueOnlyFlag(json, "requires_reference");
  // Uses a different rule from the two flags around it, in line with the struct's defaults:
  // enabled starts true, the others false.
  m.isEnabled = notFalseFlag(json, "is_enabled");
  m.isDefault = trueOnlyFlag(json, "is_default");
  m.createdAt = lenientDate(json, "created_at");
  return m;
}

}  // namespace tavoro
