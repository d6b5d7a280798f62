// One stock movement, read only: the desktop right panel opened from a movements row (it starts
// from the row's data and fills in the rest when the fetched movement arrives; a failed fetch keeps
// the row's data) and the phone page of "/pos/inventory/movements/:movementId".
#pragma once

#include "screens/admin/inventory/records/inventory_record_page.h"
#include "shared/models/inventory_models.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QStackedWidget;

namespace tavoro {

class OverlayRoute;

class MovementDetailsSidebarBody : public QWidget {
  Q_OBJECT
 public:
  // Fetches the full movement for the panel's context.
  using Loader = std::function<QCoro::Task<std::optional<InventoryMovementDetail>>(QWidget* context)>;

  // Without a loader nothing is fetched.
  MovementDetailsSidebarBody(InventoryMovementListItem row, Loader loader, QWidget* parent = nullptr);

  const InventoryMovementDetail& shown() const { return _shown; }
  bool isLoading() const { return _loading; }
  // "Movement not found" or "Failed to load movement details" after a fetch that gave nothing;
  // the panel still shows the row's data then.
  const std::optional<QString>& error() const { return _error; }

  // The movement as the row knows it: no notes, storage, store, reference code or status.
  static InventoryMovementDetail _detailFromListItem(const InventoryMovementListItem& row);
  // The movement's type label, else the row's, else "Movement Details".
  static QString _title(const InventoryMovementDetail& shown, const InventoryMovementListItem& row);
  // The variant's SKU, else its name, else its product name; none without any.
  static std::optional<QString> _subtitle(const InventoryMovementDetail& shown);

 private:
  QCoro::Task<void> _load();
  void _rebuild();

  InventoryMovementListItem _row;
  Loader _loader;
  InventoryMovementDetail _shown;
  bool _loading = false;
  std::optional<QString> _error;
  QWidget* _content = nullptr;
};

class MovementDetailsSidebar {
 public:
  // `id` defaults to the row's; without one the panel shows the row and asks for nothing.
  static OverlayRoute* show(QWidget* context, const InventoryMovementListItem& row, std::optional<Id> id = std::nullopt);
  static OverlayRoute* showForMovement(QWidget* context, const InventoryMovementListItem& row);
};

class MovementDetailsScreen : public InventoryRecordScreen<InventoryMovementDetail> {
  Q_OBJECT
 public:
  explicit MovementDetailsScreen(Id movementId, QWidget* parent = nullptr);

  const std::optional<InventoryMovementDetail>& movement() const { return record(); }

 protected:
  QWidget* recordBody(const InventoryMovementDetail& movement) override;
};

}  // namespace tavoro
