// The state of one variant's stock details: the variant, the store's two counter settings that
// gate its views, its stock lots (pages of 20, in the server's order), its serial numbers and its
// units, with the busy flags of the edits. One instance per host, registered in the `Locator`
// under a tag unique to that host; the host removes it when it closes, after which running work
// stops touching the state.
#pragma once

#include "shared/models/json_id.h"
#include "shared/models/stock_models.h"
#include "shared/models/variant_models.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class ProductVariantDetailsController : public QObject {
  Q_OBJECT
 public:
  static constexpr int pageSize = 20;
  // The walk over further stock pages stops after this many.
  static constexpr int maxFurtherStockPages = 50;

  explicit ProductVariantDetailsController(Id variantId, QObject* parent = nullptr);

  const Id& variantId() const { return _variantId; }
  QWidget* hostContext() const { return _hostContext; }
  bool isLoading() const { return _isLoading; }
  bool isUploadingImage() const { return _isUploadingImage; }
  bool isUpdatingUnits() const { return _isUpdatingUnits; }
  bool isAddingSerialNumbers() const { return _isAddingSerialNumbers; }
  const std::optional<QString>& errorMessage() const { return _errorMessage; }
  const std::optional<Variant>& variant() const { return _variant; }
  bool showWholesalePrice() const { return _showWholesalePrice; }
  bool serializedInventory() const { return _serializedInventory; }
  const QList<ProductStockEntry>& stocks() const { return _stocks; }
  qint64 stocksTotal() const { return _stocksTotal; }
  bool hasMoreStocks() const { return _hasMoreStocks; }
  const QList<StockSerialNumberEntry>& serialNumbers() const { return _serialNumbers; }
  qint64 serialNumbersTotal() const { return _serialNumbersTotal; }
  const QList<VariantUnit>& variantUnits() const { return _variantUnits; }

  // Keeps the context and starts a new load of the variant, the counter settings and the first
  // page of stock lots (every call reloads).
  void init(QWidget* context);
  // The same load, awaited (pull-to-refresh).
  QCoro::Task<void> refresh();

  // Sum of `serialRoom` over the loaded lots.
  qint64 missingSerialNumberCount() const;
  // "serialized_inventory" on, every stock page loaded, and at least one unit without a serial.
  bool canAddSerialNumbers() const;

  // Records serial numbers on the lot (or on the variant without one). True once the server
  // accepted them; then the serial list, the first stock page and every further one are reloaded
  // and "N serial number(s) added" is toasted. False without a context, for an empty list, or when
  // the request failed (the REST client has toasted it).
  QCoro::Task<bool> addSerialNumbers(QStringList serialNumbers, Id stockId = Id());

  // Picks one image and uploads it as the variant's thumbnail, then reloads the variant.
  QCoro::Task<void> pickAndUploadImage(QPointer<QWidget> context);
  // The upload itself (also the picker's result).
  QCoro::Task<void> uploadImage(QByteArray bytes, QString fileName);

  // Opens the unit conversion picker without the conversions already on the variant and attaches
  // the chosen one; nothing while a unit change runs.
  QCoro::Task<void> pickAndAddUnitConversion(QPointer<QWidget> context);
  // Attaches a company unit conversion; the new unit goes first. Failures reach the caller.
  QCoro::Task<bool> addUnitConversion(Id conversionId);

  // Loads the stock pages that remain (at most `maxFurtherStockPages`, stopping at a page that adds nothing).
  QCoro::Task<void> ensureAllStocksLoaded();

  // The conversion keys of the variant's units: "unit_conversion_id", else the conversion's id,
  // as text cut at the first "."; empty keys left out.
  static QSet<QString> unitConversionKeys(const QList<VariantUnit>& units);

 signals:
  void changed();

 private:
  QCoro::Task<void> _load();
  QCoro::Task<void> _loadStocks(bool loadMore);
  QCoro::Task<void> _loadSerialNumbers();
  QCoro::Task<void> _loadUnitConversions();

  Id _variantId;
  QPointer<QWidget> _hostContext;
  bool _isLoading = true;
  bool _isUploadingImage = false;
  bool _isUpdatingUnits = false;
  bool _isAddingSerialNumbers = false;
  std::optional<QString> _errorMessage;
  std::optional<Variant> _variant;
  bool _showWholesalePrice = false;
  bool _serializedInventory = false;
  QList<ProductStockEntry> _stocks;
  qint64 _stocksTotal = 0;
  int _stocksPage = 1;
  bool _hasMoreStocks = true;
  bool _isLoadingStocks = false;
  bool _isLoadingMoreStocks = false;
  QList<StockSerialNumberEntry> _serialNumbers;
  qint64 _serialNumbersTotal = 0;
  QList<VariantUnit> _variantUnits;
  bool _isLoadingUnitConversions = false;
};

}  // namespace tavoro
