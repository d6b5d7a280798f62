// The supply variant page's state and writes: the variant (Details), the unit conversions attached
// to it (Units, read once when the tab is first shown), the unit its stock is shown in, and one
// busy flag per kind of write (field save, status, picture, unit change).
//
// Every step after a request checks that the controller is still open: once the page has let go
// of it (`onClose`), a finishing request touches nothing.
//
// Registered by type under `registryTag` while its page is open; the page binds itself with `init`.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/supplies/supplies_api.h"
#include "screens/admin/variant_page/variant_page_controller.h"
#include "shared/helpers/stock_unit_helper.h"
#include "shared/models/all_status.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

namespace tavoro::supplies {

using ProductVariantDetailsTab = VariantPageTab;

class ProductVariantDetailsController : public VariantPageController {
  Q_OBJECT

 public:
  // The unit-conversion picker the add flow opens: given the page and the id keys already
  // attached, it answers the chosen conversion or none (by default `AddSupplyUnitConversionDialog`).
  using UnitConversionPicker =
      std::function<QCoro::Task<std::optional<SupplyUnitConversionOption>>(QWidget*, QSet<QString>)>;

  static inline const QString kUnitsFailed = QStringLiteral("Failed to load unit conversions");
  static inline const QString kUpdateFailed = QStringLiteral("Failed to update");
  static inline const QString kStatusFailed = QStringLiteral("Failed to update status");
  static inline const QString kImageUpdated = VariantPicture::kUpdated;
  static inline const QString kImageFailed = VariantPicture::kFailed;
  static inline const QString kUnitAdded = QStringLiteral("Unit conversion added");

  explicit ProductVariantDetailsController(QString variantId, QObject* parent = nullptr);
  ~ProductVariantDetailsController() override;

  // State (every change emits `changed`) -------------------------------------------------------
  const QString& variantId() const { return _variantId; }
  const std::optional<StockUnitRef>& stockDisplayUnit() const { return _stockDisplayUnit; }
  bool isSavingField() const { return _isSavingField; }
  const QList<SupplyUnitOption>& unitOptions() const { return _unitOptions; }
  bool isBound() const { return !_context.isNull(); }

  // Loads (none of them throws) ----------------------------------------------------------------
  // Binds the page and starts a variant load (not awaited).
  void init(QWidget* context);
  // Details: marked loaded (the variant is its data). Units: read unless loaded.
  QCoro::Task<void> loadTab(ProductVariantDetailsTab tab);

  // Stock display unit -------------------------------------------------------------------------
  // The variant's base unit; without one the target of the first attached conversion that has one.
  std::optional<StockUnitRef> stockBaseUnit() const;
  // Chooses the display unit when none is set (`resolvePreferredStockDisplayUnit`).
  void _ensureDefaultStockDisplayUnit();
  void _defaultUnitChanged() override;
  void _unitsLoaded() override { _ensureDefaultStockDisplayUnit(); }
  // After a refresh: the unit conversions when they had loaded.
  QCoro::Task<void> _reloadTabs(QSet<Tab> had) override;

  // Field edits (Details) ----------------------------------------------------------------------
  // PATCHes the one-key body and reloads the variant. True once the server took it (a reply
  // without "variant" counts: it is reloaded); false while another save runs, without a page, or
  // when nothing was saved ("Failed to update" toasted). Never throws.
  QCoro::Task<bool> patchField(Json body);
  // The option standing for the variant's base unit: the first unit option whose id matches the
  // base unit id (else the base unit record's id) by integer part, else an option from the record,
  // else from the id alone; none without either.
  std::optional<SupplyUnitOption> unitForVariant(const Variant& variant) const;
  // The base unit record's (else the matched option's) trimmed name, else trimmed abbreviation,
  // else empty.
  QString baseUnitLabel(const Variant& variant) const;
  // The company units matching the query; a blank query also replaces `unitOptions`. Empty
  // without a page; a failed search raises (the picker shows it).
  QCoro::Task<QList<SupplyUnitOption>> searchUnits(QString query);

  // Unit conversions ---------------------------------------------------------------------------
  // Opens the picker (nothing while a unit change runs) and attaches the chosen conversion.
  QCoro::Task<void> pickAndAddUnitConversion(QPointer<QWidget> context, UnitConversionPicker picker = {});

 private:
  // The route's requests and texts for the shared parts.
  static VariantPageCalls _calls(ProductVariantDetailsController* self, const QString& variantId);

  QString _variantId;
  std::optional<StockUnitRef> _stockDisplayUnit;
  bool _isSavingField = false;
  QList<SupplyUnitOption> _unitOptions;
};

}  // namespace tavoro::supplies
