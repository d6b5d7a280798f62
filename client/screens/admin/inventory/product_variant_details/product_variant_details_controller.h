// The state of one variant's stock details: the variant, the store's two counter settings that
// gate its views, its stock lots, serial numbers and movements (pages of 20, in the server's
// order), its units, the unit stock quantities are shown in, and the busy flags of the edits.
// One instance per host (the variant page, the inventory sidebar), registered in the `Locator`
// under a tag unique to that host; the host removes it when it closes, after which running work
// stops touching the state. Every change emits `changed()`.
//
// The variant id reaches request paths only as a positive whole number: any other id asks the
// server nothing and reads "Variant not found".
#pragma once

#include "shared/helpers/stock_unit_helper.h"
#include "screens/admin/inventory/variant_stock_details_rules.h"
#include "screens/admin/variant_page/variant_page_controller.h"
#include "shared/models/inventory_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/stock_models.h"
#include "shared/models/variant_models.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class ProductVariantDetailsController : public VariantPageController {
  Q_OBJECT
 public:
  using Tab = ProductVariantDetailsTab;

  explicit ProductVariantDetailsController(Id variantId, QObject* parent = nullptr);

  // The registry tags of the two hosts: "variant-details-" / "inventory-variant-sidebar-" + the
  // variant id + "-" + the host's identity.
  static QString pageTag(const QString& variantId, const QString& identity);

  const Id& variantId() const { return _variantId; }
  // The id requests use: the route's id as a positive whole number; none otherwise.
  const std::optional<qint64>& requestId() const { return _requestId; }
  // The last load failed (as opposed to finding no variant).
  bool loadFailed() const { return _errorMessage == kLoadFailedMessage; }
  static inline const QString kLoadFailedMessage = kLoadFailed;
  // The stock lots, serial numbers and movements: `VariantPageController`'s.

  // A field save runs (`isSavingField`).
  bool isSavingVariant() const { return isSavingField(); }

  // ---- Display unit (the kept unit: `VariantPageController`) -------------------------------
  Id baseUnitId() const;
  std::vector<StockUnitRef> stockDisplayUnitOptions() const;
  // Some unit converts with a usable quantity and more than one unit can be chosen.
  bool canChangeStockDisplayUnit() const;
  // The base units in one display unit; 1 when quantities show unchanged (no unit, no usable
  // conversion, or one within 1e-12 of 1). Views that convert many quantities ask once.
  double stockDisplayDivisor() const;
  // A base quantity in the display unit, and with the unit's label ("2.5 box(s)").
  double toStockDisplayQuantity(double baseQuantity) const;
  QString formatStockDisplayQuantity(double baseQuantity) const;

  // Over the loaded lots: the sum of max(quantity, initial quantity), and of `serialRoom`.
  qint64 totalStockQuantity() const;
  qint64 missingSerialNumberCount() const;
  // "serialized_inventory" on, every stock page loaded, and at least one unit without a serial.
  bool canAddSerialNumbers() const;

  // `init` keeps the context and starts a new load of the variant, the counter settings and the
  // first page of stock lots (every call reloads; only the newest load's answers are applied).

  // ---- Writes -----------------------------------------------------------------------------
  // `patchField` is saved once an answer brought the variant back ("Variant updated"), else
  // "Failed to update variant"; `updateUnitPrice` as the shared controller's.
  // The upload itself (also the picker's result); nothing while one runs.
  QCoro::Task<void> uploadImage(QByteArray bytes, QString fileName);
  // Opens the unit conversion picker without the conversions already on the variant and attaches
  // the chosen one ("Unit conversion added"); nothing while a unit change runs.
  QCoro::Task<void> pickAndAddUnitConversion(QPointer<QWidget> context);
  // (`addSerialNumbers` toasts "N serial number(s) added".)
  // The display-unit picker ("No other units available" with one choice or none).
  QCoro::Task<void> pickStockDisplayUnit(QPointer<QWidget> context);

 private:
  // The route's requests and texts for the shared parts.
  static VariantPageCalls _calls(ProductVariantDetailsController* self);
  // Only a positive whole number reaches a request path.
  bool _canSend() const override { return _requestId.has_value(); }

  bool _gone(const QPointer<ProductVariantDetailsController>& self) const { return !self || _closed; }
  Id _pathId() const;

  Id _variantId;
  std::optional<qint64> _requestId;
};

}  // namespace tavoro
