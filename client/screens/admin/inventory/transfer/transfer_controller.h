#pragma once
// One stock transfer being prepared on the transfer page: its lines, the destination storage and
// the notes; submitted from the selected store's own storage to the destination. The storages
// load at start beside the counter settings and the categories; the store's own storage is never
// a destination.
#include <QList>
#include <QString>

#include <optional>

#include "screens/admin/inventory/inventory_option_models.h"
#include "screens/admin/inventory/stock_move_controller.h"

namespace tavoro {

class TransferController : public StockMoveController {
  Q_OBJECT
 public:
  inline static const QString defaultTitle = QStringLiteral("Transfer");

  explicit TransferController(QObject* parent = nullptr);

  // The destination's trimmed label, else "Transfer".
  const QString& title() const { return _title; }
  const QList<InventoryStorageOption>& storages() const { return _storages; }
  bool isLoadingStorages() const { return _isLoadingStorages; }
  const std::optional<InventoryStorageOption>& toStorage() const { return _toStorage; }
  // The storages without the store's own (all of them when it has none).
  QList<InventoryStorageOption> destinationStorages() const;

  // Lists the storages; ignored while a listing runs. Clears a destination that is the store's own
  // storage. Failures reach the caller.
  QCoro::Task<void> loadStorages(QPointer<QObject> context);
  void updateToStorage(std::optional<InventoryStorageOption> storage);
  // Checks the destination, then the lines, and sends the transfer. A second call while one runs
  // does nothing.
  QCoro::Task<void> submit(QPointer<QObject> context) override;

  static QList<InventoryStorageOption> destinationStoragesFor(const QList<InventoryStorageOption>& storages,
                                                              const std::optional<QString>& ownStorageId);

 protected:
  void _prepareStart() override;
  QCoro::Task<void> _loadOperationData(QPointer<QObject> context) override;

 private:
  std::optional<QString> _currentStoreStorageId() const;
  void _syncTitle();

  QString _title = defaultTitle;
  QList<InventoryStorageOption> _storages;
  bool _isLoadingStorages = false;
  std::optional<InventoryStorageOption> _toStorage;
};

}  // namespace tavoro
