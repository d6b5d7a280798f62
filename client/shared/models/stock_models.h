#pragma once
// The stock lots of a variant at a storage and the serial numbers recorded against them.
#include <QDateTime>
#include <QString>

#include <optional>

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"

namespace tavoro {

// A store or supplier named by a lot.
struct ProductStockRef {
  Id id;
  std::optional<QString> name;

  static ProductStockRef fromJson(const Json& json);
};

// One stock lot of a variant; quantities are whole base units.
struct ProductStockEntry {
  Id id;
  std::optional<QString> code;
  qint64 quantity = 0;
  qint64 initialQuantity = 0;
  qint64 serialCount = 0;
  qint64 reservedQuantity = 0;
  std::optional<double> costPrice;
  std::optional<QString> batchId;
  std::optional<QDateTime> expiryDate;
  std::optional<qint64> reorderPoint;
  std::optional<qint64> minQuantity;
  std::optional<qint64> maxQuantity;
  std::optional<QDateTime> createdAt;
  std::optional<ProductStockRef> store;  // "store", else "storage"."store"
  std::optional<ProductStockRef> supplier;

  static ProductStockEntry fromJson(const Json& json);

  // How many more serial numbers the lot can take.
  qint64 serialRoom() const;
  qint64 soldQuantity() const;
  std::optional<QString> storeName() const;
};

// The lot of a serial number.
struct StockSerialStockRef {
  Id id;
  std::optional<QString> code;
  std::optional<QDateTime> createdAt;
  std::optional<QString> storeName;
  std::optional<QString> supplierName;

  static StockSerialStockRef fromJson(const Json& json);
};

// One serial number recorded against a lot.
struct StockSerialNumberEntry {
  Id id;
  std::optional<QString> serialNumber;
  std::optional<QString> status;
  std::optional<QString> notes;
  std::optional<QDateTime> createdAt;
  std::optional<StockSerialStockRef> stock;

  static StockSerialNumberEntry fromJson(const Json& json);

  // Serial numbers with the same key are listed together under one restock.
  QString restockGroupKey() const;
};

}  // namespace tavoro
