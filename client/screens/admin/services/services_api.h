#pragma once
// The services REST calls under "/admin/<store>/services". The store is the one selected when the
// call starts; without it no request goes out: the two searches fail with "No store selected",
// the other calls give their empty result (none, nothing or an empty list). Ids go into paths
// percent-encoded.
//
// Toasts: every call toasts its errors; only `createService` also shows the server's message on
// success. A failure throws ApiException with the server's message. A 401 ends the session and
// gives the empty result, except for the searches and the upload, which fail (nothing came back).
// A single service is read from the answer's "product", else its "service"; a bare object is not
// a service.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/services/services_rules.h"
#include "shared/models/catalog_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/product_models.h"

namespace tavoro {

class ServicesApi {
 public:
  static inline const QString kNoStoreSelected = QStringLiteral("No store selected");
  // A create the server took whose answer held no service.
  static inline const QString kCreatedUnreadable =
      QStringLiteral("The service was created, but the server's answer could not be read.");

  // The selected store's id as text, empty without one.
  static QString _storeId();
  // "/admin/<store>/services"; none without a selected store.
  static std::optional<QString> _base();

  // POST "/all/search" with the list body unchanged.
  static QCoro::Task<PaginationResponse<Product>> searchServices(QPointer<QObject> context, Json body);
  // POST "/categories/search" with the fixed lookup body; the first page's categories in the
  // server's order.
  static QCoro::Task<QList<ServiceCategoryOption>> searchCategoriesLookup(QPointer<QObject> context,
                                                                          QString keyword = QString());
  // GET "/<id>".
  static QCoro::Task<std::optional<Product>> getServiceById(QPointer<QObject> context, Id serviceId);
  // PATCH "/<id>" with the changes unchanged.
  static QCoro::Task<std::optional<Product>> patchService(QPointer<QObject> context, Id serviceId, Json changes);
  // PATCH "/<id>/variants/<variant id>" with {"price": price as typed}.
  static QCoro::Task<void> patchServiceVariant(QPointer<QObject> context, Id serviceId, Id variantId, double price);
  // PATCH "/<id>/status" with {"status": label}.
  static QCoro::Task<std::optional<Product>> updateServiceStatus(QPointer<QObject> context, Id serviceId,
                                                                 QString status);
  // POST the base with `serviceCreateBody`, sent at most once: an accepted answer without a service
  // (with an id) fails with RecordMissing (`kCreatedUnreadable`), one that never came back with
  // OutcomeUnknown; both toasted. None only on a 401.
  static QCoro::Task<std::optional<Product>> createService(QPointer<QObject> context, QString name, double price,
                                                           QString description, QString variantName);
  // Multipart POST "/<id>/images": the text field "is_thumbnail" "true" and the file in "image";
  // the answer's "image" (an answer without one fails).
  static QCoro::Task<ProductImage> uploadServiceImage(QPointer<QObject> context, Id serviceId, QByteArray bytes,
                                                      QString fileName);
  // POST "/<id>/images/search" with the list body unchanged.
  static QCoro::Task<PaginationResponse<ProductImage>> searchImages(QPointer<QObject> context, Id serviceId,
                                                                    Json body);

  // The fixed body of the category lookup around `keyword`.
  static Json categoriesLookupBody(const QString& keyword);
};

}  // namespace tavoro
