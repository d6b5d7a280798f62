#pragma once
// REST access to the company's product reference data (brands, categories, variant types, units
// and unit conversions) under "/admin/settings/product-setup". The five kinds share one set of
// operations over a table of kind descriptors; the record type picks the kind.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "shared/models/catalog_models.h"
#include "shared/models/category.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

namespace tavoro {

enum class ProductSetupKind { brands, categories, variantTypes, units, unitConversions };

// What differs between the kinds: the path piece, the reply key and the controller's own texts.
struct ProductSetupKindInfo {
  QString path;      // "/brands"
  const char* replyKey;  // "brand"
  QString restored;
  QString restoreFailed;
  QString deletedPermanently;
};

const ProductSetupKindInfo& productSetupKindInfo(ProductSetupKind kind);

template <typename T> struct ProductSetupKindOf;
template <> struct ProductSetupKindOf<Brand> { static constexpr ProductSetupKind kind = ProductSetupKind::brands; };
template <> struct ProductSetupKindOf<Category> { static constexpr ProductSetupKind kind = ProductSetupKind::categories; };
template <> struct ProductSetupKindOf<VariantType> { static constexpr ProductSetupKind kind = ProductSetupKind::variantTypes; };
template <> struct ProductSetupKindOf<Unit> { static constexpr ProductSetupKind kind = ProductSetupKind::units; };
template <> struct ProductSetupKindOf<UnitConversion> { static constexpr ProductSetupKind kind = ProductSetupKind::unitConversions; };

// A record's id in its text form ("" when it has none); actions match records by it.
QString productSetupIdText(const Brand& record);
QString productSetupIdText(const Category& record);
QString productSetupIdText(const VariantType& record);
QString productSetupIdText(const Unit& record);
QString productSetupIdText(const UnitConversion& record);

class ProductSetupApi {
 public:
  ProductSetupApi() = delete;

  // A create answered with success but no record with an id: as far as the client can tell,
  // nothing was created, so the call fails with this message.
  static inline const QString kNoRecordReturned =
      QStringLiteral("The server did not return the new record. Reload before adding it again.");

  static QString basePath() { return QStringLiteral("/admin/settings/product-setup"); }

  // "keyword", "page", "limit", "sort_by", "order_by", "filters" in that order. Without a sort
  // field: "created_at" and "DESC", whatever direction was passed.
  static Json searchPayload(const QString& keyword, qint64 page, qint64 limit, const QString& orderBy,
                            bool showArchived, const std::optional<QString>& sortBy);

  // Every call shows the client's toasts. The searches and the record-returning calls throw on a
  // failure (also after a 401, when no record came back); `archive` gives false after a 401 and
  // throws otherwise; `permanentlyDelete` gives false on any failure.
  template <typename T>
  static QCoro::Task<PaginationResponse<T>> search(QPointer<QObject> context, QString keyword, qint64 page,
                                                    qint64 limit, QString orderBy, bool showArchived,
                                                    std::optional<QString> sortBy);
  template <typename T>
  static QCoro::Task<T> create(QPointer<QObject> context, Json body);
  template <typename T>
  static QCoro::Task<T> update(QPointer<QObject> context, QString id, Json body);
  template <typename T>
  static QCoro::Task<bool> archive(QPointer<QObject> context, QString id);
  template <typename T>
  static QCoro::Task<T> restore(QPointer<QObject> context, QString id);
  template <typename T>
  static QCoro::Task<bool> permanentlyDelete(QPointer<QObject> context, QString id);

  // The unit conversion form's look-up.
  static QCoro::Task<PaginationResponse<Unit>> searchUnits(QPointer<QObject> context, QString keyword,
                                                          qint64 page, qint64 limit = 20,
                                                          QString orderBy = QStringLiteral("DESC"),
                                                          bool showArchived = false,
                                                          std::optional<QString> sortBy = std::nullopt);

  // PATCH without a body; the changed record back.
  static QCoro::Task<VariantType> setVariantTypeAsDefault(QPointer<QObject> context, QString id);
  static QCoro::Task<UnitConversion> applyUnitConversionToAll(QPointer<QObject> context, QString id);
  static QCoro::Task<UnitConversion> removeUnitConversionFromAll(QPointer<QObject> context, QString id);
};

}  // namespace tavoro
