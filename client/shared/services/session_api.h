// Small session services around the sign-in state: the sign-out call, a store's modules, the
// selected store's counter settings and payment methods, and the counter's store-change slot.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/auth_models.h"
#include "shared/models/store_settings_models.h"

namespace tavoro {

class SessionApi {
 public:
  // POST "/auth/logout". An "invalid"/"expired" session is no failure; others throw.
  static QCoro::Task<void> logout(QPointer<QObject> context);
};

class StoreModulesApi {
 public:
  // Nothing on any failure, and without a store id (no request goes out).
  static QCoro::Task<std::optional<StoreModulesContext>> fetch(QPointer<QObject> context,
                                                              QString storeId);
};

class StoreBootstrapApi {
 public:
  static QCoro::Task<CounterSettings> getCounterSettings(QPointer<QObject> context);
  static QCoro::Task<QList<StorePaymentMethod>> getStorePaymentMethods(QPointer<QObject> context);
  // The one method offered when the store lists none: "Cash".
  static QList<StorePaymentMethod> builtInPaymentMethods();

  // The selected store's id as text; nothing without a store or with a blank id.
  static std::optional<QString> _storeId();
};

class CounterSession {
 public:
  using Handler = std::function<QCoro::Task<void>()>;
  // Filled by the open counter; tokens let it empty the slot only while it holds its own.
  static void setStoreChangedHandler(Handler handler, const void* owner);
  static void clearStoreChangedHandler(const void* owner);
  static bool hasStoreChangedHandler();

  static QCoro::Task<void> notifyStoreChanged();
  // Sign-out: an open counter leaves, so nothing of the session stays in its controller.
  static QCoro::Task<void> notifySignedOut();
};

}  // namespace tavoro
