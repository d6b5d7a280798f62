#pragma once
// The claim quick view over the desktop claims table: a right panel 580 wide (at least 440)
// without the panel's own header.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/warranties_models.h"
#include "locator.h"
#include "screens/admin/warranties/widgets/warranty_details_frame.h"
#include "shared/models/json_id.h"

namespace tavoro {

class ClaimDetailsSidebar {
 public:
  static constexpr double initialWidth = 580;
  static constexpr double minWidth = 440;

  // Opens the panel of claim `id` (the row's id when none), showing `claim` until it has loaded;
  // true when it closed after a change or a delete.
  static QCoro::Task<bool> show(QWidget* context, Id id, std::optional<WarrantyClaim> claim);
  static QCoro::Task<bool> showForClaim(QWidget* context, WarrantyClaim claim);
};

class ClaimDetailsCards;
class ClaimDetailsController;
class QuickViewSidebarHeader;
class QuickViewSidebarError;

// The panel's content over its own controller: the header (shield, title, pill, delete, close),
// the placeholder while loading with no claim in hand, "Claim not found", or the cards. Each
// change sets the panel's result to true; the close mark answers true after a change, else none.
class ClaimDetailsSidebarBody : public QWidget {
  Q_OBJECT
 public:
  ClaimDetailsSidebarBody(Id id, std::optional<WarrantyClaim> claim, QWidget* parent = nullptr);

  ClaimDetailsController* controller() const { return _ctrl.get(); }
  const QString& tag() const { return _tag; }
  // The claim number trimmed, else "Claim Details".
  QString _title() const;
  QuickViewSidebarHeader* header() const { return _header; }
  ClaimDetailsCards* cards() const { return _cards; }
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
  Locator::Lease<ClaimDetailsController> _ctrl;
  WarrantyQuickViewFrame _frame;
  QuickViewSidebarHeader* _header = nullptr;  // the one in the slot
  QString _headerKey;
  ClaimDetailsCards* _cards = nullptr;
};

}  // namespace tavoro
