#pragma once
// The REST calls of the receipt settings: GET and PATCH "/admin/settings/receipt-setting" (the
// selected store as "store_id" in the query or the body) and GET ".../paper-sizes" (no store).
#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/json.h"
#include "shared/receipt/receipt_settings_models.h"

namespace tavoro {

class ReceiptSettingApi {
 public:
  static inline const QString kSettingPath = QStringLiteral("/admin/settings/receipt-setting");
  static inline const QString kPaperSizesPath = QStringLiteral("/admin/settings/receipt-setting/paper-sizes");

  // GET with the store scope as the query; failures toasted. Gives the reply's data object;
  // a failed call (a 401 included) fails with ApiException.
  static QCoro::Task<Json> getSetting(QPointer<QObject> context);
  // PATCH with the payload and the store scope as the body; the server's message as a success
  // toast, failures toasted. Gives the reply's data (the updated record, shaped as a GET reply).
  static QCoro::Task<Json> patchSetting(QPointer<QObject> context, Json payload);
  // GET without query; failures toasted, no success toast. Object entries with a code, in the
  // server's order; other elements are skipped. Empty after a 401; an entry of the wrong shape
  // fails the call.
  static QCoro::Task<QList<ReceiptPaperSizeOption>> getPaperSizes(QPointer<QObject> context);

  // A copy of the payload's entries (an object; none gives an empty one) with "store_id" set to
  // the selected store's id as text when a store with a non-empty id is selected.
  static Json _withStoreScope(const std::optional<Json>& payload = std::nullopt);
};

}  // namespace tavoro
