#include "screens/admin/store_selection/store_selection_controller.h"

#include <algorithm>
#include <climits>

#include "app/helpers/debug.h"
#include "app/interceptor/api/api_response.h"
#include "app/storage/stock_count_draft_storage.h"
#include "locator.h"
#include "screens/admin/store_selection/store_selection_api.h"
#include "screens/login/login_api.h"
#include "shared/helpers/store_products_setup_gate.h"
#include "shared/services/session_api.h"
#include "shared/states/auth_state.h"
#include "shared/storage/local_storage.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

// The failure as the page shows it: a failed request reads "Exception: " and its message.
QString loadFailureText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const ApiException& e) {
    return QStringLiteral("Exception: ") + e.message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Something went wrong. Please try again.");
  }
}

QCoro::Task<void> clearDraftsBestEffort() {
  try {
    StockCountDraftStorage drafts;
    co_await drafts.clearAll();
  } catch (...) {
    Debug::dLog(QStringLiteral("Store entry: clearing stock-count drafts failed — ") +
                authFailureText(std::current_exception()));
  }
}

}  // namespace

StoreSelectionController::StoreSelectionController(QObject* parent) : QObject(parent) {}

QCoro::Task<void> StoreSelectionController::loadStores(QPointer<QObject> context) {
  QPointer<StoreSelectionController> self{this};
  AuthState& auth = Locator::instance().get<AuthState>();
  const quint64 generation = ++_loadGeneration;
  _loading = true;
  _loadError.reset();
  emit changed();
  try {
    const QList<AuthStoreOption> known = auth.storeOptions();
    if (!known.isEmpty()) {
      auth.setAccessibleStoreCount(int(known.size()));
      if (known.size() == 1) {
        _stores.setItems(known);  // shown should the entry fail
        co_await selectStore(context, known.first());
        if (!self) co_return;
      } else {
        _stores.setItems(known);
        _loading = false;
      }
    } else {
      const auto page = co_await StoreSelectionApi::stores(context, StoreSelectionApi::storesBody());
      if (!self || !context || generation != _loadGeneration) co_return;
      auth.setAccessibleStoreCount(int(std::clamp<qint64>(page.total, 0, INT_MAX)));
      const QList<AuthStoreOption> list = page.data.value_or(QList<AuthStoreOption>());
      if (list.size() == 1) {
        _stores.setItems(list);
        co_await selectStore(context, list.first());
        if (!self) co_return;
      } else {
        _stores.setItems(list);
      }
    }
  } catch (...) {
    if (!self || generation != _loadGeneration) co_return;
    _loadError = loadFailureText(std::current_exception());
  }
  if (context && !_selectingOption) _loading = false;
  emit changed();
}

QCoro::Task<void> StoreSelectionController::selectStore(QPointer<QObject> context,
                                                        AuthStoreOption option) {
  if (_selectingOption) co_return;
  QPointer<StoreSelectionController> self{this};
  _selectingOption = option;
  emit changed();
  try {
    AuthState& auth = Locator::instance().get<AuthState>();
    const Store store = option.toStore();
    // Clearing the drafts is best effort: an unusable drafts file never blocks the entry.
    co_await clearDraftsBestEffort();
    if (!self) co_return;
    LocalStorage::instance().setSelectedStore(store);
    auth.setSelectedStore(store);
    StoreProductsSetupGate::deferUntilNextEntry(std::nullopt);

    const QString optionId = option.id.toText();
    bool known = false;
    for (const AuthStoreOption& o : auth.storeOptions()) {
      if (o.id.toText() == optionId) {
        known = true;
        break;
      }
    }
    co_await CounterSession::notifyStoreChanged();
    if (!self) co_return;
    if (known || !option.effectiveModules.isEmpty() || !option.moduleLabels.isEmpty()) {
      co_await auth.applyModulesFromStoreOption(option);
    } else if (context) {
      co_await auth.applyStoreModules(context);
    }
    if (!self) co_return;
    if (context) emit storeEntered();
  } catch (...) {
    if (!self) co_return;
    // The tiles must not stay inert behind a failed entry: report it and let the user retry.
    const QString text = authFailureText(std::current_exception());
    Debug::dLog(QStringLiteral("Store entry failed — ") + text);
    Toaster::error(text);
    _selectingOption.reset();
    _loading = false;
    emit changed();
  }
}

QCoro::Task<void> StoreSelectionController::logout(QPointer<QObject> context) {
  try {
    co_await SessionApi::logout(context);
  } catch (...) {
    // The local sign-out goes on whatever the server answers.
  }
  co_await Locator::instance().get<AuthState>().signOut(true);
}

}  // namespace tavoro
