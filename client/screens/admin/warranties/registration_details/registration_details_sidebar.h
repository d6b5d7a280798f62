#pragma once
// The warranty item quick view over the desktop items table: a right panel 560 wide (at least
// 420) without the panel's own header.
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/warranties/widgets/warranty_details_frame.h"
#include "screens/admin/warranties/warranties_models.h"
#include "shared/models/json_id.h"

namespace tavoro {

class RegistrationDetailsSidebar {
 public:
  static constexpr double initialWidth = 560;
  static constexpr double minWidth = 420;

  // Opens the panel of item `id` (the item's id when none), showing `item` until it has loaded;
  // true after a delete or any successful edit.
  static QCoro::Task<bool> show(QWidget* context, std::optional<WarrantyRegistration> item, Id id = Id());
  static QCoro::Task<bool> showForRegistration(QWidget* context, WarrantyRegistration item);
};

class QuickViewSidebarError;
class QuickViewSidebarHeader;
class RegistrationDetailsCards;
class RegistrationDetailsController;

// The panel's content over its own controller: the header (shield, title and subtitle, pill,
// delete, close), the placeholder while loading with no item in hand, "Warranty item not found"
// (with "Retry" when an id is known), or the cards. Each successful edit sets the panel's result
// to true, so any way of closing it reports the change; the close mark answers true after a
// change, else none.
class RegistrationDetailsSidebarBody : public QWidget {
  Q_OBJECT
 public:
  RegistrationDetailsSidebarBody(Id id, std::optional<WarrantyRegistration> item, QWidget* parent = nullptr);

  RegistrationDetailsController* controller() const { return _ctrl.get(); }
  const QString& tag() const { return _tag; }
  // The code trimmed, else the product name trimmed, else "Warranty Item".
  QString _title() const;
  // The product name trimmed, else the policy's name trimmed, else none.
  std::optional<QString> _subtitle() const;
  QuickViewSidebarHeader* header() const { return _header; }
  RegistrationDetailsCards* cards() const { return _cards; }
  QuickViewSidebarError* notFound() const { return _frame.notFound; }
  QWidget* shownBody() const;

  void _close();
  QCoro::Task<void> _delete();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void sync();
  void rebuildHeader();

  QString _tag;
  bool _started = false;
  Locator::Lease<RegistrationDetailsController> _ctrl;
  WarrantyQuickViewFrame _frame;
  QuickViewSidebarHeader* _header = nullptr;
  QString _headerKey;
  RegistrationDetailsCards* _cards = nullptr;
};

}  // namespace tavoro
