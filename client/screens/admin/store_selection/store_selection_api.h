// The stores a signed-in user may open (up to 100, one request, no paging).
#pragma once

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "shared/models/auth_models.h"
#include "shared/models/json.h"

namespace tavoro {

class StoreSelectionApi {
 public:
  // The one body the page sends: {"limit": 100}.
  static Json storesBody();
  // POST "/admin/store-selection/stores" with the default toasts (a failure shows its error
  // toast). Fails with the message, or with the reading error of a page that does not decode.
  static QCoro::Task<PaginationResponse<AuthStoreOption>> stores(QPointer<QObject> context, Json body);
};

}  // namespace tavoro
