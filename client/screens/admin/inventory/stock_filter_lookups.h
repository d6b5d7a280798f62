#pragma once
// The category and brand lists that a stock screen's filters offer (the inventory's and the
// supplies'): each read when the screen opens and kept with its failure. A list that failed is
// empty but not "none": its failure text stays until a read succeeds, the filters say so, and
// `retryFailed` (the filters' "Retry", a refresh) asks again for the lists that failed.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/inventory_option_models.h"

namespace tavoro {

class StockFilterLookups : public QObject {
  Q_OBJECT
 public:
  using CategoriesRead = std::function<QCoro::Task<QList<InventoryCategoryOption>>(QPointer<QObject>)>;
  using BrandsRead = std::function<QCoro::Task<QList<InventoryBrandOption>>(QPointer<QObject>)>;

  // `what` names the screen in the log ("the inventory", "the supplies").
  StockFilterLookups(CategoriesRead readCategories, BrandsRead readBrands, QString what,
                     QObject* parent = nullptr);

  // Starts both reads, without waiting, categories first.
  void load(QPointer<QObject> context);
  // Starts again, without waiting, the reads of the lists whose last read failed; a list that
  // loaded or is loading is left alone.
  void retryFailed(QPointer<QObject> context);

  const QList<InventoryCategoryOption>& categories() const { return _categories; }
  const QList<InventoryBrandOption>& brands() const { return _brands; }
  bool isLoadingCategories() const { return _loadingCategories; }
  bool isLoadingBrands() const { return _loadingBrands; }
  // The failure's text while the last read of that list failed (its request toasted it).
  const std::optional<QString>& categoriesError() const { return _categoriesError; }
  const std::optional<QString>& brandsError() const { return _brandsError; }
  // "Failed to load categories: <error>" ("brands") while that list failed, else none.
  std::optional<QString> categoriesFailureText() const;
  std::optional<QString> brandsFailureText() const;

 signals:
  // After every read of either list, whatever its outcome.
  void changed();

 private:
  QCoro::Task<void> _loadCategories(QPointer<QObject> context);
  QCoro::Task<void> _loadBrands(QPointer<QObject> context);

  CategoriesRead _readCategories;
  BrandsRead _readBrands;
  QString _what;
  QList<InventoryCategoryOption> _categories;
  QList<InventoryBrandOption> _brands;
  bool _loadingCategories = false;
  bool _loadingBrands = false;
  std::optional<QString> _categoriesError;
  std::optional<QString> _brandsError;
};

}  // namespace tavoro
