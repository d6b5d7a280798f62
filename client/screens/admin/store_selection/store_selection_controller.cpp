#include "screens/admin/store_selection/store_selection_controller.h"

#include <algorithm>
#include <climits>

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "locator.h"
#include "screens/admin/store_selection/store_selection_api.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

// The failure as the page shows it: a failed request reads "Exception: " and its message.
QString loadFailureText(const std::exception_ptr& error) {
  const QString text = errorText(error);
  return isApiError(error) ? QStringLiteral("Exception: ") + text : text;
}

}  // namespace

StoreSelectionController::StoreSelectionController(QObject* parent) : QObject(parent) {}

QCoro::Task<void> StoreSelectionController::loadStores(QPointer<QObject> context) {
  QPointer<StoreSelectionController> self{this};
  QPointer<AuthState> auth{&Locator::instance().get<AuthState>()};
  const quint64 generation = ++_loadGeneration;
  _loading = true;
  _loadError.reset();
  emit changed();
  try {
    const QList<AuthStoreOption> known = auth->storeOptions();
    if (!known.isEmpty()) {
      auth->setAccessibleStoreCount(int(known.size()));
      _stores.setItems(known);  // a single store stays listed should its entry fail
      if (known.size() == 1) {
        co_await selectStore(context, known.first());
        if (!self) co_return;
      } else {
        _loading = false;
      }
    } else {
      const auto page = co_await StoreSelectionApi::stores(context, StoreSelectionApi::storesBody());
      if (!self || !context || !auth || generation != _loadGeneration) co_return;
      auth->setAccessibleStoreCount(int(std::clamp<qint64>(page.total, 0, INT_MAX)));
      const QList<AuthStoreOption> list = page.data.value_or(QList<AuthStoreOption>());
      _stores.setItems(list);  // a single store stays listed should its entry fail
      if (list.size() == 1) {
        co_await selectStore(context, list.first());
        if (!self) co_return;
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
    // The sign-in state's one store entry; it notifies once the store and its modules are in.
    co_await Locator::instance().get<AuthState>().enterStoreFromOption(option, context);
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

QCoro::Task<void> StoreSelectionController::logout() {
  co_await Locator::instance().get<AuthState>().endSession(AuthState::SignOutReason::userRequest);
}

}  // namespace tavoro
