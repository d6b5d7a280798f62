/*
 * Holds the destination and the storage list of one transfer and adds them to the shared line
 * handling of StockMoveController. Starting sets the title and loads the storages; the list, the
 * destination and the title then change together, followed by a change notice. The store's own
 * storage is looked up afresh each time it is needed, so the offered destinations follow the
 * selected store. Submitting checks the input, builds the body and hands the running request to
 * _runSubmit.
 */
#include "screens/admin/inventory/transfer/transfer_controller.h"

#include "app/interceptor/api/api_response.h"
#include "locator.h"
#include "screens/admin/inventory/transfer/transfer_api.h"
#include "shared/states/auth_state.h"

namespace tavoro {

TransferController::TransferController(QObject* parent)
    : StockMoveController(StockOperationTraits::transfer(), parent) {}

// No auth state, no selected store and a storage id with empty text all give none, which
// destinationStoragesFor takes as nothing to exclude.
std::optional<QString> TransferController::_currentStoreStorageId() const {
  AuthState* auth = Locator::instance().find<AuthState>();
  if (!auth || !auth->selectedStore()) return std::nullopt;
  const QString id = auth->selectedStore()->storageId.toText();
  if (id.isEmpty()) return std::nullopt;
  return id;
}

QList<InventoryStorageOption> TransferController::destinationStoragesFor(
    const QList<InventoryStorageOption>& storages, const std::optional<QString>& ownStorageId) {
  if (!ownStorageId) return storages;
  QList<InventoryStorageOption> destinations;
  for (const InventoryStorageOption& storage : storages) {
    // Ids are compared by their text form, so a number 5 and a text "5" count as the same storage
    // if both read "5".
    if (storage.id.toText() != *ownStorageId) destinations << storage;
  }
  return destinations;
}

QList<InventoryStorageOption> TransferController::destinationStorages() const {
  return destinationStoragesFor(_storages, _currentStoreStorageId());
}

// Has to run after each change of _toStorage, because the title is stored and not worked out on
// reading.
void TransferController::_syncTitle() {
  const QString label = _toStorage ? _toStorage->displayLabel().trimmed() : QString();
  _title = label.isEmpty() ? defaultTitle : label;
}

void TransferController::updateToStorage(std::optional<InventoryStorageOption> storage) {
  _toStorage = std::move(storage);
  _syncTitle();
  _emitChanged();
}

void TransferController::_prepareStart() { _syncTitle(); }

QCoro::Task<void> TransferController::_loadOperationData(QPointer<QObject> context) {
  co_await loadStorages(std::move(context));
}

QCoro::Task<void> TransferController::loadStorages(QPointer<QObject> context) {
  // The controller can be destroyed while the request is pending, so this guard must be tested
  // after the await before any member is touched.
  QPointer<TransferController> self{this};
  if (_isLoadingStorages) co_return;
  _isLoadingStorages = true;
  _emitChanged();
  QList<InventoryStorageOption> storages;
  std::exception_ptr failure;
  try {
    storages = co_await TransferApi::getStorages(std::move(context));
  } catch (...) {
    // The failure is held back so that the loading flag is cleared and announced first; rethrowing
    // at once would leave the flag set and block every later load.
    failure = std::current_exception();
  }
  if (!self) co_return;
  _isLoadingStorages = false;
  // After a failure the earlier list and destination stay as they were.
  if (!failure) {
    _storages = std::move(storages);
    const std::optional<QString> own = _currentStoreStorageId();
    // A destination picked earlier can turn out to be the store's own storage, for instance after
    // the selected store changed, and is then dropped.
    if (own && _toStorage && _toStorage->id.toText() == *own) _toStorage.reset();
    _syncTitle();
  }
  _emitChanged();
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<void> TransferController::submit(QPointer<QObject> context) {
  // This test must stay first: a QCoro task starts running when it is called, so the request below
  // is already under way when _runSubmit receives it.
  if (isSubmitting()) co_return;
  if (!_toStorage) throw ApiException(QStringLiteral("Destination storage is required"));
  if (lines().isEmpty()) throw ApiException(QStringLiteral("Please add at least one item"));
  // Built before the request is created, so an invalid variant or unit id fails here with nothing
  // sent.
  Json body = TransferApi::transferBody(*_toStorage, lines(), notes());
  co_await _runSubmit(TransferApi::transfer(std::move(context), std::move(body)));
}

}  // namespace tavoro
