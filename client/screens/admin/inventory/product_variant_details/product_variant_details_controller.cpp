#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"

#include "app/helpers/detached_task.h"
#include "app/helpers/image_helper.h"
#include "app/services/user_messages.h"
#include "screens/admin/inventory/inventory_api.h"
#include "screens/admin/inventory/widgets/add_inventory_unit_conversion_dialog.h"
#include "shared/services/session_api.h"

#include <QSet>

namespace tavoro {

namespace {

Json variantDetailsPageBody(int page) {
  return Json{{"page", page}, {"limit", ProductVariantDetailsController::pageSize}};
}

QString variantDetailsKey(const Id& id) { return id.toText().section(QLatin1Char('.'), 0, 0).trimmed(); }

}  // namespace

ProductVariantDetailsController::ProductVariantDetailsController(Id variantId, QObject* parent)
    : QObject(parent), _variantId(std::move(variantId)) {}

void ProductVariantDetailsController::init(QWidget* context) {
  _hostContext = context;
  runDetached(_load(), QStringLiteral("loading a variant's stock details"));
}

QCoro::Task<void> ProductVariantDetailsController::refresh() { co_await _load(); }

QCoro::Task<void> ProductVariantDetailsController::_load() {
  QPointer<ProductVariantDetailsController> self{this};
  if (!_hostContext) co_return;
  if (!InventoryApi::_asVariantId(_variantId)) {
    // Nothing to ask the server for.
    _isLoading = false;
    _errorMessage = QStringLiteral("Variant not found");
    emit changed();
    co_return;
  }
  QPointer<QObject> context = _hostContext.data();
  _isLoading = true;
  _errorMessage.reset();
  emit changed();
  // The three reads run together.
  QCoro::Task<std::optional<Variant>> variantRead = InventoryApi::getProductVariantById(context, _variantId);
  QCoro::Task<CounterSettings> settingsRead = StoreBootstrapApi::getCounterSettings(context);
  QCoro::Task<PaginationResponse<ProductStockEntry>> stocksRead =
      InventoryApi::searchVariantStocks(context, _variantId, variantDetailsPageBody(1));
  std::optional<Variant> loaded = co_await std::move(variantRead);
  bool failed = false;
  CounterSettings settings;
  std::optional<PaginationResponse<ProductStockEntry>> stocks;
  try {
    settings = co_await std::move(settingsRead);
  } catch (...) {
    failed = true;
  }
  try {
    stocks = co_await std::move(stocksRead);
  } catch (...) {
    failed = true;
  }
  if (!self) co_return;
  if (failed) {
    // The REST client has toasted; the variant, settings and lots shown before stay.
    _errorMessage = QStringLiteral("Failed to load variant details");
  } else {
    _showWholesalePrice = settings.showWholesalePrice;
    _serializedInventory = settings.serializedInventory;
    if (loaded) _variant = std::move(loaded);
    else _errorMessage = QStringLiteral("Variant not found");
    _stocks = stocks->data.value_or(QList<ProductStockEntry>());
    _stocksTotal = stocks->total;
    _stocksPage = 2;
    _hasMoreStocks = stocks->hasNextPage;
    runDetached(_loadUnitConversions(), QStringLiteral("loading a variant's units"));
  }
  _isLoading = false;
  emit changed();
}

QCoro::Task<void> ProductVariantDetailsController::_loadStocks(bool loadMore) {
  QPointer<ProductVariantDetailsController> self{this};
  if (!_hostContext || _isLoadingStocks || _isLoadingMoreStocks) co_return;
  if (loadMore && !_hasMoreStocks) co_return;
  if (loadMore) {
    _isLoadingMoreStocks = true;
  } else {
    _isLoadingStocks = true;
    _stocksPage = 1;
    _hasMoreStocks = true;
    _stocks.clear();
  }
  emit changed();
  std::optional<PaginationResponse<ProductStockEntry>> answer;
  try {
    answer = co_await InventoryApi::searchVariantStocks(_hostContext.data(), _variantId,
                                                        variantDetailsPageBody(_stocksPage));
  } catch (...) {
    // Toasted by the REST client; the list stays as it was.
  }
  if (!self) co_return;
  if (answer) {
    const QList<ProductStockEntry> rows = answer->data.value_or(QList<ProductStockEntry>());
    if (loadMore) _stocks.append(rows);
    else _stocks = rows;
    _stocksTotal = answer->total;
    _hasMoreStocks = answer->hasNextPage;
    if (_hasMoreStocks) ++_stocksPage;
  }
  _isLoadingStocks = false;
  _isLoadingMoreStocks = false;
  emit changed();
}

QCoro::Task<void> ProductVariantDetailsController::ensureAllStocksLoaded() {
  QPointer<ProductVariantDetailsController> self{this};
  for (int pass = 0; pass < maxFurtherStockPages && self && _hasMoreStocks; ++pass) {
    const qsizetype before = _stocks.size();
    co_await _loadStocks(true);
    if (!self || _stocks.size() == before) co_return;
  }
}

QCoro::Task<void> ProductVariantDetailsController::_loadSerialNumbers() {
  QPointer<ProductVariantDetailsController> self{this};
  if (!_hostContext || !_serializedInventory) co_return;
  std::optional<PaginationResponse<StockSerialNumberEntry>> answer;
  try {
    answer = co_await InventoryApi::searchVariantSerialNumbers(_hostContext.data(), _variantId,
                                                               variantDetailsPageBody(1));
  } catch (...) {
  }
  if (!self || !answer) co_return;
  _serialNumbers = answer->data.value_or(QList<StockSerialNumberEntry>());
  _serialNumbersTotal = answer->total;
  emit changed();
}

QCoro::Task<void> ProductVariantDetailsController::_loadUnitConversions() {
  QPointer<ProductVariantDetailsController> self{this};
  if (!_hostContext) co_return;
  _isLoadingUnitConversions = true;
  Json body{{"keyword", ""}, {"page", 1}, {"limit", 100}, {"sort_by", "id"}, {"order_by", "ASC"},
            {"filters", Json::object()}};
  std::optional<PaginationResponse<VariantUnit>> answer;
  try {
    answer = co_await InventoryApi::searchVariantUnits(_hostContext.data(), _variantId, std::move(body));
  } catch (...) {
  }
  if (!self) co_return;
  if (answer) _variantUnits = answer->data.value_or(QList<VariantUnit>());
  _isLoadingUnitConversions = false;
  emit changed();
}

qint64 ProductVariantDetailsController::missingSerialNumberCount() const {
  qint64 missing = 0;
  for (const ProductStockEntry& lot : _stocks) missing += lot.serialRoom();
  return missing;
}

bool ProductVariantDetailsController::canAddSerialNumbers() const {
  return _serializedInventory && !_hasMoreStocks && missingSerialNumberCount() >= 1;
}

QCoro::Task<bool> ProductVariantDetailsController::addSerialNumbers(QStringList serialNumbers, Id stockId) {
  QPointer<ProductVariantDetailsController> self{this};
  if (!_hostContext || serialNumbers.isEmpty()) co_return false;
  _isAddingSerialNumbers = true;
  emit changed();
  std::optional<qint64> created;
  try {
    created = co_await InventoryApi::addVariantSerialNumbers(_hostContext.data(), _variantId,
                                                             std::move(serialNumbers), std::move(stockId));
  } catch (...) {
    // The REST client has toasted the refusal.
  }
  if (!self) co_return false;
  if (!created) {
    _isAddingSerialNumbers = false;
    emit changed();
    co_return false;
  }
  co_await _loadSerialNumbers();
  if (!self) co_return false;
  co_await _loadStocks(false);
  if (!self) co_return false;
  co_await ensureAllStocksLoaded();
  if (!self) co_return false;
  UserMessages::normal(QString::number(*created) + QStringLiteral(" serial number") +
                       (*created == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" added"));
  _isAddingSerialNumbers = false;
  emit changed();
  co_return true;
}

QCoro::Task<void> ProductVariantDetailsController::pickAndUploadImage(QPointer<QWidget> context) {
  QPointer<ProductVariantDetailsController> self{this};
  const std::optional<PickedImage> picked = co_await ImageHelper::pickImageWithSource();
  if (!self || !picked || !context) co_return;
  co_await uploadImage(picked->bytes, picked->fileName);
}

QCoro::Task<void> ProductVariantDetailsController::uploadImage(QByteArray bytes, QString fileName) {
  QPointer<ProductVariantDetailsController> self{this};
  if (!_hostContext) co_return;
  _isUploadingImage = true;
  emit changed();
  bool failed = false;
  try {
    co_await InventoryApi::uploadVariantImage(_hostContext.data(), _variantId, std::move(bytes), std::move(fileName));
    if (self) co_await _load();
  } catch (...) {
    failed = true;
  }
  if (!self) co_return;
  if (failed) UserMessages::error(QStringLiteral("Failed to upload image"));
  else UserMessages::normal(QStringLiteral("Variant image updated"));
  _isUploadingImage = false;
  emit changed();
}

QSet<QString> ProductVariantDetailsController::unitConversionKeys(const QList<VariantUnit>& units) {
  QSet<QString> keys;
  for (const VariantUnit& unit : units) {
    Id id = unit.unitConversionId;
    if (id.isNone() && unit.unitConversion) id = unit.unitConversion->id;
    const QString key = id.isNone() ? QString() : variantDetailsKey(id);
    if (!key.isEmpty()) keys.insert(key);
  }
  return keys;
}

QCoro::Task<void> ProductVariantDetailsController::pickAndAddUnitConversion(QPointer<QWidget> context) {
  QPointer<ProductVariantDetailsController> self{this};
  if (_isUpdatingUnits || !context) co_return;
  const std::optional<InventoryUnitConversionOption> option =
      co_await AddInventoryUnitConversionDialog::show(context, unitConversionKeys(_variantUnits));
  if (!self || !context || !option) co_return;
  const bool added = co_await addUnitConversion(option->id);
  if (self && added) UserMessages::normal(QStringLiteral("Unit conversion added"));
}

QCoro::Task<bool> ProductVariantDetailsController::addUnitConversion(Id conversionId) {
  QPointer<ProductVariantDetailsController> self{this};
  if (!_hostContext) co_return false;
  _isUpdatingUnits = true;
  emit changed();
  std::optional<VariantUnit> unit;
  try {
    unit = co_await InventoryApi::createVariantUnit(_hostContext.data(), _variantId, std::move(conversionId));
  } catch (...) {
    if (self) {
      _isUpdatingUnits = false;
      emit changed();
    }
    throw;
  }
  if (!self) co_return false;
  if (unit) _variantUnits.prepend(*unit);
  _isUpdatingUnits = false;
  emit changed();
  co_return unit.has_value();
}

}  // namespace tavoro
