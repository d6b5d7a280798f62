// The supply variant page's state and writes: the variant (Details), the unit conversions attached
// to it (Units, read once when the tab is first shown), the unit its stock is shown in (its base
// unit: the variant's own, else the target of the first attached conversion that has one; it
// starts as `resolvePreferredStockDisplayUnit` picks), and one busy flag per kind of write (field
// save, status, picture, unit change).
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
  const QList<UnitOption>& unitOptions() const { return _unitOptions; }
  bool isBound() const { return !_context.isNull(); }


  // Field edits (Details) ----------------------------------------------------------------------
  // `patchField` sends the one-key body and reads the variant again once the server took it (a
  // reply without "variant" counts); "Failed to update" when nothing was saved. Never throws.
  // The option standing for the variant's base unit: the first unit option whose id matches the
  // base unit id (else the base unit record's id) by integer part, else an option from the record,
  // else from the id alone; none without either.
  std::optional<UnitOption> unitForVariant(const Variant& variant) const;
  // The base unit record's (else the matched option's) trimmed name, else trimmed abbreviation,
  // else empty.
  QString baseUnitLabel(const Variant& variant) const;
  // The company units matching the query; a blank query also replaces `unitOptions`. Empty
  // without a page; a failed search raises (the picker shows it).
  QCoro::Task<QList<UnitOption>> searchUnits(QString query);

 private:
  // The route's requests and texts for the shared parts.
  static VariantPageCalls _calls(ProductVariantDetailsController* self, const QString& variantId);

  QString _variantId;
  QList<UnitOption> _unitOptions;
};

}  // namespace tavoro::supplies
