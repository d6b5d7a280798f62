#pragma once
// The counter behaviour and the payment methods of the selected store (read-only).
#include <QDateTime>
#include <QString>

#include <optional>

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"

namespace tavoro {

enum class CounterTopAppBar { category, classification, none };
enum class CounterBottomAppBar { brands, categories, none };

// Default-constructed, these are the settings used when the store gives none or the call fails.
struct CounterSettings {
  CounterTopAppBar topAppBar = CounterTopAppBar::category;
  CounterBottomAppBar bottomAppBar = CounterBottomAppBar::brands;
  bool posDisabled = false;
  bool showClassificationAndCategories = false;
  bool autoCompleteZeroStockOrder = false;
  bool showZeroStocksInCounter = false;
  bool showWholesalePrice = false;
  bool showAlphabetFilters = false;
  bool allowSpecialPrice = false;
  bool allowPriceOverride = false;
  bool serializedInventory = false;
  bool allowCashierRestock = false;
  bool itemScanner = false;
  bool saveCarts = true;
  bool showBrandInItemName = true;

  static CounterSettings fromJson(const Json& json);
};

// A payment method the store accepts at checkout.
struct StorePaymentMethod {
  Id id;
  QString code;
  QString label;  // the trimmed label, or the code when it is blank
  std::optional<QString> accountName;
  std::optional<QString> accountNumber;
  bool requiresReference = false;
  bool isEnabled = true;
  bool isDefault = false;
  std::optional<QDateTime> createdAt;

  static StorePaymentMethod fromJson(const Json& json);
};

}  // namespace tavoro
