// The variant details page's state and writes: the variant with the product's active variant
// types, the store's units and the wholesale setting (Details), the variant's unit conversions
// (Units) and ingredients (Ingredients), and one busy flag per kind of write.
//
// Each tab loads the first time it is shown and is remembered as loaded, so switching back sends
// nothing. Field, option, status and picture writes reload the variant (forced); an added or
// removed unit conversion or ingredient only changes the local list. When a forced load overlaps
// an earlier one of the same tab, the earlier answer is dropped.
//
// Registered by type under `registryTag`; closed (`onClose`) when the page lets go of it, after
// which finishing writes no longer touch their flags.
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

#include "app/pagination/pagination.h"
#include "screens/admin/products/product_option_models.h"
#include "screens/admin/variant_page/variant_page_controller.h"
#include "shared/models/all_status.h"
#include "shared/models/catalog_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

namespace tavoro {

using VariantDetailsTab = VariantPageTab;

class VariantDetailsController : public VariantPageController {
  Q_OBJECT

 public:
  static inline const QString kDetailsFailed = kLoadFailed;
  static inline const QString kUnitConversionsFailed = QStringLiteral("Failed to load unit conversions");

  VariantDetailsController(QString productId, QString variantId, QObject* parent = nullptr);
  ~VariantDetailsController() override;

  // The pickers' searches, with the asking dialog as the context: the company's unit
  // conversions, the supplies an ingredient can be, and one supply's units.
  static QCoro::Task<PaginationResponse<UnitConversionOption>> unitConversionOptions(QPointer<QObject> context,
                                                                                           QString keyword);
  static QCoro::Task<QList<Variant>> ingredientSupplies(QPointer<QObject> context, QString keyword);
  static QCoro::Task<PaginationResponse<VariantUnit>> ingredientUnits(QPointer<QObject> context,
                                                                     Id ingredientVariantId, Json body);

  // State (every change emits `changed`) -------------------------------------------------------
  const QString& productId() const { return _productId; }
  const QString& variantId() const { return _variantId; }
  const QList<ProductVariantType>& variantTypes() const { return _variantTypes; }
  const QList<UnitOption>& unitOptions() const { return _unitOptions; }
  bool isDeletingImage() const { return _isDeletingImage; }

  // Loads (`init`, `loadTab`: the Details tab reads the variant) -----------------------------------
  // The details (`readVariant`) are four reads started together: the variant, the product's
  // active variant types, the units lookup and the counter settings (whose failure is ignored).

  // Field writes -------------------------------------------------------------------------------
  // The shared `patchField` reads the variant again; it throws `SaveInProgress` while another field
  // save runs and rethrows a failed request, so the editor that asked stays open.
  // "options" with one value per active variant type: the picked one for its type, the current
  // one for the others.
  QCoro::Task<void> patchOptionValue(ProductVariantType productVariantType, ProductVariantValue productVariantValue);

  // The variant's own base unit object, else the unit option with the same id as text.
  std::optional<UnitOption> unitForVariant(const Variant& variant) const;
  // That unit's trimmed name, else its trimmed abbreviation, else empty.
  QString baseUnitLabel(const Variant& variant) const;
  // The unit options whose name or abbreviation contains the query (any case); all for a blank
  // query. No request.
  QCoro::Task<QList<UnitOption>> searchUnits(QString query) const;
  QList<UnitOption> filterUnits(const QString& query) const;

  // Status and picture (toasts their failures, never throw) ----------------------------------
  // Picks one picture and uploads it as the variant's thumbnail. Nothing while an upload runs.
  QCoro::Task<void> pickAndUploadVariantImage(QPointer<QWidget> context) { return pickAndUploadImage(context); }
  // Uploads a picked picture (the second half of the above).
  QCoro::Task<void> uploadVariantImage(QPointer<QWidget> context, QByteArray bytes, QString fileName);
  // Asks, then deletes the variant's own image.
  QCoro::Task<void> deleteVariantImage(QPointer<QWidget> context);

 private:
  // The route's requests and texts for the shared parts.
  static VariantPageCalls _calls(VariantDetailsController* self, const QString& productId, const QString& variantId);

  QString _productId;
  QString _variantId;
  QList<ProductVariantType> _variantTypes;
  QList<UnitOption> _unitOptions;
  bool _isDeletingImage = false;

};

}  // namespace tavoro
